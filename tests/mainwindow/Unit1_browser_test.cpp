// The thumbnail browser command, and the thumbnail views leaving the main window's state as it was:
// its pens, line types, layers, display mode, background, view, the facts of its drawing, its QDX
// images and what it writes into the settings file.
#include "mainwindow/Unit1.h"

#include "dialogs/Unit10.h"
#include "dialogs/Unit8.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"
#include "mainwindow/Unit1_settings.h"
#include "platform/Cp932.h"
#include "platform/EscapeKey.h"
#include "platform/Files.h"
#include "platform/PrinterDevice.h"
#include "platform/RecordingPrinter.h"
#include "support/FakeMainWindowServices.h"
#include "support/MainWindowFixture.h"
#include "support/ThumbnailFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>

#include <filesystem>
#include <map>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// Everything a thumbnail could change of the main window's state.
struct TMainState {
    std::string Settings; // the settings file as the close would write it
    std::vector<TColor> Pens;
    std::vector<double> Widths;
    std::vector<double> PointSizes;
    std::vector<int32_t> LineTypeCounts;
    std::vector<int32_t> LayerStates;
    uint8_t DrawMode = 0;
    int32_t BackMode = 0;
    TColor BackColor = 0;
    std::array<double, 5> View{};
    int32_t ViewWidth = 0, ViewHeight = 0;
    std::array<double, 4> Extents{};
    double GroupScale = 0, PrintMagnification = 0;
    std::string CurrentFilePath, EditTimeText, MemoLine1, MemoLine2;
    uint8_t DrawBusy = 0, DrawCancel = 0, DrawInterrupted = 0;
    std::vector<std::string> ImageNames;
    int32_t ImageNameCount = 0;
    std::map<std::string, uintmax_t> Files; // below the work folder, by path, with their sizes
    // Compares member by member, the doubles exactly. A field added here joins the comparison by
    // itself, but Snapshot must fill it too, or both sides hold the default and always match.
    bool operator==(const TMainState&) const = default;
};

// The tests replace a dialog by a callback in TDialogCalls. The menu command fills the fields,
// calls the callback where the dialog would be shown, and takes the changed fields back when it
// returns. Inside the callback a real browser or print form is driven by hand; Snapshot, taken
// before and after the command, shows whether the thumbnails altered anything of the main window.
class BrowserCommandTest : public MainWindowTest {
protected:
    void TearDown() override {
        // Both are set through free functions rather than on the window, so what a test put there
        // would otherwise reach the next one. They are cleared before the base class takes the
        // window down.
        SetEscapeKeySource({});
        SetCurrentPrinter(nullptr);
        MainWindowTest::TearDown();
    }

    // Gathers state from three places: the window's settings, the global attributes and view
    // values, and the files on disk. The settings are taken as text without being written, so
    // taking a snapshot changes no file.
    TMainState Snapshot(TForm1& w) {
        TMainState s;
        s.Settings = SettingsFileText(w.Settings, *GraAttribute, Home());
        // Runs over the full table by index, so a pen that the open drawing does not use is
        // compared as well.
        for (int i = 0; i < TgraAttribute::PenTableSize; ++i) {
            s.Pens.push_back(GraAttribute->GetPenColorAt(i));
            s.Widths.push_back(GraAttribute->GetPenWidthAt(i));
            s.PointSizes.push_back(GraAttribute->GetPointSizeAt(i));
        }
        for (int i = 0; i < TgraAttribute::LineTypeTableSize; ++i)
            s.LineTypeCounts.push_back(GraAttribute->GetLineTypeCountAt(i));
        for (int i = 0; i < TgraAttribute::LayerTableSize; ++i)
            s.LayerStates.push_back(GraAttribute->GetLayerState(i));
        s.DrawMode = GraAttribute->GetDrawMode();
        s.BackMode = GraAttribute->GetBackMode();
        s.BackColor = GraAttribute->GetBackColor();
        s.View = {ViewLeft, ViewBottom, ViewRight, ViewTop, ViewScale};
        s.ViewWidth = ViewWidth;
        s.ViewHeight = ViewHeight;
        s.Extents = {DrawingExtents.MinX, DrawingExtents.MinY, DrawingExtents.MaxX, DrawingExtents.MaxY};
        s.GroupScale = GroupScale;
        s.PrintMagnification = PrintMagnification;
        s.CurrentFilePath = CurrentFilePath;
        s.EditTimeText = EditTimeText;
        s.MemoLine1 = MemoLine1;
        s.MemoLine2 = MemoLine2;
        s.DrawBusy = DrawBusy;
        s.DrawCancel = DrawCancel;
        s.DrawInterrupted = DrawInterrupted;
        for (const TStr2List& entry : ImageNameMap)
            s.ImageNames.push_back(entry.Key);
        s.ImageNameCount = ImageNameCount;
        // A folder is entered with size 0, so one that a thumbnail creates or removes shows up
        // even when it is empty.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Home()))
            s.Files[entry.path().string()] = entry.is_regular_file() ? entry.file_size() : 0;
        return s;
    }

    // A QDX drawing with its image open in the main window, then the user's own pens, point sizes,
    // line types, a hidden layer, the detailed display and the black background.
    TForm1& StartWithUserState() {
        // The drawing is opened first and the user's values are set afterwards, so that nothing
        // read from the file can replace them.
        TForm1& w = Start();
        const std::string qdx = DrawingPath("main.qdx");
        WriteTestFile(qdx, QdxBytes({{0, 0, 300, 200}}, "main.bmp", "main image"));
        w.OpenDrawingFile(qdx);
        EXPECT_EQ(w.CurrentFile, qdx);
        // Opening the QDX puts its image into this folder. The QDX among the thumbnails carries
        // another image, so drawing it could disturb this one or the list of image names.
        EXPECT_TRUE(FileExists(QdxImageFolder + "main.bmp"));
        // The modes are set both in the settings and in the attributes: the first go into the
        // settings text, the second are what drawing uses, and Snapshot records both.
        w.Settings.DisplayMode = 1;
        w.Settings.BackgroundMode = 1;
        GraAttribute->SetDrawMode(1);
        GraAttribute->SetBackMode(1);
        GraAttribute->SetPen(1, 0x00AA55, 0.35, 0.6);
        GraAttribute->SetPen(105, 0x123456, 0.8, 1.2);
        // Two segments, 4.5 and -1.5; the length is updated last, once both are in.
        GraAttribute->SetLineTypeCount(GraAttribute->LineTypeIndex(3), 2);
        GraAttribute->SetLineTypeSegment(GraAttribute->LineTypeIndex(3), 0, 4.5);
        GraAttribute->SetLineTypeSegment(GraAttribute->LineTypeIndex(3), 1, -1.5);
        GraAttribute->UpdateLineTypeLength(GraAttribute->LineTypeIndex(3));
        // State 3 is the hidden one in the cycle of shown, grey and hidden.
        GraAttribute->SetLayerState(0, 3);
        return w;
    }

    // A folder of every kind, among them a QDX with an image, a version-700 drawing with a bound
    // image and a hidden ".jww" that holds a symbol.
    std::string ThumbnailFolder() {
        // Eight files, of which seven are expected as thumbnails. The name ".jww" starts with a
        // dot and is thus hidden, so the listing must leave it out although its content is a
        // readable symbol.
        const std::string folder = DrawingPath("thumbs/");
        std::filesystem::create_directories(folder);
        const FixtureLines lines{{0, 0, 40, 30}, {0, 30, 40, 0}};
        JwcFixture jwc;
        jwc.Lines.push_back({0, 0, 10, 10});
        JwkFixture jwk;
        jwk.Lines.push_back({0, 0, 10, 10});
        WriteTestFile(folder + "a.jwc", jwc.Bytes());
        WriteTestFile(folder + "b.jwk", jwk.Bytes());
        WriteTestFile(folder + "c.jww", JwwBytes(lines, 12));
        WriteTestFile(folder + "d.jws", JwsBytes(lines));
        WriteTestFile(folder + "e.1", ClipBytes(lines));
        WriteTestFile(folder + "f.qdx", QdxBytes(lines, "thumb.bmp", "thumbnail image"));
        WriteTestFile(folder + "g.jww", JwwWithBoundImageBytes(lines));
        WriteTestFile(folder + ".jww", JwsBytes(lines));
        return folder;
    }
};

TEST_F(BrowserCommandTest, TheCommandHandsTheHistoryOverAndOpensTheLeftClickedFile) {
    TForm1& w = Start();
    const std::string chosen = DrawingPath("chosen.jww");
    WriteTestFile(chosen, JwwBytes({{0, 0, 10, 10}}));
    w.Settings.FolderHistory = {"/h/1/", "/h/2/"};
    w.Settings.DrawingFolder = DrawingPath("");
    w.Settings.BackgroundMode = 1;
    w.Settings.PollInterval = 750;
    // Keeps the fields as the command handed them over, since the callback goes on to change its
    // own.
    TForm8Fields seen;
    TDialogCalls calls;
    calls.Browser = [&](TForm8Fields& fields) {
        seen = fields;
        // The timer must rest while the browser is up; after the command it runs again at the
        // interval from the settings, 750.
        EXPECT_FALSE(w.Timer1Running());
        fields.FolderHistory = {"/h/new/", "/h/1/", "/h/2/"};
        fields.FileChosen = true;
        fields.ChosenFile = chosen;
    };
    w.SetDialogCalls(std::move(calls));
    // The click handler is called directly below, which would work even on a disabled menu entry,
    // so the entry is checked here.
    ASSERT_TRUE(w.MnuFileSumOpen->isEnabled());
    w.MnuFileSumOpenClick();
    EXPECT_EQ(seen.FolderHistory, (std::vector<std::string>{"/h/1/", "/h/2/"}));
    EXPECT_EQ(seen.DrawingFolder, DrawingPath(""));
    EXPECT_EQ(seen.BackgroundMode, 1);
    EXPECT_EQ(w.Settings.FolderHistory, (std::vector<std::string>{"/h/new/", "/h/1/", "/h/2/"}));
    EXPECT_EQ(w.CurrentFile, chosen);
    EXPECT_TRUE(w.Timer1Running());
    EXPECT_EQ(w.Timer1Interval(), 750);
}

TEST_F(BrowserCommandTest, NothingIsOpenedWithoutAnExistingChosenFile) {
    TForm1& w = Start();
    int shown = 0;
    TDialogCalls calls;
    calls.Browser = [&](TForm8Fields& fields) {
        ++shown;
        fields.FileChosen = shown == 1; // a right click: chosen, but no file named
        // The first call gives FileChosen with an empty name, the second a name of no existing
        // file without FileChosen. Neither may open anything.
        fields.ChosenFile = shown == 2 ? DrawingPath("missing.jww") : "";
    };
    w.SetDialogCalls(std::move(calls));
    w.MnuFileSumOpenClick();
    w.MnuFileSumOpenClick();
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(w.CurrentFile.empty());
    // While a drawing is in progress the command must not show the browser at all, so the count
    // stays at 2. The flag is global and is put back by hand.
    DrawBusy = 1;
    w.MnuFileSumOpenClick();
    DrawBusy = 0;
    EXPECT_EQ(shown, 2);
}

TEST_F(BrowserCommandTest, TheBrowserLeavesTheMainWindowAsItWas) {
    TForm1& w = StartWithUserState();
    const std::string folder = ThumbnailFolder();
    const TMainState before = Snapshot(w);
    const std::vector<std::string> history = w.Settings.FolderHistory;
    // Four by four gives sixteen places, more than the seven drawings listed, so they fit on one
    // page and can be counted at once.
    BrowseFileType = 7;
    BrowseColumns = 4;
    BrowseRows = 4;

    // Lives outside the callback, which captures it by reference and runs within
    // MnuFileSumOpenClick below.
    TForm8 browser(w);
    TDialogCalls calls;
    int thumbnails = 0;
    calls.Browser = [&](TForm8Fields& fields) {
        browser.Fields = fields;
        browser.Fields.DrawingFolder = folder;
        browser.FormShow();
        browser.resize(500, 400);
        browser.show();
        // Called directly instead of waiting for the timer; the pictures are there when it
        // returns, so the count can follow immediately.
        browser.Timer1Timer();
        for (TThumbnailCell* cell : browser.Images)
            thumbnails += !cell->Picture.isNull();
        // From here the browser is scrolled, resized and switched between file types and layouts,
        // so that thumbnails are drawn again in several ways before the state is compared.
        browser.ScrollBar1->setValue(2);
        browser.resize(420, 360);
        // The condition never holds, so the wait runs its full time and leaves room for the resize
        // to be handled.
        WaitUntil([] { return false; }, 20);
        browser.ComboBox1->setCurrentIndex(2);
        // Qt sends activated for a user's choice only, not for setCurrentIndex, so it is emitted
        // by hand.
        emit browser.ComboBox1->activated(2);
        browser.ComboBox2->setCurrentIndex(1);
        emit browser.ComboBox2->activated(1);
        browser.ComboBox1->setCurrentIndex(6);
        emit browser.ComboBox1->activated(6);
        browser.close();
        browser.FormClose();
        // Hands the browser's fields, with the new folder history, back to the command.
        fields = browser.Fields;
    };
    w.SetDialogCalls(std::move(calls));
    w.MnuFileSumOpenClick();
    EXPECT_EQ(thumbnails, 7); // the hidden ".jww" is not listed
    // The choices made in the combo boxes may have moved these globals. They return to their
    // values before the second snapshot, so that a choice of the user does not count as a change
    // by the thumbnails.
    BrowseFileType = 7;
    BrowseColumns = 4;
    BrowseRows = 4;
    TMainState after = Snapshot(w);
    // The command takes the browser's history back: the folder it showed is new at the top.
    EXPECT_EQ(w.Settings.FolderHistory.front(), folder);
    // The history is the one wanted change. It is put back and the settings text made anew, so
    // that the remaining text can be compared whole.
    w.Settings.FolderHistory = history;
    after.Settings = SettingsFileText(w.Settings, *GraAttribute, Home());
    // The whole comparison decides; the single ones after it repeat parts of it so that a failure
    // shows which values differ.
    EXPECT_TRUE(after == before);
    EXPECT_EQ(after.Pens, before.Pens);
    EXPECT_EQ(after.LineTypeCounts, before.LineTypeCounts);
    EXPECT_EQ(after.LayerStates, before.LayerStates);
    EXPECT_EQ(after.DrawMode, 1);
    EXPECT_EQ(after.BackMode, 1);
    EXPECT_EQ(after.View, before.View);
    EXPECT_EQ(after.ImageNames, before.ImageNames);
    EXPECT_EQ(after.Files, before.Files);
    EXPECT_EQ(after.Settings, before.Settings);
}

TEST_F(BrowserCommandTest, TheThumbnailPrintLeavesTheMainWindowAsItWas) {
    TForm1& w = StartWithUserState();
    const std::string folder = ThumbnailFolder();
    auto owned = std::make_unique<TRecordingPrinter>();
    // The pointer is taken before ownership moves to the current printer, and stays usable until
    // TearDown clears that printer.
    TRecordingPrinter* printer = owned.get();
    SetCurrentPrinter(std::move(owned));
    // Escape reads as not pressed, so a key held on the test machine cannot influence the print.
    SetEscapeKeySource([] { return false; });
    const TMainState before = Snapshot(w);

    TForm10 print;
    TDialogCalls calls;
    calls.IndexPrint = [&](TForm10Fields& fields) {
        print.Fields = fields;
        print.Fields.DrawingFolder = folder;
        print.FormShow();
        print.Button4Click();
        print.CheckBox3->setChecked(true);
        print.Button2Click();
        print.FormClose();
    };
    w.SetDialogCalls(std::move(calls));
    w.MnuFilePrint3Click();
    ASSERT_EQ(printer->Jobs().size(), 1u);
    // One image for each listed drawing, all on the first page; the hidden ".jww" is missing here
    // too.
    EXPECT_EQ(printer->Jobs()[0].Pages[0]->Count(TCanvasCallKind::DrawImage), 7u);
    const TMainState after = Snapshot(w);
    EXPECT_TRUE(after == before);
    EXPECT_EQ(after.Pens, before.Pens);
    EXPECT_EQ(after.DrawMode, before.DrawMode);
    EXPECT_EQ(after.Files, before.Files);
    EXPECT_EQ(after.Settings, before.Settings);
}

TEST_F(BrowserCommandTest, ARightClickedDrawingKeepsTheMainWindowsPens) {
    TForm1& w = Start();
    // "読まない": an opened drawing takes neither pens nor line types from its file.
    w.Settings.JwwPenSource = 0;
    w.Settings.JwwLineTypeSource = 0;
    w.Settings.BackgroundMode = 1;
    // Applied before the pen and line type below are set, so that it cannot overwrite them.
    ApplyDisplaySettings(w.Settings, *GraAttribute);
    GraAttribute->SetPen(2, 0x0000CC, 0.25, 0.5);
    GraAttribute->SetLineTypeCount(GraAttribute->LineTypeIndex(2), 2);
    // Read back through the getters that the checks at the end use, so like is compared with like.
    const TColor pen2 = GraAttribute->GetPenColor(2);
    const TColor back = GraAttribute->GetBackColor();
    const std::string folder = ThumbnailFolder();

    TForm8 browser(w);
    TDialogCalls calls;
    calls.Browser = [&](TForm8Fields& fields) {
        browser.Fields = fields;
        browser.Fields.DrawingFolder = folder;
        // Limits the list so that c.jww comes first and cell 0 is a known file; the assertion
        // below guards this. A failed ASSERT leaves just the callback, and the command still runs
        // to its end.
        BrowseFileType = 3;
        browser.FormShow();
        browser.show();
        browser.Timer1Timer();
        ASSERT_EQ(browser.Files.front(), "c.jww");
        // Opens the file in the main window while the browser stays up. This is the critical
        // order: thumbnails drawn afterwards must not bring back or replace pens around the newly
        // opened drawing.
        browser.Image1MouseDown(0);
        EXPECT_TRUE(browser.isVisible());
        browser.ScrollBar1->setValue(1); // more thumbnails after the file was opened
        browser.close();
        browser.FormClose();
        fields = browser.Fields;
    };
    w.SetDialogCalls(std::move(calls));
    w.MnuFileSumOpenClick();
    EXPECT_EQ(w.CurrentFile, folder + "c.jww");
    EXPECT_EQ(GraAttribute->GetPenColor(2), pen2);
    EXPECT_DOUBLE_EQ(GraAttribute->GetPenWidth(2), 0.25);
    EXPECT_EQ(GraAttribute->GetLineTypeCountAt(GraAttribute->LineTypeIndex(2)), 2);
    EXPECT_EQ(GraAttribute->GetBackColor(), back);
    EXPECT_EQ(GraAttribute->GetBackMode(), 1);
    // Whether the clipboard accepts the data depends on the platform, so the message of success
    // and that of failure both pass; what counts is that the copy was tried.
    EXPECT_TRUE(w.StatusText(1) == "JWWクリップボード形式でコピーしました。"_sjis ||
                w.StatusText(1) == "JWWクリップボード形式でコピー出来ませんでした。"_sjis)
        << w.StatusText(1);
}

// Checks where the two thumbnail windows are placed and stored. The global form pointers are set
// before Start, so that the main window finds the forms while it reads the settings. TearDown ends
// the main window first and clears the pointers after it, so they stay valid throughout the close.
class ThumbnailPlacesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        browser_ = std::make_unique<TForm8>(services_);
        print_ = std::make_unique<TForm10>();
        Form8 = browser_.get();
        Form10 = print_.get();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        Form8 = nullptr;
        Form10 = nullptr;
    }
    // Declared before browser_, which is built on it: members are destroyed in reverse order, so
    // the services outlive the browser.
    FakeMainWindowServices services_;
    std::unique_ptr<TForm8> browser_;
    std::unique_ptr<TForm10> print_;
};

TEST_F(ThumbnailPlacesTest, TheThumbnailViewsArePlacedFromTheSettingsAndStoredBackAtClose) {
    // Written before Start, which reads it. The browser has a stored size as well as a place, the
    // print window a place alone.
    WriteBytes(Home() + "karvo.ini",
               "[Form]\r\nF08_X=30\r\nF08_Y=40\r\nF08_W=700\r\nF08_H=550\r\nF10_X=150\r\nF10_Y=160\r\n");
    Start();
    EXPECT_EQ(browser_->geometry(), QRect(30, 40, 700, 550));
    EXPECT_EQ(print_->pos(), QPoint(150, 160));
    browser_->setGeometry(35, 45, 640, 480);
    print_->move(70, 80);
    ASSERT_TRUE(Close());
    const std::string text = ReadBytes(Home() + "karvo.ini");
    // Searched as one run of text, so the order of the keys and the CRLF line ends are checked
    // along with the new values.
    EXPECT_NE(text.find("F08_X=35\r\nF08_Y=45\r\nF08_W=640\r\nF08_H=480\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("F10_X=70\r\nF10_Y=80\r\n"), std::string::npos) << text;
}

} // namespace
