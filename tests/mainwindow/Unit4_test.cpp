// The password dialog: masked typing, an empty field at every show, the answers of OK, Cancel, Esc
// and the window frame, and its place kept from run to run.
#include "mainwindow/Unit4.h"

#include "mainwindow/Unit1.h"
#include "platform/Cp932.h"
#include "support/MainWindowFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

class PasswordDialogTest : public MainWindowTest {
protected:
    // The dialog is a widget and is built after the base set-up. dialog_ owns it; Form4 is just a
    // plain pointer to it, through which the program reaches the dialog.
    void SetUp() override {
        MainWindowTest::SetUp();
        dialog_ = std::make_unique<TForm4>();
        Form4 = dialog_.get();
    }
    void TearDown() override {
        // The base tears down first, while Form4 still points at a live dialog. The dialog itself
        // goes later, with the fixture.
        MainWindowTest::TearDown();
        Form4 = nullptr;
    }
    // Shows the dialog; `act` runs once it is up. The fields it handed back.
    TForm4Fields Show(const std::function<void(TForm4&)>& act) {
        TForm4Fields fields;
        // The action is queued before Execute because Execute does not return until the dialog
        // closes; the zero timer fires inside the dialog's own event loop. The action must
        // therefore close the dialog, or the test hangs.
        QTimer::singleShot(0, [this, act] { act(*dialog_); });
        dialog_->Execute(fields);
        return fields;
    }
    std::unique_ptr<TForm4> dialog_;
};

TEST_F(PasswordDialogTest, LooksAsDesigned) {
    EXPECT_EQ(dialog_->windowTitle(), Cp932ToQString("パスワード入力"_sjis));
    EXPECT_EQ(dialog_->size(), QSize(378, 111));
    EXPECT_EQ(dialog_->Label1->text(), Cp932ToQString("パスワードを入力して下さい≫"_sjis));
    EXPECT_EQ(dialog_->Button1->text(), Cp932ToQString("ＯＫ(&Y)"_sjis));
    EXPECT_TRUE(dialog_->Button1->isDefault());
    EXPECT_EQ(dialog_->Button2->text(), Cp932ToQString("キャンセル(&N)"_sjis));
}

TEST_F(PasswordDialogTest, TypedCharactersAreMaskedAndHandedBackOnlyByOk) {
    QString shown;
    // The displayed text is read between typing and the click, while the field still holds the
    // three characters.
    const TForm4Fields ok = Show([&](TForm4& d) {
        QTest::keyClicks(d.Edit1, QStringLiteral("abc"));
        shown = d.Edit1->displayText();
        QTest::mouseClick(d.Button1, Qt::LeftButton);
    });
    EXPECT_EQ(dialog_->Edit1->echoMode(), QLineEdit::Password);
    EXPECT_NE(shown, QStringLiteral("abc"));
    EXPECT_EQ(shown.size(), 3);
    EXPECT_TRUE(ok.OkPressed);
    EXPECT_EQ(ok.EnteredPassword, "abc");
    EXPECT_EQ(dialog_->EnteredPassword, ""); // the dialog keeps no copy

    // The next show starts empty; Cancel hands back nothing.
    QString atShow = QStringLiteral("?");
    const TForm4Fields cancelled = Show([&](TForm4& d) {
        atShow = d.Edit1->text();
        QTest::keyClicks(d.Edit1, QStringLiteral("xyz"));
        QTest::mouseClick(d.Button2, Qt::LeftButton);
    });
    // atShow began as "?", so an empty string proves both that the action ran and that the "abc"
    // of the first show was gone.
    EXPECT_EQ(atShow, QString());
    EXPECT_FALSE(cancelled.OkPressed);
    EXPECT_EQ(cancelled.EnteredPassword, "");
}

TEST_F(PasswordDialogTest, EscAndTheWindowFrameCancel) {
    const TForm4Fields esc = Show([](TForm4& d) {
        QTest::keyClicks(d.Edit1, QStringLiteral("abc"));
        // The key goes to the edit field, where the user's focus would be, and has to reach the
        // dialog from there.
        QTest::keyClick(d.Edit1, Qt::Key_Escape);
    });
    EXPECT_FALSE(esc.OkPressed);
    const TForm4Fields closed = Show([](TForm4& d) {
        QTest::keyClicks(d.Edit1, QStringLiteral("abc"));
        // close() takes the same path as the close button of the window frame.
        d.close();
    });
    EXPECT_FALSE(closed.OkPressed);
    EXPECT_EQ(closed.EnteredPassword, "");
}

TEST_F(PasswordDialogTest, ItsPlaceSurvivesARestart) {
    Start();
    dialog_->move(140, 150);
    // Closing the main window is what writes the dialog's position to the settings file.
    ASSERT_TRUE(Close());
    const std::string text = ReadBytes(Home() + "karvo.ini");
    // The file's text is added to the failure message, so a mismatch shows what was really
    // written.
    EXPECT_NE(text.find("F04_X=140\r\nF04_Y=150\r\n"), std::string::npos) << text;
    // The same dialog object serves both runs. Moving it away makes sure that 140, 150 comes from
    // the settings and is not simply where it was left.
    dialog_->move(0, 0);
    Start();
    EXPECT_EQ(dialog_->pos(), QPoint(140, 150));
}

} // namespace
