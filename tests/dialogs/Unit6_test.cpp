// The batch processing window with a main window whose open routine and workers are fakes: the
// start checks, the result lines, the jobs per source kind, and the rows that write nothing
// (refused, read in part over their source, outputs that are other rows' sources or earlier outputs).
#include "dialogs/Unit6.h"

#include "dialogs/BatchListEditor.h"
#include "platform/Cp932.h"
#include "platform/Messages.h"
#include "support/FakeMainWindowServices.h"
#include "support/MainWindowFixture.h"
#include "support/ScratchFolder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace karvo {
namespace {

using namespace literals;

// Runs the batch window against a fake main window that logs each call as text: the worker's name,
// then its arguments. Tests list files, run a batch kind, and compare that log with the result
// lines. The files are real because the window looks at the disk to tell whether an output
// replaces something.
class Form6Test : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs an application object before the first widget is made.
        test::EnsureWidgetApp();
        // The sink collects the message texts and answers Ok at once, so no message box can hold
        // up a test.
        SetMessageSink([this](TMessageKind, const std::string& text) {
            messages.push_back(text);
            return TMessageAnswer::Ok;
        });
        form = std::make_unique<TForm6>();
        form->Services = &services;
        std::filesystem::create_directories(folder / "a");
        std::filesystem::create_directories(folder / "b");
        std::filesystem::create_directories(folder / "out");
    }
    void TearDown() override {
        form.reset();
        // The sink captures this fixture, so it must not outlive it. It is removed after the form,
        // which may use it until then.
        SetMessageSink({});
    }
    // Files that exist (names below the scratch folder), listed in this order.
    void List(std::initializer_list<const char*> names) {
        std::vector<std::string> paths;
        for (const char* name : names) {
            // An empty name becomes an empty row with no file behind it.
            if (*name != '\0') test::WriteBytes(folder / name, "source");
            paths.push_back(*name != '\0' ? folder / name : std::string());
        }
        form->List->List().Replace(paths);
    }
    // Shows the window for `kind`, chooses `format` and, when given, the output folder, and starts.
    void Run(int32_t kind, int32_t format, const std::string& outputFolder = {}) {
        // Fields are the form's input and are read by FormShow, so they are set before it. The
        // format comes after, because showing the window leaves no format chosen.
        form->Fields.BatchKind = kind;
        form->Fields.BatchOutputFolder = outputFolder;
        // Without an output folder the run writes beside each source.
        form->Fields.BatchToOutputFolder = !outputFolder.empty();
        form->FormShow();
        form->ComboBox1->setCurrentIndex(format);
        form->Button7Click();
    }
    // The label holds Unicode while the expected texts are CP932 bytes, so the label is converted
    // before comparing.
    std::string Status() const { return QStringToCp932(form->StatusBar1->text()); }
    std::string P(const std::string& name) const { return folder / name; }

    test::ScratchFolder folder;
    test::FakeMainWindowServices services;
    std::unique_ptr<TForm6> form;
    std::vector<std::string> messages;
};

TEST_F(Form6Test, TheStartChecksStopBeforeAnythingIsOpened) {
    // Each click gets one check further: first no files, then files but no format, then a format
    // and the folder option without a folder.
    form->Fields.BatchKind = BatchSaveImages;
    form->FormShow();
    form->Button7Click();
    List({"a/x.jww"});
    form->Button7Click();
    form->ComboBox1->setCurrentIndex(2);
    form->RadioButton2->setChecked(true);
    form->Button7Click();
    EXPECT_EQ(messages, (std::vector<std::string>{"変換するファイルが指定されていません。"_sjis,
                                                  "変換オプションが指定されていません。"_sjis,
                                                  "保存先の場所（フォルダ）が指定されていません。"_sjis}));
    messages.clear();
    // This kind may not write beside its sources. The refusal also moves the choice to the output
    // folder, as the radio button check shows.
    form->Fields.BatchKind = BatchRelativeImagePaths;
    form->Fields.BatchToOutputFolder = false;
    form->FormShow();
    form->ComboBox1->setCurrentIndex(0);
    form->Button7Click();
    EXPECT_EQ(messages,
              std::vector<std::string>{"この変換では、同一場所（同一フォルダ）への変換は出来ません。"_sjis});
    EXPECT_TRUE(form->RadioButton2->isChecked());
    EXPECT_TRUE(services.Calls.empty());
}

TEST_F(Form6Test, APngIntoTheChosenFolderShowsItsResultLine) {
    List({"a/b.jww"});
    Run(BatchSaveImages, 2, P("out/"));
    // A PNG takes two steps: the drawing goes to a work bitmap, and the converter turns that into
    // the output. The result line names the output, not the work bitmap.
    EXPECT_EQ(services.Calls,
              (std::vector<std::string>{"Open " + P("a/b.jww"), "SaveBitmapFile 4 " + WorkBitmapPath(),
                                        "ConvertBmpToPng " + WorkBitmapPath() + " " + P("out/b.png")}));
    EXPECT_EQ(Status(), "PNG○：1："_sjis + P("out/b.png"));
}

TEST_F(Form6Test, EachFormatRunsItsWorkerAndNamesItsOutput) {
    struct Case {
        int32_t kind;
        int32_t format;
        const char* source;
        const char* worker;
        std::string line;
        const char* output;
        bool replaced; // the output existed (a listed file) and its line says so
    };
    // The order of the rows matters. The TXT row lists a/x.jws, which leaves that file on the
    // disk, so both later conversions to a/x.jws report an overwrite. The last row's capital
    // extension shows that the source kind is found without regard to case.
    const Case cases[] = {
        {BatchSaveV420, 0, "a/x.jww", "SaveAsV420", "V420○："_sjis, "a/x.jww", true},
        {BatchSaveImages, 0, "a/x.jww", "SaveBitmapFile 3", "BMP○："_sjis, "a/x.bmp", false},
        {BatchSaveImages, 7, "a/x.jww", "SaveMetafile 0", "WMF○："_sjis, "a/x.wmf", false},
        {BatchSaveImages, 8, "a/x.qdx", "SaveMetafile 1", "EMF○："_sjis, "a/x.emf", false},
        {BatchSaveCoordinates, 0, "a/x.jwc", "SaveZahyoCsv", "CSV○："_sjis, "a/x.csv", false},
        {BatchSaveCoordinates, 1, "a/x.jws", "SaveZahyoTxt", "TXT○："_sjis, "a/x.txt", false},
        {BatchJwcJwwToJws, 0, "a/x.jwc", "SaveJwcAsJws", "JWC→JWS○："_sjis, "a/x.jws", true},
        {BatchJwcJwwToJws, 0, "a/x.QDX", "SaveJwwAsJws", "JWW→JWS○："_sjis, "a/x.jws", true},
    };
    // The BMP row takes its mode from here, which is why its expected call carries a 3.
    services.BmpMode = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worker);
        services.Calls.clear();
        List({c.source});
        Run(c.kind, c.format);
        // Exactly one open and one worker call per file; a second worker or a skipped open would
        // change the count.
        ASSERT_EQ(services.Calls.size(), 2u);
        EXPECT_EQ(services.Calls[1], std::string(c.worker) + " " + P(c.output));
        EXPECT_EQ(Status(), c.line + "1："_sjis + P(c.output) + (c.replaced ? "（上書き）"_sjis : ""));
    }
}

TEST_F(Form6Test, ConversionsTakeOnlyTheirKindsAndSkipTheRestWithoutALine) {
    List({"a/a.jwc", "a/b.jwk", "a/c.jww"});
    Run(BatchJwcJwkToJwwJws, 0);
    // The source's extension picks the worker and the target: .jwc becomes .jww, and .jwk becomes
    // .jws. The .jww row is not even opened.
    EXPECT_EQ(services.Calls,
              (std::vector<std::string>{"Open " + P("a/a.jwc"), "SaveJwcAsJww " + P("a/a.jww"),
                                        "Open " + P("a/b.jwk"), "SaveJwkAsJws " + P("a/b.jws")}));
    // The last row showed only its progress line.
    EXPECT_EQ(Status(), "3："_sjis + P("a/c.jww"));
}

TEST_F(Form6Test, AJwcRowInAVersion420RunIsOpenedAndFails) {
    List({"a/x.jwc"});
    // The path tested is the output's. It still ends in .jwc because a version 420 run keeps the
    // source's file name.
    services.Result = [](const std::string& worker, const std::string& path) {
        return !(worker == "SaveAsV420" && path.ends_with(".jwc"));
    };
    Run(BatchSaveV420, 0);
    EXPECT_EQ(Status(), "V420×：1："_sjis + P("a/x.jwc"));
}

TEST_F(Form6Test, AWorkBitmapThatFailsIsTheFilesFailureWithoutTheConverter) {
    List({"a/x.jww"});
    services.Result = [](const std::string& worker, const std::string&) {
        return worker != "SaveBitmapFile";
    };
    Run(BatchSaveImages, 5);
    // The two calls are the open and the failed bitmap. The converter must not run, since it would
    // turn a missing or stale work bitmap into an output.
    EXPECT_EQ(services.Calls.size(), 2u);
    EXPECT_EQ(Status(), "FPX×：1："_sjis + P("a/x.fpx"));
}

TEST_F(Form6Test, ARefusedRowGetsItsFailureLineAndNoWorker) {
    List({"a/x.jww", "a/y.jww"});
    // The refusal hits the first row, so the second row's success shows that the run goes on after
    // a failure.
    services.Outcome = [this](const std::string& path) {
        return path == P("a/x.jww") ? TOpenOutcome::Refused : TOpenOutcome::Read;
    };
    Run(BatchSaveV420, 0);
    EXPECT_EQ(services.Calls, (std::vector<std::string>{"Open " + P("a/x.jww"), "Open " + P("a/y.jww"),
                                                        "SaveAsV420 " + P("a/y.jww")}));
    EXPECT_EQ(form->ResultLines,
              (std::vector<std::string>{"V420×：1："_sjis + P("a/x.jww"),
                                        "V420○：2："_sjis + P("a/y.jww") + "（上書き）"_sjis}));
}

TEST_F(Form6Test, AFileReadInPartNeverReplacesItsSource) {
    List({"a/x.jww"});
    // Part of the drawing is missing after such an open, so saving over the source would lose the
    // rest for good. The file is opened, but no worker is called.
    services.Outcome = [](const std::string&) { return TOpenOutcome::ReadInPart; };
    Run(BatchSaveV420, 0);
    EXPECT_EQ(services.Calls, std::vector<std::string>{"Open " + P("a/x.jww")});
    EXPECT_EQ(Status(), "V420×：1："_sjis + P("a/x.jww"));
    EXPECT_EQ(test::ReadBytes(P("a/x.jww")), "source");
    // The same partial file may go to another folder, where the source stays whole. No overwrite
    // note follows, as out/x.jww did not exist.
    Run(BatchSaveV420, 0, P("out/"));
    EXPECT_EQ(services.Calls.back(), "SaveAsV420 " + P("out/x.jww"));
    EXPECT_EQ(Status(), "V420○：1："_sjis + P("out/x.jww"));
}

TEST_F(Form6Test, EqualNamesFromTwoFoldersIntoOneFolderWriteOnlyTheFirst) {
    List({"a/x.jww", "b/x.jww"});
    Run(BatchSaveV420, 0, P("out/"));
    // Both rows lead to out/x.jww. The second fails rather than replacing what this run has just
    // written.
    EXPECT_EQ(form->ResultLines, (std::vector<std::string>{"V420○：1："_sjis + P("out/x.jww"),
                                                           "V420×：2："_sjis + P("out/x.jww")}));
}

TEST_F(Form6Test, AnOutputThatIsAnotherRowsSourceIsNotWritten) {
    List({"a/x.jww", "b/x.jww"});
    // Row 1 would write b/x.jww, which row 2 has yet to read, so row 1 fails. Row 2 may replace
    // the same file because it is its own source.
    Run(BatchSaveV420, 0, P("b/"));
    EXPECT_EQ(form->ResultLines,
              (std::vector<std::string>{"V420×：1："_sjis + P("b/x.jww"),
                                        "V420○：2："_sjis + P("b/x.jww") + "（上書き）"_sjis}));
    EXPECT_EQ(services.Calls.back(), "SaveAsV420 " + P("b/x.jww"));
    // The last call looks the same whether or not row 1 also wrote, so the calls are counted too.
    EXPECT_EQ(std::count(services.Calls.begin(), services.Calls.end(), "SaveAsV420 " + P("b/x.jww")), 1);
}

TEST_F(Form6Test, RelativePathsAreNeverSavedIntoTheSourcesOwnFolder) {
    List({"a/x.jww"});
    Run(BatchRelativeImagePaths, 0, P("a/"));
    EXPECT_EQ(Status(), "相対パス×：1："_sjis + P("a/x.jww"));
    // The clash is found from the paths alone, before the file is opened.
    EXPECT_TRUE(services.Calls.empty());
    Run(BatchRelativeImagePaths, 0, P("out/"));
    EXPECT_EQ(Status(), "相対パス○：1："_sjis + P("out/x.jww"));
}

TEST_F(Form6Test, AStoredFolderWithoutItsLastSeparatorStillTakesTheFileName) {
    List({"a/x.jww"});
    // The folder is given as "out" without a slash; joined as it stands, it would give "outx.jww".
    Run(BatchSaveV420, 0, P("out"));
    EXPECT_EQ(Status(), "V420○：1："_sjis + P("out/x.jww"));
}

TEST_F(Form6Test, TheOutputFolderAndPlaceComeBackAtClose) {
    form->FolderChooser = [this](const TFileChoice& choice) {
        // The chooser picks folders through a file choice, with a full-width space standing in for
        // the file name. The form must cut that name off again, which the check of the stored
        // folder proves.
        EXPECT_EQ(choice.FileName, "　"_sjis);
        return std::vector<std::string>{P("out/") + "　"_sjis};
    };
    form->FormShow();
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("連続処理：V420形式で保存"));
    // No format is preselected, so a start without choosing one meets the missing option message.
    EXPECT_EQ(form->ComboBox1->currentIndex(), -1);
    form->Button8Click();
    EXPECT_TRUE(form->RadioButton2->isChecked());
    form->FormClose();
    EXPECT_EQ(form->Fields.BatchOutputFolder, P("out/"));
    EXPECT_TRUE(form->Fields.BatchToOutputFolder);
}

} // namespace
} // namespace karvo
