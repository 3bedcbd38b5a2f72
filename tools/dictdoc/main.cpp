// dictdoc: writes the data dictionary (docs/data-dictionary.md) from the
// declarations of the suite's data library.
//
//   dictdoc > docs/data-dictionary.md

#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/store/names.h"
#include "suite/data/field_notes.h"
#include "suite/data/module_files.h"
#include "suite/data/spellings.h"
#include "suite/data/stretches.h"

namespace {

using suite::data::FileKind;
using suite::data::ModuleFile;

std::string typeName(const rt::FieldType& type) {
    std::string name = rt::kindName(type.kind);
    if (type.kind == rt::Kind::Text) return name + "(" + std::to_string(type.width) + ")";
    if (type.kind == rt::Kind::Decimal)
        return name + "(" + std::to_string(type.width) + "," + std::to_string(type.places) + ")";
    return name;
}

std::string orDash(std::string_view s) { return s.empty() ? "–" : std::string(s); }

std::string code(std::string_view s) { return "`" + std::string(s) + "`"; }

std::string count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// The notes of a file, or of the fields and keys of one of its prefixes.
std::vector<std::string> notesOf(const ModuleFile& file) {
    std::vector<std::string> notes;
    std::string prefix = rt::upperAscii(file.prefix) + ":";
    for (const suite::data::FieldNote& n : suite::data::fieldNotes()) {
        std::string name = rt::upperAscii(n.name);
        if (rt::sameName(n.name, file.name))
            notes.push_back(std::string(n.note));
        else if (!file.prefix.empty() && name.rfind(prefix, 0) == 0)
            notes.push_back(code(n.name) + ": " + std::string(n.note));
    }
    return notes;
}

std::string keyParts(const rt::Declaration& d, const rt::KeyDecl& key) {
    std::string parts;
    for (std::size_t i = 0; i < key.fields.size(); ++i) {
        if (i) parts += ", ";
        parts += d.fields()[std::size_t(key.fields[i])].name;
        if (key.descending[i]) parts += " (descending)";
    }
    return parts;
}

void writeFields(std::ostream& out, const rt::Declaration& d) {
    out << "| # | Offset | Field | Type |\n|---|---|---|---|\n";
    int end = 0;
    int number = 0;
    auto stretch = [&](int from, int to) {
        if (to <= from) return;
        out << "| | " << from << " | (" << count(to - from, "byte", "bytes");
        for (const suite::data::UnusedFields& u : suite::data::unusedFields()) {
            if (!rt::sameName(u.file, d.name()) || u.from != from) continue;
            out << ", " << count(u.fields, "field", "fields");
            if (u.to != to) out << " up to byte " << u.to;
        }
        out << ", not used by payables) | |\n";
    };
    for (const rt::FieldDecl& f : d.fields()) {
        stretch(end, f.offset);
        out << "| " << ++number << " | " << f.offset << " | " << code(d.prefix() + ":" + f.name) << " | "
            << typeName(*f.type) << " |\n";
        end = f.offset + f.type->size;
    }
    stretch(end, d.recordSize());
}

void writeKeys(std::ostream& out, const rt::Declaration& d) {
    if (d.keys().empty()) {
        out << "No keys.\n";
        return;
    }
    out << "| Key | Components | Unique | Case | Numbered |\n|---|---|---|---|---|\n";
    for (const rt::KeyDecl& k : d.keys())
        out << "| " << code(d.prefix() + ":" + k.name) << " | " << keyParts(d, k) << " | "
            << (k.unique ? "unique" : "duplicates") << " | " << (k.nocase ? "ignored" : "kept") << " | "
            << (k.autoinc ? "yes" : "") << " |\n";
}

void writeFile(std::ostream& out, const ModuleFile& file, const std::vector<const ModuleFile*>& aliases) {
    const rt::Declaration& d = *file.declaration;
    out << "\n### " << file.name << "\n\n";
    out << "Prefix " << code(std::string(file.prefix) + ":") << ", record buffer " << code(file.prefix);
    for (const ModuleFile* a : aliases)
        out << "; alias " << a->name << " with prefix " << code(std::string(a->prefix) + ":") << " and buffer "
            << code(a->prefix);
    out << ". " << count(d.recordSize(), "byte", "bytes") << ", ";
    int fields = suite::data::layoutFieldCount(d);
    if (fields == int(d.fields().size()))
        out << count(fields, "field", "fields") << ".\n\n";
    else
        out << count(fields, "field", "fields") << ", " << d.fields().size() << " of them declared.\n\n";
    out << "Read by: " << orDash(file.readers) << ". Written by: " << orDash(file.writers) << ".\n\n";
    writeFields(out, d);
    out << "\n";
    writeKeys(out, d);
    std::vector<std::string> notes = notesOf(file);
    for (const ModuleFile* a : aliases)
        for (const std::string& n : notesOf(*a)) notes.push_back(n);
    if (!notes.empty()) {
        out << "\nNotes:\n\n";
        for (const std::string& n : notes) out << "- " << n << "\n";
    }
}

const char* kindText(FileKind kind) {
    switch (kind) {
    case FileKind::Table: return "file";
    case FileKind::Alias: return "alias";
    case FileKind::LineFile: return "line file";
    case FileKind::Listed: return "listed only";
    }
    return "";
}

void writeDictionary(std::ostream& out) {
    const std::vector<ModuleFile>& files = suite::data::moduleFiles();
    out << "# Data dictionary\n\n"
           "Generated by `tools/dictdoc` from the declarations in `platform/suite/data`; do not edit by hand.\n\n"
           "Every file payables reads or writes is declared once in the data library, with its fields in record\n"
           "order, their types and widths, and its keys. Where a layout gives byte places, each field sits at\n"
           "its place and stretches that payables does not use are kept as unused bytes, so the record size\n"
           "is that of the shared file. Names of fields and keys match without regard to case. Each file has\n"
           "one record buffer per thread, named by its prefix (`APV.VendorID` for `APV:VendorID`); an alias\n"
           "file is a second buffer, with a prefix of its own, over the same table.\n\n"
           "Readers and writers are the subsystem folders of `vlmap/` that use the file.\n";

    out << "\n## The module's files\n\nIn the order the module fetches them.\n\n"
           "| # | File | Kind | Prefix | Read by | Written by |\n|---|---|---|---|---|---|\n";
    int number = 0;
    for (const ModuleFile& f : files)
        out << "| " << ++number << " | " << f.name << " | " << kindText(f.kind) << " | "
            << (f.prefix.empty() ? "" : code(std::string(f.prefix) + ":")) << " | " << f.readers << " | "
            << f.writers << " |\n";

    std::map<std::string_view, std::vector<const ModuleFile*>> aliasesOf;
    for (const ModuleFile& f : files)
        if (f.kind == FileKind::Alias) aliasesOf[f.declaration->name()].push_back(&f);

    out << "\n## Declared files\n";
    for (const ModuleFile& f : files)
        if (f.kind == FileKind::Table) writeFile(out, f, aliasesOf[f.name]);

    out << "\n## Line files and files listed only\n\n";
    for (const ModuleFile& f : files) {
        if (f.kind != FileKind::LineFile && f.kind != FileKind::Listed) continue;
        std::vector<std::string> notes = notesOf(f);
        if (f.kind == FileKind::Listed && notes.empty()) continue;
        out << "- " << f.name << " (" << kindText(f.kind) << ")";
        for (const std::string& n : notes) out << ": " << n;
        out << "\n";
    }
    out << "\nThe other files of the list are fetched with the rest; payables reads and writes none of their "
           "fields, so they have no declaration here.\n";

    out << "\n## Other spellings\n\n"
           "Some procedures write a field or key otherwise than its declaration; each spelling names the one "
           "declared field or key, which keeps the name the file's layout gives it.\n\n";
    for (const suite::data::Spelling& s : suite::data::spellings())
        out << "- " << code(s.used) << " is " << code(s.declared) << ": " << s.reason << ".\n";
}

}  // namespace

int main() {
    writeDictionary(std::cout);
    return std::cout ? 0 : 1;
}
