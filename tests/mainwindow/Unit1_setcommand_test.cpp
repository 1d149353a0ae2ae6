// The Settings menu: what goes into the settings dialog and what comes back from it, what OK
// pushes into the drawing attributes, and the file watch around the dialog. The dialog is a fake
// that records the fields handed in, changes some and closes with OK or Cancel.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "foundation/jwwtype.h"
#include "jww/jwwunit.h"
#include "legacy/jwctype.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "support/JwwFixture.h"
#include "support/MainWindowFixture.h"

#include <QtGlobal>

#include <type_traits>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// A distinct value of each field type from one number.
template <typename T> void Put(T& target, int v) {
    // The floating-point branch adds a quarter, so 100 becomes 100.25 and a value that went
    // through an integer on its way shows as a difference. A string becomes "value 100".
    if constexpr (std::is_same_v<T, std::string>)
        target = "value " + std::to_string(v);
    else if constexpr (std::is_floating_point_v<T>)
        target = v + 0.25;
    else
        target = static_cast<T>(v);
}

// Brings both sides of a row to text so that one comparison serves all field types. std::to_string
// gives six decimals, so 100.25 reads "100.250000", and a value held as a double on one side and
// as an integer on the other does not compare equal.
template <typename T> std::string Text(const T& value) {
    if constexpr (std::is_same_v<T, std::string>)
        return value;
    else
        return std::to_string(value);
}

// One row of the transfer table: the dialog's field and where the main window keeps it.
struct TransferRow {
    const char* Field;
    // These are plain function pointers: the lambdas in ROW capture nothing and get the window or
    // the fields as an argument, so the table can be built before there is a window.
    void (*PutMain)(TForm1&, int);
    void (*PutField)(TForm2Fields&, int);
    std::string (*MainText)(const TForm1&);
    std::string (*FieldText)(const TForm2Fields&);
};

// The second argument is pasted into the lambda bodies as an expression. It may use their
// parameter w, as SAME does, or name a program-wide variable such as ThumbnailMaxElements; the
// (void)w is there for that second case, where the parameter would be unused.
#define ROW(field, main)                                                                                     \
    TransferRow {                                                                                            \
#field, [](TForm1& w, int v) { (void)w, Put(main, v); },                                          \
            [](TForm2Fields& f, int v) { Put(f.field, v); },                                              \
            [](const TForm1& w) { return (void)w, Text(main); },                                          \
            [](const TForm2Fields& f) { return Text(f.field); }          \
    }
#define SAME(field) ROW(field, w.Settings.field)

// Every row that is copied in and taken back as it stands; PollSeconds and GrayColor have tests of
// their own.
const TransferRow kRows[] = {
    SAME(ColorSettingsFile),
    SAME(LineTypeSettingsFile),
    SAME(DisplayMode),
    SAME(BackgroundMode),
    SAME(WheelReverse),
    SAME(WheelZoomRatio),
    SAME(DrawOrder),
    SAME(ShowAuxLines),
    SAME(JwCadProgram),
    SAME(PickSize),
    SAME(SelectColor),
    SAME(Use300Dpi),
    SAME(RoundDigits),
    SAME(RoundTruncate),
    SAME(KeepZeroLength),
    SAME(SnapTolerance),
    ROW(ThumbMaxElements, ThumbnailMaxElements),
    SAME(ShowBasePoint),
    ROW(WheelCancelsDraw, WheelCancelsDraw),
    SAME(JwwPenSource),
    SAME(ResetPensOnJwc),
    SAME(ResetPensOnJws),
    SAME(LineTypeUnit),
    SAME(JwwLineTypeSource),
    SAME(ResetLineTypesOnJwc),
    SAME(ResetLineTypesOnJws),
    SAME(ImageSizeMode),
    SAME(ImageWidth),
    SAME(ImageHeight),
    SAME(BmpColorMode),
    SAME(ColorReduction),
    SAME(DitherOnReduction),
    SAME(ImageMonoThreshold),
    SAME(GifInterlace),
    SAME(GifTransparent),
    SAME(JpegProgressive),
    SAME(JpegQuality),
    SAME(TiffCompression),
    SAME(FpxMode),
    SAME(FpxQuality),
    SAME(MetafileFillBack),
    SAME(ImagesToSubfolder),
    SAME(ImageSubfolder),
    SAME(QdxLock),
    SAME(QdxBindBmp),
    SAME(QdxPassword),
    ROW(IrregularColorJwc, JwcDefaultColor),
    ROW(IrregularLineTypeJwc, JwcDefaultLineType),
    ROW(IrregularColorJww, DefaultJwwColor),
    ROW(IrregularLineTypeJww, DefaultJwwLineType),
    ROW(ExpandRefStrings, RefStringsEnabled),
};

#undef SAME
#undef ROW

// The tests start the window first and then put the fake dialog into it. Another FakeDialog call
// replaces the one before, while shown_ gains one entry with each opening.
class SettingsCommandTest : public MainWindowTest {
protected:
    // The fake dialog: records what it was handed, lets `edit` change it, then closes with `ok`.
    void FakeDialog(bool ok, std::function<void(TForm2Fields&)> edit = {}) {
        TDialogCalls calls;
        // Takes ok and edit by value, because the window keeps this call and runs it after
        // FakeDialog has returned.
        calls.Settings = [this, ok, edit](TForm2Fields& fields) {
            // Copied before edit runs, so shown_ holds what the window handed in, not what the
            // dialog made of it.
            shown_.push_back(fields);
            timerRanDuringDialog_ = Window().Timer1Running();
            if (edit) edit(fields);
            // Set last, so an edit cannot decide how the dialog closes.
            fields.OkPressed = ok;
        };
        Window().SetDialogCalls(std::move(calls));
    }
    std::vector<TForm2Fields> shown_;
    // Starts as true, so that finding it false later proves both that the dialog was opened and
    // that the watch stood still meanwhile.
    bool timerRanDuringDialog_ = true;
};

TEST_F(SettingsCommandTest, EveryFieldGoesInAndComesBackOnOk) {
    TForm1& w = Start();
    // Row i holds 100 + i in the window and gets 500 + i from the dialog. Neighbouring rows
    // differ, so two crossed fields are noticed, and so is a row that is not copied back.
    for (size_t i = 0; i < std::size(kRows); ++i)
        kRows[i].PutMain(w, 100 + static_cast<int>(i));
    FakeDialog(true, [](TForm2Fields& f) {
        for (size_t i = 0; i < std::size(kRows); ++i)
            kRows[i].PutField(f, 500 + static_cast<int>(i));
    });
    w.MnuSetClick(4);

    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].SettingsPage, 4);
    EXPECT_EQ(shown_[0].JwwDoc, w.JwwDoc.get());
    // The expected texts come from scratch fields filled by the same PutField. A number that does
    // not fit a field's type is then changed in the same way on both sides of the comparison.
    TForm2Fields handedIn, handedBack;
    for (size_t i = 0; i < std::size(kRows); ++i) {
        kRows[i].PutField(handedIn, 100 + static_cast<int>(i));
        kRows[i].PutField(handedBack, 500 + static_cast<int>(i));
    }
    for (const TransferRow& row : kRows) {
        SCOPED_TRACE(row.Field);
        EXPECT_EQ(row.FieldText(shown_[0]), row.FieldText(handedIn));
        EXPECT_EQ(row.MainText(w), row.FieldText(handedBack));
    }
    // The switches the drawing attributes hold take the values too.
    EXPECT_TRUE(GraAttribute->GetShowAux());
    // ShowAuxLines and ShowBasePoint are rows 7 and 17 counted from 0, so they were filled from
    // 507 and 517; a nonzero value switches them on.
    EXPECT_TRUE(GraAttribute->GetShowBasePoint());
    // The folders, the print settings and the rounding are not the dialog's.
    EXPECT_EQ(w.Settings.Print, TPrintSettings{});
    // This one is program-wide and not part of the window, and the Cancel test expects to find it
    // at 0.
    WheelCancelsDraw = 0;
}

TEST_F(SettingsCommandTest, TheWatchIntervalGoesInAsWholeSecondsAndTheGreyColourFromTheAttributes) {
    // Has to lie there before Start, which reads it. 1193046 is 0x123456, the grey expected in the
    // dialog below.
    WriteTestFile(Home() + "karvo.ini", "[File]\r\nWTIME=1500\r\n[Disp]\r\nCGRAY=1193046\r\n");
    TForm1& w = Start();
    ASSERT_EQ(w.Settings.PollInterval, 1500);
    FakeDialog(true, [](TForm2Fields& f) { f.GrayColor = 0x0000FF; });
    w.MnuSetClick(1);
    ASSERT_EQ(shown_.size(), 1u);
    // 1500 ms are 1 whole second: the fraction is dropped, where rounding would give 2. On OK that
    // 1 comes back as 1000 ms.
    EXPECT_EQ(shown_[0].PollSeconds, 1);
    EXPECT_EQ(shown_[0].GrayColor, 1193046u);
    // OK without a change makes the interval whole seconds.
    EXPECT_EQ(w.Settings.PollInterval, 1000);
    EXPECT_EQ(w.Timer1Interval(), 1000);
    EXPECT_TRUE(w.Timer1Running());
    EXPECT_FALSE(timerRanDuringDialog_);
    EXPECT_EQ(GraAttribute->GetGrayColor(), 0x0000FFu);
}

TEST_F(SettingsCommandTest, CancelChangesNothingAndRestartsTheWatch) {
    TForm1& w = Start();
    // A full copy, compared as a whole after the Cancel. The grey colour and the thumbnail limit
    // live outside Settings and so are kept separately.
    const TMainSettings before = w.Settings;
    const TColor gray = GraAttribute->GetGrayColor();
    const int32_t thumbnails = ThumbnailMaxElements;
    // Changes every row and then cancels, so a single field taken over without looking at
    // OkPressed makes the test fail.
    FakeDialog(false, [](TForm2Fields& f) {
        for (size_t i = 0; i < std::size(kRows); ++i)
            kRows[i].PutField(f, 500 + static_cast<int>(i));
        f.PollSeconds = 99;
        f.GrayColor = 0x00FF00;
    });
    w.MnuSetClick(3);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(w.Settings, before);
    EXPECT_EQ(GraAttribute->GetGrayColor(), gray);
    EXPECT_EQ(ThumbnailMaxElements, thumbnails);
    EXPECT_EQ(WheelCancelsDraw, 0);
    EXPECT_FALSE(timerRanDuringDialog_);
    EXPECT_TRUE(w.Timer1Running());
    EXPECT_EQ(w.Timer1Interval(), before.PollInterval);
}

TEST_F(SettingsCommandTest, TheBlackBackgroundChosenWithoutADrawingShowsTheNextOneOnBlack) {
    TForm1& w = Start();
    // The drawing's own pens would choose the background: they are left out here.
    w.Settings.JwwPenSource = 0;
    // A colour that tells whether the pens were reset: it must still be there after the background
    // has changed to black.
    GraAttribute->SetPen(1, 0x123456, 0, 0.1);
    FakeDialog(true, [](TForm2Fields& f) {
        f.BackgroundMode = 1;
        f.DisplayMode = 1;
    });
    w.MnuSetClick(2);
    EXPECT_EQ(GraAttribute->GetBackMode(), 1);
    EXPECT_EQ(GraAttribute->GetDrawMode(), 1);
    // OK does not reset the pens: only the dialog's own buttons do.
    EXPECT_EQ(GraAttribute->GetPenColor(1), 0x123456u);

    w.OpenDrawingFile(CopyTestData("Test1.jww", "test1.jww"));
    ASSERT_FALSE(w.CurrentFile.empty());
    const QImage& picture = w.PaintBox1->Image();
    // Looks at a point near the top edge, halfway across, for the background. The mask drops the
    // alpha byte, so black is 0 whatever the opacity.
    EXPECT_EQ(picture.pixel(picture.width() / 2, 3) & 0xFFFFFF, 0u);
    EXPECT_GT(PaintedPixels(), 0);
}

TEST_F(SettingsCommandTest, OkRedrawsOnlyWhileTheOpenFileStillExists) {
    TForm1& w = Start();
    const std::string path = CopyTestData("Test1.jww", "test1.jww");
    w.OpenDrawingFile(path);
    int passes = 0;
    // Hooked in after the drawing was opened, so the passes of the opening itself are not counted.
    w.BackBufferFilled = [&] { ++passes; };
    FakeDialog(true, [](TForm2Fields& f) { f.DisplayMode = 1; });
    w.MnuSetClick(1);
    EXPECT_EQ(passes, 1);

    // With the file gone, OK still hands the new modes to the attributes, but the count stays at 1
    // because nothing is redrawn.
    ASSERT_TRUE(RemoveFile(path));
    FakeDialog(true, [](TForm2Fields& f) {
        f.DisplayMode = 0;
        f.BackgroundMode = 1;
    });
    w.MnuSetClick(1);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(GraAttribute->GetDrawMode(), 0);
    EXPECT_EQ(GraAttribute->GetBackMode(), 1);
    EXPECT_TRUE(w.Timer1Running());
}

// Qt takes a plain function as message handler, which cannot capture the test's log; this pointer
// leads to it. While it is null, messages are dropped.
std::vector<std::string>* gLog = nullptr;

void RecordMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (gLog != nullptr) gLog->push_back(text.toStdString());
}

TEST_F(SettingsCommandTest, ThePasswordPassesThroughMemoryOnly) {
    std::vector<std::string> log;
    gLog = &log;
    // Installed before Start, so messages from the start-up are searched for the password too.
    const QtMessageHandler previous = qInstallMessageHandler(RecordMessage);
    TForm1& w = Start();
    w.Settings.QdxPassword = "old-secret-1";
    FakeDialog(true, [](TForm2Fields& f) { f.QdxPassword = "new-secret-2"; });
    w.MnuSetClick(5);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].QdxPassword, "old-secret-1");
    EXPECT_EQ(w.Settings.QdxPassword, "new-secret-2");
    ASSERT_TRUE(Close());
    // The handler and the pointer are put back before the local log goes out of scope.
    qInstallMessageHandler(previous);
    gLog = nullptr;

    std::string written;
    ASSERT_TRUE(ReadFileBytes(Home() + "karvo.ini", written, 1 << 20));
    // Both the password read before the dialog and the one typed in it must be absent from the
    // settings file, the message log and the notices.
    for (const std::string& secret : {std::string("old-secret-1"), std::string("new-secret-2")}) {
        EXPECT_EQ(written.find(secret), std::string::npos);
        for (const std::string& line : log)
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        for (const std::string& notice : notices_)
            EXPECT_EQ(notice.find(secret), std::string::npos);
    }
}

} // namespace
