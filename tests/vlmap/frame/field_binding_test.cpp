#include "vlmap/frame/field_binding.h"

#include <gtest/gtest.h>

#include "runtime/store/field_type.h"
#include "runtime/window/window.h"
#include "suite/data/module_files.h"
#include "suite/data/vendor_files.h"

namespace {

using enum rt::ControlKind;

// Every field of the module's files can be shown by a control named after
// it, so a record that declares a field of a new size fails here, not in a
// window's first test.
TEST(FieldBinding, EveryFieldOfTheModulesFilesHasAControlVariable) {
    for (const suite::data::ModuleFile& file : suite::data::moduleFiles()) {
        if (!file.declaration) continue;
        for (const rt::FieldDecl& field : file.declaration->fields()) {
            if (field.type->kind == rt::Kind::SReal) continue;
            EXPECT_TRUE(vlmap::CanBindField(field)) << file.name << " " << field.name;
        }
    }
}

// A control named "?PRE:Field" shows that field of the buffer, whatever the
// case of its name; names with more parts, another prefix or no field are
// left alone, and a control bound by hand afterwards keeps its variable.
TEST(FieldBinding, ControlsNamedAfterAFieldShowIt) {
    const rt::WindowDecl decl{
        .title = "Vendor",
        .controls = {{.kind = Entry, .use = "?APV:VendorName"},
                     {.kind = Entry, .use = "?apv:city"},
                     {.kind = Prompt, .use = "?APV:VendorName:Prompt", .text = "Name"},
                     {.kind = Entry, .use = "?APVA:VendorName", .picture = "@s50"},
                     {.kind = Entry, .use = "?APV:NoSuchField", .picture = "@s10"},
                     {.kind = Entry, .use = "?APV:Active", .picture = "@n1"},
                     {.kind = Entry, .use = "?APV:Phone"}}};
    rt::Window window(decl);
    APV.CLEAR();
    APV.VendorName = "Harbor Steel";
    APV.City = "Tacoma";
    APV.Active = 1;
    APV.Phone = "555-0100";
    std::string phone = "kept";
    vlmap::BindFields(window, APV);
    window.bind("?APV:Phone", phone);
    window.display();

    EXPECT_EQ(window.control("?APV:VendorName").text, "Harbor Steel");
    EXPECT_EQ(window.control("?APV:City").text, "Tacoma");
    EXPECT_EQ(window.control("?APV:Active").text, "1");
    EXPECT_EQ(window.control("?APV:VendorName:Prompt").text, "Name");
    EXPECT_FALSE(window.control("?APVA:VendorName").use());
    EXPECT_FALSE(window.control("?APV:NoSuchField").use());
    EXPECT_EQ(window.control("?APV:Phone").text, "kept");

    // The control writes back into the buffer's field.
    window.change(window.number("?APV:City"), "Olympia");
    EXPECT_EQ(APV.City, "Olympia");
}

}  // namespace
