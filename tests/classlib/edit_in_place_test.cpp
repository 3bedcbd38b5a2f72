// Edit in place: rows edited in the list itself, written when the user
// leaves them, given up with Esc.

#include "browse_fixture.h"
#include "classlib/edit_in_place.h"

namespace browsetest {
namespace {

namespace k = rt::keys;

const char* actionName(cl::EipAction a) {
    switch (a) {
        case cl::EipAction::Tab: return "Tab";
        case cl::EipAction::ShiftTab: return "ShiftTab";
        case cl::EipAction::Enter: return "Enter";
        case cl::EipAction::Up: return "Up";
        case cl::EipAction::Down: return "Down";
        case cl::EipAction::Cancel: return "Cancel";
        case cl::EipAction::FocusLoss: return "FocusLoss";
    }
    return "?";
}

// Notes the start and end of each editing and every action taken.
struct RecordingManager : cl::BrowseEIPManager {
    std::vector<std::string> log;
    cl::Level Init() override {
        log.push_back("Init");
        return cl::Level::Benign;
    }
    void Kill() override { log.push_back("Kill"); }
    void TakeAction(cl::EipAction action) override {
        log.push_back(actionName(action));
        BrowseEIPManager::TakeAction(action);
    }
};

struct CountedEditor : cl::EditEntryClass {
    int kills = 0;
    void Kill() override {
        EditEntryClass::Kill();
        ++kills;
    }
};

// What the user types into the cell being edited.
std::function<void(rt::Window&)> typeInCell(std::string text) {
    return [text](rt::Window& w) {
        ASSERT_NE(w.focus(), w.number("?Browse:1")) << "a cell is being edited";
        w.control(w.focus()).text = text;
    };
}

std::string clipped(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

// A second buffer over SUPPLIER: the test reads what is stored without
// touching the browse's buffer.
inline thread_local SupplierFile SUPA(SupplierDeclaration(), "SUPPLIERALIAS", "SUPA");

class EditInPlaceTest : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        addSuppliers(30);
        names = sortedNames(30);
        p.setUp = [this](BrowseProcedure& q) {
            supplierBrowse(q);
            q.browse.AskProcedure = 0;
            eip.AddEditor(name, 2);
            eip.AddEditor(type, 3);
            q.browse.SetEditManager(eip);
            if (ranged) q.browse.AddRange(SUP.Type, rangeType);
        };
        ASSERT_EQ(SUPA.OPEN(), 0);
    }
    void TearDown() override {
        SUPA.CLOSE();
        BrowseTest::TearDown();
    }
    // The stored supplier of that name; "(none)" when there is none.
    static std::string stored(const std::string& supplier) {
        SUPA.Name = supplier;
        if (SUPA.GET(SUPA.KEYNAME) != 0) return "(none)";
        return SUPA.Name.str() + "/" + SUPA.Type.str() + "/" + std::to_string(SUPA.SupplierID);
    }
    static std::string storedOf(int number) {
        SUPA.SupplierID = uint32_t(number);
        return SUPA.GET(SUPA.KEYID) == 0 ? SUPA.Name.str() + "/" + SUPA.Type.str() : "(none)";
    }

    std::vector<std::string> names;
    RecordingManager eip;
    CountedEditor name, type;
    bool ranged = false;
    rt::Text<1> rangeType = "T";
    BrowseProcedure p;
};

int numberOf(const std::string& n) { return std::stoi(n.substr(n.size() - 5)); }

TEST_F(EditInPlaceTest, EnterWritesTheChangedRow) {
    int changed = numberOf(names[1]);
    user.window("Suppliers").choose("?Browse:1", 2).press("?Change").inspect([&](rt::Window& w) {
        EXPECT_EQ(clipped(w.control(w.focus()).text), names[1]) << "the name's cell is edited first";
        EXPECT_TRUE(eip.Editing());
        EXPECT_EQ(eip.Column(), 2);
    });
    user.inspect(typeInCell("Zulu Supply")).key(k::Enter).inspect([&](rt::Window& w) {
        EXPECT_FALSE(eip.Editing());
        EXPECT_EQ(w.focus(), w.number("?Browse:1"));
        EXPECT_EQ(highlighted(w), "Zulu Supply");
    }).press("?Close");
    p.Run();
    EXPECT_EQ(storedOf(changed), "Zulu Supply/" + std::string(changed % 2 ? "T" : "S"));
    EXPECT_EQ(eip.log, (std::vector<std::string>{"Init", "Enter", "Kill"}));
    EXPECT_EQ(name.kills, 1);
    EXPECT_EQ(type.kills, 1);
}

TEST_F(EditInPlaceTest, EscGivesTheRowUp) {
    user.window("Suppliers").doubleClick("?Browse:1", {.row = 2}).inspect(typeInCell("Zulu Supply")).key(k::Esc);
    user.inspect([&](rt::Window& w) {
        EXPECT_FALSE(eip.Editing());
        EXPECT_EQ(highlighted(w), names[1]);
        EXPECT_EQ(SUP.Name.str(), names[1]) << "the buffer holds the row as stored";
        EXPECT_TRUE(w.isOpen()) << "Esc in a cell does not close the window";
    }).press("?Close");
    EXPECT_EQ(p.Run(), cl::RequestCompleted);
    EXPECT_EQ(stored("Zulu Supply"), "(none)");
    EXPECT_EQ(eip.log, (std::vector<std::string>{"Init", "Cancel", "Kill"}));
}

TEST_F(EditInPlaceTest, TabGoesOnToTheNextCellThenTheNextRow) {
    int changed = numberOf(names[1]);
    user.window("Suppliers").choose("?Browse:1", 2).press("?Change").inspect(typeInCell("Aardvark Supply"));
    user.key(k::Tab).inspect([&](rt::Window&) {
        EXPECT_EQ(eip.Column(), 3);
        EXPECT_EQ(storedOf(changed), names[1] + "/" + (changed % 2 ? "T" : "S")) << "not written within the row";
    });
    user.inspect(typeInCell("X")).key(k::Tab).inspect([&](rt::Window& w) {
        EXPECT_EQ(storedOf(changed), "Aardvark Supply/X") << "written on leaving the row";
        EXPECT_TRUE(eip.Editing());
        EXPECT_EQ(eip.Column(), 2);
        EXPECT_EQ(highlighted(w), names[0]) << "the row after it in the list's order";
        EXPECT_EQ(nameAt(w, eip.Row() - 1), "Aardvark Supply");
    });
    user.key(k::Tab | k::Shift).inspect([&](rt::Window& w) {
        EXPECT_EQ(highlighted(w), "Aardvark Supply") << "back onto the row before, its last cell";
        EXPECT_EQ(eip.Column(), 3);
    });
    user.key(k::Esc).press("?Close");
    p.Run();
    EXPECT_EQ(eip.log, (std::vector<std::string>{"Init", "Tab", "Tab", "ShiftTab", "Cancel", "Kill"}));
}

// A script reaches the entry over a cell by its use name: the list's, with
// the row and the column.
TEST_F(EditInPlaceTest, ACellsEntryIsTypedIntoByItsUseName) {
    int changed = numberOf(names[1]);
    user.window("Suppliers")
        .choose("?Browse:1", 2)
        .press("?Change")
        .type("?Browse:1[2,2]", "Aardvark Supply")
        .key("?Browse:1[2,2]", k::Tab)
        .type("?Browse:1[2,3]", "X")
        .key("?Browse:1[2,3]", k::Enter)
        .inspect([&](rt::Window& w) {
            EXPECT_FALSE(eip.Editing());
            EXPECT_EQ(w.find("?Browse:1[2,3]"), nullptr) << "the cell's entry went with the editing";
        })
        .press("?Close");
    p.Run();
    EXPECT_EQ(storedOf(changed), "Aardvark Supply/X");
}

TEST_F(EditInPlaceTest, UpAndDownWriteAndGoOnInTheSameColumn) {
    user.window("Suppliers").choose("?Browse:1", 2).press("?Change").inspect(typeInCell(names[1] + "A"));
    user.key(k::Down).inspect([&](rt::Window& w) {
        EXPECT_EQ(highlighted(w), names[2]);
        EXPECT_EQ(eip.Column(), 2);
    });
    user.key(k::Up).key(k::Up).inspect([&](rt::Window& w) { EXPECT_EQ(highlighted(w), names[0]); });
    user.key(k::Enter).press("?Close");
    p.Run();
    EXPECT_EQ(stored(names[1] + "A").substr(0, names[1].size() + 1), names[1] + "A");
    EXPECT_EQ(stored(names[1]), "(none)");
}

TEST_F(EditInPlaceTest, LeavingTheListWritesTheRow) {
    user.window("Suppliers").choose("?Browse:1", 3).press("?Change").inspect(typeInCell("Quince Supply"));
    user.press("?Action").inspect([&](rt::Window&) { EXPECT_FALSE(eip.Editing()); }).press("?Close");
    p.Run();
    EXPECT_NE(stored("Quince Supply"), "(none)");
    EXPECT_EQ(eip.log, (std::vector<std::string>{"Init", "FocusLoss", "Kill"}));
}

TEST_F(EditInPlaceTest, ClosingTheWindowWritesTheRowFirst) {
    int changed = numberOf(names[1]);
    user.window("Suppliers").choose("?Browse:1", 2).press("?Change").inspect(typeInCell(rt::UPPER(names[0])));
    user.close().answer(1, "Duplicate Entry").inspect([&](rt::Window&) {
        EXPECT_TRUE(eip.Editing()) << "the window stays open on the row";
    });
    user.inspect(typeInCell("Walnut Supply")).close();
    p.Run();
    EXPECT_EQ(storedOf(changed).substr(0, 13), "Walnut Supply");
}

TEST_F(EditInPlaceTest, AWriteThatFailsKeepsTheRowEdited) {
    int changed = numberOf(names[1]);
    user.window("Suppliers").choose("?Browse:1", 2).press("?Change").inspect(typeInCell(rt::UPPER(names[0])));
    user.key(k::Enter).answer(1, "Duplicate Entry").inspect([&](rt::Window&) {
        EXPECT_TRUE(eip.Editing());
        EXPECT_EQ(storedOf(changed).substr(0, names[1].size()), names[1]);
    });
    user.inspect(typeInCell("Unique Supply")).key(k::Enter).press("?Close");
    p.Run();
    EXPECT_EQ(storedOf(changed).substr(0, 13), "Unique Supply");
}

TEST_F(EditInPlaceTest, InsertedRowTakesTheRangeValueAndANewNumber) {
    ranged = true;
    std::vector<std::string> odd = sortedNames(30, [](int n) { return n % 2 == 1; });
    user.window("Suppliers").choose("?Browse:1", 2).press("?Insert").inspect([&](rt::Window& w) {
        EXPECT_EQ(eip.Row(), 3) << "under the highlighted row";
        EXPECT_EQ(clipped(nameAt(w, 3)), "");
        EXPECT_EQ(nameAt(w, 4), odd[2]);
    });
    user.inspect(typeInCell("New Supply")).key(k::Enter).inspect([&](rt::Window& w) {
        EXPECT_EQ(highlighted(w), "New Supply");
    }).press("?Close");
    p.Run();
    EXPECT_EQ(stored("New Supply"), "New Supply/T/31");
}

TEST_F(EditInPlaceTest, InsertGivenUpLeavesNothing) {
    user.window("Suppliers").choose("?Browse:1", 2).press("?Insert").inspect(typeInCell("New Supply")).key(k::Esc);
    user.inspect([&](rt::Window& w) {
        const rt::ListBox& list = w.control("?Browse:1").list();
        ASSERT_EQ(list.rowCount(), 10);
        for (int row = 1; row <= 10; ++row) EXPECT_EQ(nameAt(w, row), names[std::size_t(row) - 1]);
        EXPECT_EQ(highlighted(w), names[1]);
    }).press("?Insert").inspect(typeInCell("Other Supply")).key(k::Enter).press("?Close");
    p.Run();
    EXPECT_EQ(stored("New Supply"), "(none)");
    EXPECT_EQ(stored("Other Supply").substr(stored("Other Supply").size() - 3), "/31") << "the number given back";
}

struct DeleteCase {
    const char* name;
    cl::EipDelete action;
    int answer;  // 0: no question
    bool deleted;
};

class EditInPlaceDeleteTest : public EditInPlaceTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(EditInPlaceDeleteTest, DeletesTheHighlightedRow) {
    const DeleteCase& c = GetParam();
    eip.DeleteAction = c.action;
    user.window("Suppliers").choose("?Browse:1", 2).press("?Delete");
    if (c.answer) user.answer(c.answer, "Delete Record");
    user.inspect([&](rt::Window& w) { EXPECT_EQ(highlighted(w), c.deleted ? names[2] : names[1]); }).press("?Close");
    p.Run();
    EXPECT_EQ(stored(names[1]) == "(none)", c.deleted);
}

INSTANTIATE_TEST_SUITE_P(Delete, EditInPlaceDeleteTest,
                         ::testing::Values(DeleteCase{"AskedYes", cl::EipDelete::Prompted, 1, true},
                                           DeleteCase{"AskedNo", cl::EipDelete::Prompted, 2, false},
                                           DeleteCase{"NotAsked", cl::EipDelete::Always, 0, true}),
                         [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace browsetest
