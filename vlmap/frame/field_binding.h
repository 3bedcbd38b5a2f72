#pragma once
// Controls bound to a file's record by their use names: a control named
// "?PRE:Field", PRE the buffer's prefix (any case), shows that field of the
// buffer, as the file's declaration names it.
//
//     BindFields(window, APH, APV);
//     window.bind("?APD:CoPayee", coPayee_);  // only a variable that differs from the name
//
// A control bound afterwards by hand keeps that binding.

namespace rt {
class FileBase;
class Window;
struct FieldDecl;
}  // namespace rt

namespace vlmap {

// Binds every control of `window` named after a field of `file`'s record.
void BindFields(rt::Window& window, rt::FileBase& file);

template <class... Files>
void BindFields(rt::Window& window, rt::FileBase& file, Files&... more) {
    BindFields(window, file);
    (BindFields(window, more), ...);
}

// Whether a control can show the field (SREAL fields are shown by none).
bool CanBindField(const rt::FieldDecl& field);

}  // namespace vlmap
