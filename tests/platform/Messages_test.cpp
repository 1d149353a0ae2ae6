/*
 * Checks message boxes on three levels: how MakeMessageBox builds each kind, what the modal calls
 * answer when a real box is clicked or closed, and how an installed sink takes the place of the
 * box. The modal tests queue an action on a timer first and then make the blocking call, whose
 * event loop runs that action. The sink is shared by the whole process, so the fixture removes it
 * after each test.
 */
#include "platform/Messages.h"

#include "platform/Cp932.h"
#include "support/MainWindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

namespace karvo {
namespace {

using namespace karvo::literals;

// One kind of message with the look expected of it; the name becomes the suffix of the test name,
// so it must stay alphanumeric.
struct BoxCase {
    const char* name;
    TMessageKind kind;
    QMessageBox::Icon icon;
    // Texts as Qt returns them, with the & that marks the shortcut key.
    std::vector<QString> buttons;
};

class MessageBoxLook : public ::testing::TestWithParam<BoxCase> {
protected:
    void SetUp() override { test::EnsureWidgetApp(); }
};

TEST_P(MessageBoxLook, ShowsItsIconTitleTextAndButtons) {
    const BoxCase& c = GetParam();
    // The text goes in through the _sjis literal and must come out as the same characters in
    // Unicode, so the box has to convert it.
    std::unique_ptr<QMessageBox> box = MakeMessageBox(c.kind, "よろしいですか？"_sjis, nullptr);
    EXPECT_EQ(box->icon(), c.icon);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("KARVO"));
    EXPECT_EQ(box->text(), QString::fromUtf8("よろしいですか？"));
    std::vector<QString> texts;
    for (QAbstractButton* button : box->buttons())
        texts.push_back(button->text());
    // Both lists are sorted, so the order in which the box lists its buttons does not matter.
    std::sort(texts.begin(), texts.end());
    std::vector<QString> expected = c.buttons;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(texts, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MessageBoxLook,
    ::testing::Values(
        BoxCase{"YesNo",
                TMessageKind::YesNo,
                QMessageBox::Question,
                {QString::fromUtf8("はい(&Y)"), QString::fromUtf8("いいえ(&N)")}},
        BoxCase{"ErrorOk", TMessageKind::ErrorOk, QMessageBox::Critical, {QStringLiteral("OK")}},
        BoxCase{"ConfirmOk", TMessageKind::ConfirmOk, QMessageBox::Question, {QStringLiteral("OK")}},
        BoxCase{"Notice", TMessageKind::Notice, QMessageBox::Information, {QStringLiteral("OK")}}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

class MessageBoxAnswers : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureWidgetApp(); }
    // Without this a sink would go on answering in later tests, and no box would appear for them
    // to act on.
    void TearDown() override { SetMessageSink({}); }

    // Acts on the box once it is shown.
    static void WhenShown(std::function<void(QMessageBox&)> act) {
        // Must be queued before the blocking call: the timer fires 50 ms later inside the box's
        // own event loop. The action is captured by copy because WhenShown has returned by then.
        QTimer::singleShot(50, [act] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            act(*box);
        });
    }
};

TEST_F(MessageBoxAnswers, ClosingTheQuestionAnswersNo) {
    // No button is clicked, so closing has to count as No and not leave the question unanswered.
    WhenShown([](QMessageBox& box) { box.close(); });
    EXPECT_FALSE(AskYesNo("x"));
}

TEST_F(MessageBoxAnswers, YesAnswersYes) {
    WhenShown([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
    EXPECT_EQ(ShowMessage(TMessageKind::YesNo, "x"), TMessageAnswer::Yes);
}

TEST_F(MessageBoxAnswers, AnErrorBoxAnswersOkWhenClosed) {
    // The only button is OK, so closing the box gives the same answer as pressing it.
    WhenShown([](QMessageBox& box) { box.close(); });
    EXPECT_EQ(ShowMessage(TMessageKind::ErrorOk, "x"), TMessageAnswer::Ok);
}

TEST_F(MessageBoxAnswers, TheSinkSeesKindAndTextAndGivesTheAnswer) {
    std::vector<std::pair<TMessageKind, std::string>> seen;
    // The sink answers Yes to all four calls, but only AskYesNo has an answer to check; the other
    // three show which kind each helper sends.
    SetMessageSink([&seen](TMessageKind kind, const std::string& text) {
        seen.emplace_back(kind, text);
        return TMessageAnswer::Yes;
    });
    EXPECT_TRUE(AskYesNo("a"));
    ShowError("b");
    ShowConfirmation("c");
    ShowNotice("d");
    const std::vector<std::pair<TMessageKind, std::string>> expected = {
        {TMessageKind::YesNo, "a"},
        {TMessageKind::ErrorOk, "b"},
        {TMessageKind::ConfirmOk, "c"},
        {TMessageKind::Notice, "d"},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(MessageBoxAnswers, TheNoticeSinkRecordsEveryTextAndAnswersNo) {
    std::vector<std::string> seen;
    // This sink returns nothing and does not see the kind, so the No for the question below comes
    // from the code that wraps it.
    SetNoticeSink([&seen](const std::string& text) { seen.push_back(text); });
    EXPECT_FALSE(AskYesNo("a"));
    ShowNotice("b");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}

} // namespace
} // namespace karvo
