#pragma once
// Paths the company keeps in its files (the check layout of a checking
// account or of the company, the designed lien release's layout): one inside
// the company's folder (DATAPATH) is kept relative to it, so that a copied,
// restored or moved company still finds its own files there.

#include <string>
#include <string_view>

namespace vlmap {

// The text to store for `path`: inside the company's folder, the rest of it
// with "\" between its parts ("Forms\Check.vlmform"); any other path as
// given, clipped.
std::string storedPath(std::string_view path);

// The path a stored text names: a relative one inside the company's folder
// (DATAPATH, "\", the text). An absolute one (a leading "\" or "/", or a
// drive letter), stored before paths were kept relative, as stored; but one
// inside the folder the company was made in (rt::firstFolder), when the
// company is in another folder now, names the same file in the company's
// folder now. Blank stays blank.
std::string pathOfStored(std::string_view stored);

}  // namespace vlmap
