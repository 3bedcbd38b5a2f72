#include "runtime/ui/scripted_answers.h"

#include <thread>

#include <gtest/gtest.h>

#include "runtime/halt.h"

namespace {

using rt::Icon;
using rt::ScriptedAnswers;
using rt::UnexpectedQuestion;

TEST(ScriptedAnswers, AnswersInOrderAndRecordsWhatWasShown) {
    ScriptedAnswers script;
    script.answer("View PDF?", 2).chooseFile("/tmp/out.pdf").cancelFile().choose(3);
    rt::ThreadUserPort port(script);

    EXPECT_EQ(rt::MESSAGE("Do you wish to view it?", "View PDF?", Icon::Question, "&Yes|&No"), 2);
    EXPECT_EQ(rt::userPort().chooseFile({"PDF File Name and Location", "a.pdf", "", true}),
              "/tmp/out.pdf");
    EXPECT_FALSE(rt::userPort().chooseFile({"Again", "a.pdf", "", true}).has_value());
    EXPECT_EQ(rt::userPort().popup({"small text|Capitalized Text|ALL CAPS"}), 3);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].buttons, "&Yes|&No");
    EXPECT_EQ(script.pending(), 0u);
}

TEST(ScriptedAnswers, UnexpectedQuestionsFailWithTheirText) {
    ScriptedAnswers script;
    rt::ThreadUserPort port(script);
    try {
        rt::MESSAGE("Nothing to Print.", "Report Empty");
        FAIL() << "an unanswered message must fail";
    } catch (const UnexpectedQuestion& e) {
        EXPECT_NE(std::string(e.what()).find("Nothing to Print."), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Report Empty"), std::string::npos);
    }

    script.answer("Delete", 1);
    EXPECT_THROW(rt::MESSAGE("Save changes?", "Update"), UnexpectedQuestion);
    script.choose(1);
    EXPECT_THROW(rt::userPort().chooseFile({"Open", "", "", false}), UnexpectedQuestion);
}

TEST(UserPort, WithoutAPortEveryQuestionIsAnError) {
    EXPECT_THROW(rt::MESSAGE("Anyone?"), std::logic_error);
}

TEST(UserPort, ThreadPortsDoNotLeakAcrossThreads) {
    ScriptedAnswers mine;
    mine.answer("", 1);
    rt::ThreadUserPort port(mine);
    std::thread other([] { EXPECT_THROW(rt::MESSAGE("from another thread"), std::logic_error); });
    other.join();
    EXPECT_EQ(rt::MESSAGE("mine"), 1);
}

TEST(UserPort, ButtonCaptionsDropAccessMarks) {
    EXPECT_EQ(rt::buttonCaption("&Yes|&No|&Cancel", 1), "Yes");
    EXPECT_EQ(rt::buttonCaption("&Yes|&No|&Cancel", 3), "Cancel");
    EXPECT_EQ(rt::buttonCaption("&Yes|&No", 3), "");
}

struct Halted {
    int code;
    std::string text;
};

TEST(Halt, TestsCatchTheHaltThroughAHandler) {
    auto previous = rt::setHaltHandler([](int code, const std::string& text) { throw Halted{code, text}; });
    try {
        rt::HALT(0, "Disk Error");
        FAIL();
    } catch (const Halted& h) {
        EXPECT_EQ(h.code, 0);
        EXPECT_EQ(h.text, "Disk Error");
    }
    rt::setHaltHandler(previous);
}

TEST(Halt, DefaultHandlerEndsTheProcess) {
    EXPECT_EXIT(rt::HALT(3, "Invalid File!"), ::testing::ExitedWithCode(3), "Invalid File!");
}

}  // namespace
