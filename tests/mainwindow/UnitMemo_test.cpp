// The memo window and the report file: what "tempo.txt" and "memo.txt" hold, what the panes show,
// and what a failed write leaves.
#include "mainwindow/UnitMemo.h"

#include "foundation/UnitGval.h"
#include "mainwindow/Unit1.h"
#include "platform/Cp932.h"
#include "support/FileSizeLimit.h"
#include "support/MainWindowFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTest>

#include <filesystem>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

class MemoTest : public MainWindowTest {
protected:
    // The files are compared as raw bytes, so line ends and encoding are tested along with the
    // text.
    std::string Tempo() const { return ReadBytes(Home() + "tempo.txt"); }
    std::string Memo() const { return ReadBytes(Home() + "memo.txt"); }
    bool MemoExists() const { return std::filesystem::exists(Home() + "memo.txt"); }
    // toPlainText joins lines with a single "\n", so pane texts are compared without the CR LF of
    // the files.
    static QString ReportPane() { return FmMemo->RichEdit1->toPlainText(); }
    static QString MemoPane() { return FmMemo->RichEdit2->toPlainText(); }
};

// One text serves two places: the status bar when a report fails, and a message box when the memo
// fails.
const std::string kWriteFailed = "保存を行う事が出来ませんでした。保存先の空き容量等を確認して下さい。"_sjis;

TEST_F(MemoTest, AReportIsItsShiftJisLinesEndedByCrLfAndShowsInTheMemoWindow) {
    TForm1& w = Start();
    ASSERT_FALSE(FmMemo->isVisible());
    ASSERT_TRUE(w.WriteReport({"座標情報"_sjis}));
    // Four characters of two bytes each and then CR LF make ten bytes. They are spelled out in hex
    // so that the check does not lean on the conversion it tests.
    EXPECT_EQ(Tempo(), "\x8D\xC0\x95\x57\x8F\xEE\x95\xF1\x0D\x0A");
    EXPECT_TRUE(FmMemo->isVisible());
    EXPECT_EQ(ReportPane(), QString::fromUtf8("座標情報"));
    EXPECT_TRUE(FmMemo->RichEdit1->isReadOnly());
}

TEST_F(MemoTest, ASecondReportLeavesOnlyItsOwnLines) {
    TForm1& w = Start();
    ASSERT_TRUE(w.WriteReport({"one", "two", "three"}));
    ASSERT_TRUE(w.WriteReport({"four"}));
    // The second report is shorter than the first, so bytes left over from the longer file would
    // show here.
    EXPECT_EQ(Tempo(), "four\r\n");
    EXPECT_EQ(ReportPane(), QStringLiteral("four"));
}

TEST_F(MemoTest, ATabInAReportLineStaysATabInThePane) {
    TForm1& w = Start();
    ASSERT_TRUE(w.WriteReport({"a\tb"}));
    EXPECT_EQ(ReportPane(), QStringLiteral("a\tb"));
}

TEST_F(MemoTest, WithoutTheReportFileThePaneIsEmptyAndNothingIsShown) {
    Start();
    // Text is put in first, so an empty pane afterwards shows that LoadTempoText cleared it when
    // it found no file.
    FmMemo->RichEdit1->setPlainText(QStringLiteral("old"));
    FmMemo->LoadTempoText();
    EXPECT_TRUE(ReportPane().isEmpty());
    EXPECT_TRUE(notices_.empty());
    EXPECT_FALSE(FmMemo->isVisible());
}

TEST_F(MemoTest, AReportWhileTheMemoIsOpenKeepsItsUnsavedText) {
    TForm1& w = Start();
    ASSERT_TRUE(w.WriteReport({"first"}));
    FmMemo->RichEdit2->setPlainText(QStringLiteral("not saved yet"));
    // The window is already open, so only the report pane is loaded again. Reading memo.txt here
    // as well would wipe out the unsaved text.
    ASSERT_TRUE(w.WriteReport({"second"}));
    EXPECT_EQ(ReportPane(), QStringLiteral("second"));
    EXPECT_EQ(MemoPane(), QStringLiteral("not saved yet"));
}

TEST_F(MemoTest, TheMemoIsWrittenAtCloseAndReadAtTheNextShow) {
    Start();
    FmMemo->ShowModeless();
    FmMemo->RichEdit2->setPlainText(QStringLiteral("x"));
    ASSERT_TRUE(FmMemo->close());
    // The last line gets its CR LF even though the pane's text has none.
    EXPECT_EQ(Memo(), "x\r\n");

    // The file is changed while the window is closed, so the next show can only have the new text
    // by reading it again.
    WriteBytes(Home() + "memo.txt", "\x83\x81\x83\x82\r\nsecond\r\n");
    FmMemo->ShowModeless();
    EXPECT_EQ(MemoPane(), QString::fromUtf8("メモ\nsecond"));
    ASSERT_TRUE(FmMemo->close());
    // The closing CR LF is not read as an extra empty line, so a memo that is opened and closed
    // untouched keeps its bytes and does not grow.
    EXPECT_EQ(Memo(), "\x83\x81\x83\x82\r\nsecond\r\n");
}

TEST_F(MemoTest, ClearingAsksAndOnlyYesEmptiesThePane) {
    Start();
    FmMemo->ShowModeless();
    FmMemo->RichEdit2->setPlainText(QStringLiteral("keep"));
    // answer_ is the reply the fixture gives to the next question, and messages_ records what was
    // asked.
    answer_ = TMessageAnswer::No;
    FmMemo->Button2->click();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].first, TMessageKind::YesNo);
    EXPECT_EQ(messages_[0].second, "メモ（下段）をクリアします。よろしいですか？"_sjis);
    EXPECT_EQ(MemoPane(), QStringLiteral("keep"));
    EXPECT_FALSE(MemoExists()); // the file changes only at the close

    answer_ = TMessageAnswer::Yes;
    FmMemo->Button2->click();
    EXPECT_TRUE(MemoPane().isEmpty());
    // Button1 closes the window, which writes the memo. An empty pane gives a file of zero bytes,
    // not a lone CR LF, and the file is still created.
    FmMemo->Button1->click();
    EXPECT_FALSE(FmMemo->isVisible());
    EXPECT_TRUE(MemoExists());
    EXPECT_EQ(Memo(), "");
}

TEST_F(MemoTest, EscapeClosesTheWindow) {
    Start();
    FmMemo->ShowModeless();
    FmMemo->activateWindow();
    FmMemo->RichEdit2->setFocus();
    // The key is sent to the memo pane, since an editor with the focus must not swallow it.
    QTest::keyClick(FmMemo->RichEdit2, Qt::Key_Escape);
    EXPECT_FALSE(FmMemo->isVisible());
    // Esc saves the memo like any other close.
    EXPECT_TRUE(MemoExists());
}

TEST_F(MemoTest, CharactersShiftJisLacksAreKeptAsTypedAndReadBack) {
    Start();
    FmMemo->ShowModeless();
    // Typed keys carry their characters (QTest's keys know only ASCII).
    for (const QChar c : QString::fromUtf8("aé漢")) {
        // The key code is unknown, so the pane can take the character only from the event's text.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(FmMemo->RichEdit2, &key);
    }
    // The paste mixes a tab and a line break with three characters that Shift-JIS lacks, among
    // them one outside the 16-bit range, which takes two QChars and four UTF-8 bytes.
    const QString pasted = QString::fromUtf8("\tb\u0101\n¥ \U0001F600");
    QGuiApplication::clipboard()->setText(pasted);
    FmMemo->RichEdit2->paste();
    const QString typed = QString::fromUtf8("aé漢") + pasted;
    EXPECT_EQ(MemoPane(), typed);
    ASSERT_TRUE(FmMemo->close());
    // Each byte of a character Shift-JIS lacks is one character of the user-defined row F0.
    EXPECT_EQ(Memo(), "a\xF0\x84\xF0\x69\x8A\xBF\tb\xF0\x85\xF0\x41\r\n"
                      "\xF0\x83\xF0\x65 \xF0\xB1\xF0\x5F\xF0\x58\xF0\x40\r\n");

    FmMemo->ShowModeless();
    EXPECT_EQ(MemoPane(), typed);
    ASSERT_TRUE(FmMemo->close());
    // The same bytes come out after a round trip. For é the UTF-8 bytes are C3 A9. Each loses 80
    // and is counted from 40, skipping 7F: C3 gives 43, so 83 and one more, 84; A9 gives 29, so
    // 69. The result is F0 84 F0 69. 漢 exists in Shift-JIS and stays 8A BF.
    EXPECT_EQ(Memo(), "a\xF0\x84\xF0\x69\x8A\xBF\tb\xF0\x85\xF0\x41\r\n"
                      "\xF0\x83\xF0\x65 \xF0\xB1\xF0\x5F\xF0\x58\xF0\x40\r\n");
}

TEST_F(MemoTest, ClosingTheMainWindowWritesTheOpenMemoAndClosesItsWindow) {
    Start();
    FmMemo->ShowModeless();
    FmMemo->RichEdit2->setPlainText(QStringLiteral("until next time"));
    // The memo is never closed by hand here, so its text can reach the file only through the main
    // window's close.
    ASSERT_TRUE(Close());
    EXPECT_FALSE(FmMemo->isVisible());
    EXPECT_EQ(Memo(), "until next time\r\n");
}

TEST_F(MemoTest, AFailedReportKeepsThePreviousFileAndSaysSo) {
    TForm1& w = Start();
    ASSERT_TRUE(w.WriteReport({"previous"}));
    // The first report opened the window. Closing it lets the later check show that a failed
    // report does not bring it up.
    FmMemo->close();
    // 200 lines of 20 characters plus CR LF come to 4400 bytes, well over the limit of 1000.
    const std::vector<std::string> big(200, std::string(20, 'x'));
    {
        // The limit lasts only for this block, so later writes are not affected by it.
        FileSizeLimit limit(1000);
        EXPECT_FALSE(w.WriteReport(big));
    }
    // The old report is whole, so the failed write never cut or replaced it.
    EXPECT_EQ(Tempo(), "previous\r\n");
    EXPECT_EQ(w.StatusText(1), kWriteFailed);
    EXPECT_FALSE(FmMemo->isVisible());
    // A failed report must not leave the file watch stopped. An interval of 0 or less means there
    // is no watch to restart.
    EXPECT_TRUE(w.Timer1Interval() <= 0 || w.Timer1Running());
}

TEST_F(MemoTest, AFailedMemoWriteSaysSoAndKeepsTheWindowOpenWithItsText) {
    Start();
    FmMemo->ShowModeless();
    FmMemo->RichEdit2->setPlainText(QString(2000, QLatin1Char('m')));
    {
        FileSizeLimit limit(1000);
        // close() returns false because the window refuses to close while its 2000 characters
        // cannot be saved.
        EXPECT_FALSE(FmMemo->close());
    }
    EXPECT_TRUE(FmMemo->isVisible());
    EXPECT_EQ(MemoPane().size(), 2000);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].first, TMessageKind::ErrorOk);
    EXPECT_EQ(messages_[0].second, kWriteFailed);
    // No partly written memo.txt is left behind either.
    EXPECT_FALSE(MemoExists());
}

TEST_F(MemoTest, ThePlaceSizeAndReportPaneHeightComeFromTheSettingsAndGoBack) {
    WriteBytes(Home() + "karvo.ini",
               "[Form]\r\nFMM_X=40\r\nFMM_Y=50\r\nFMM_W=600\r\nFMM_H=400\r\nFMM_U=120\r\n");
    TForm1& w = Start();
    EXPECT_EQ(FmMemo->x(), 40);
    EXPECT_EQ(FmMemo->y(), 50);
    EXPECT_EQ(FmMemo->width(), 600);
    EXPECT_EQ(FmMemo->height(), 400);
    FmMemo->ShowModeless();
    // The splitter shares out its height when the layout events run, so pane heights are read only
    // after them.
    QCoreApplication::processEvents();
    EXPECT_EQ(FmMemo->RichEdit1->height(), 120);
    FmMemo->resize(640, 420);
    ASSERT_TRUE(Close());
    EXPECT_EQ(w.Settings.Places.Memo.Width, 640);
    EXPECT_EQ(w.Settings.Places.Memo.Height, 420);
    // The window grew by 20 in height, yet the upper pane is still 120: the extra space went to
    // the memo pane.
    EXPECT_EQ(w.Settings.Places.MemoUpperPaneHeight, 120);
}

TEST_F(MemoTest, WithoutSettingsTheWindowKeepsItsDesignedSizes) {
    // No settings file is written beforehand, so nothing overrides the sizes built into the form.
    Start();
    EXPECT_EQ(FmMemo->width(), 688);
    EXPECT_EQ(FmMemo->height(), 453);
    FmMemo->ShowModeless();
    QCoreApplication::processEvents();
    EXPECT_EQ(FmMemo->RichEdit1->height(), 201);
    EXPECT_EQ(FmMemo->Splitter1->handleWidth(), 6);
}

TEST_F(MemoTest, TheMemoMenuItemShowsTheWindowWithoutAReport) {
    TForm1& w = Start();
    ASSERT_TRUE(w.MnuViewMemo->isEnabled());
    // A nonzero mode is set first so that the return to 0 by the menu item can be seen.
    w.ClickMode = 3;
    w.MnuViewMemo->trigger();
    EXPECT_TRUE(FmMemo->isVisible());
    EXPECT_EQ(w.ClickMode, 0);
    EXPECT_FALSE(std::filesystem::exists(Home() + "tempo.txt"));
}

} // namespace
