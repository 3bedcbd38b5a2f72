#pragma once
// The runtime's texts, colours and alignments as Qt takes them (the port's
// own header).

#include <QColor>
#include <QIcon>
#include <QString>
#include <string>

#include "runtime/utf8.h"
#include "runtime/window/appearance.h"

namespace desktop {

inline QString qs(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// A stored value as a field or list shows it (rt::shownText).
inline QString shownValue(const std::string& text, bool severalLines = false) {
    return qs(rt::shownText(text, severalLines));
}

// A caption without access marks ("&Name" -> "Name", "&&" -> "&").
QString plainCaption(const std::string& text);

// The colour drawn for a runtime colour: an RGB value as it is; a Windows
// system colour as the application's palette colour of the same part (the
// button face as the buttons', the window's text as the text's); the
// default as the invalid colour (the style's own).
QColor qtColour(rt::Colour colour);

Qt::Alignment qtAlign(rt::Align align);

// How well a text reads on its background: the ratio of their relative
// luminances (each plus 0.05), from 1 (the same) to 21 (black on white).
double contrast(const QColor& a, const QColor& b);
// The ratio a text and its background must reach.
constexpr double kReadable = 4.5;
// `colour`, kept where it reaches kReadable against `other`, else moved
// toward black or white (whichever sets it further from `other`) just far
// enough to reach it.
QColor readableAgainst(const QColor& colour, const QColor& other);

// A file that exists (a picture).
bool isFile(const std::string& name);

// An icon as the system names it: "~name" is one shipped with the program,
// looked for beside the program and then in the current folder; any other
// name is a file's path. A name with no such file is drawn as the module's
// icon of that name (namedIcon). Null when there is neither.
QIcon iconOf(const std::string& name);
// The module's icon of a file name ("ap.ico", "~checkon.ico"; case and
// folder do not matter) from the icon table (icons.cpp); null when the
// table has no such name.
QIcon namedIcon(const std::string& name);
// The icon theme the table's icons come from, set by the Application.
extern const char* const kIconTheme;

}  // namespace desktop
