// The batch file list and its editor: choosing files into the current row, the row buttons at the
// ends and at the row limit, and ".flist" files saved and loaded whole or not at all.
#include "dialogs/BatchListEditor.h"

#include "platform/Cp932.h"
#include "platform/Messages.h"
#include "support/FileSizeLimit.h"
#include "support/MainWindowFixture.h"
#include "support/ScratchFolder.h"

#include <QTableView>

#include <gtest/gtest.h>

#include <filesystem>

namespace karvo {
namespace {

using namespace literals;

// Tests the list of batch files on its own and then the editor on top of it. The list tests
// compare the rows and the current row after a single operation. The editor tests call the button
// handlers directly; the fixture stands in for the file chooser, the message box and the status
// line, so a test sets the chosen paths and the answer first, calls a handler, and then reads the
// list, the files on disk and the recorded questions or status texts.
std::vector<std::string> Rows(const TBatchFileList& list) {
    return list.Paths();
}

// The current row is set last, because it has to refer to a row of the new list.
TBatchFileList ListOf(std::vector<std::string> paths, int32_t current) {
    TBatchFileList list;
    list.Replace(std::move(paths));
    list.SetCurrent(current);
    return list;
}

TEST(BatchFileList, ChosenFilesReplaceTheCurrentRowAndFollowIt) {
    TBatchFileList list = ListOf({"A", "B", "C", "D", "E"}, 1);
    // Row 1, "B", takes the first file and the others are inserted after it: 5 rows less 1 plus 3
    // make 7.
    list.PlaceChosen({"X", "Y", "Z"});
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"A", "X", "Y", "Z", "C", "D", "E"}));
    // On the last row a single file replaces the path and adds no row.
    list.SetCurrent(6);
    list.PlaceChosen({"W"});
    EXPECT_EQ(list.Path(6), "W");
    EXPECT_EQ(list.RowCount(), 7);
}

TEST(BatchFileList, AtTheRowLimitAddAndInsertDoNothingAndOnlyTheCurrentRowTakesAFile) {
    // The list is full from the start. Row 10 lies in the middle, so an inserted row or a file
    // spilling over would show in row 11.
    TBatchFileList list = ListOf(std::vector<std::string>(MaxListRows, "p"), 10);
    list.AddRow();
    list.InsertRow();
    EXPECT_EQ(list.RowCount(), MaxListRows);
    EXPECT_EQ(list.Path(10), "p");
    // With no room for further rows the first file still replaces the current one, and the other
    // four are dropped without overwriting the rows below.
    list.PlaceChosen({"1", "2", "3", "4", "5"});
    EXPECT_EQ(list.RowCount(), MaxListRows);
    EXPECT_EQ(list.Path(10), "1");
    EXPECT_EQ(list.Path(11), "p");
}

TEST(BatchFileList, RowButtonsAtTheEnds) {
    struct Case {
        const char* what;
        std::function<void(TBatchFileList&)> act;
        int32_t current;
        std::vector<std::string> rows;
        int32_t currentAfter;
    };
    // The current row follows a moved row. An inserted row becomes the current one at the same
    // index, an added row goes to the end and becomes current even from row 0, and deleting the
    // last row steps back to the one before it.
    const Case cases[] = {
        {"up on the first row", [](TBatchFileList& l) { l.MoveUp(); }, 0, {"A", "B", "C"}, 0},
        {"down on the last row", [](TBatchFileList& l) { l.MoveDown(); }, 2, {"A", "B", "C"}, 2},
        {"up", [](TBatchFileList& l) { l.MoveUp(); }, 2, {"A", "C", "B"}, 1},
        {"down", [](TBatchFileList& l) { l.MoveDown(); }, 0, {"B", "A", "C"}, 1},
        {"insert at the first row", [](TBatchFileList& l) { l.InsertRow(); }, 0, {"", "A", "B", "C"}, 0},
        {"add", [](TBatchFileList& l) { l.AddRow(); }, 0, {"A", "B", "C", ""}, 3},
        {"delete the last row", [](TBatchFileList& l) { l.DeleteRow(); }, 2, {"A", "B"}, 1},
        {"delete the first row", [](TBatchFileList& l) { l.DeleteRow(); }, 0, {"B", "C"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TBatchFileList list = ListOf({"A", "B", "C"}, c.current);
        c.act(list);
        EXPECT_EQ(Rows(list), c.rows);
        EXPECT_EQ(list.Current(), c.currentAfter);
    }
    // Deleting the only row leaves one empty row, so there is still a current row to choose a file
    // into.
    TBatchFileList one = ListOf({"A"}, 0);
    one.DeleteRow();
    EXPECT_EQ(Rows(one), std::vector<std::string>{""});
}

TEST(BatchFileList, ListTextsAreReadWholeOrNotAtAll) {
    const std::string header = FileListHeader();
    struct Case {
        const char* what;
        std::string text;
        bool read;
        std::vector<std::string> rows;
    };
    // The count line decides the number of rows. Missing lines are filled with empty rows, 3 with
    // one path giving two empty ones, and surplus lines are ignored. A count of 0 or less gives
    // one empty row, the same state as a cleared list.
    const Case cases[] = {
        {"CR LF", header + "\r\n2\r\n/a.jww\r\n/b.jww\r\n", true, {"/a.jww", "/b.jww"}},
        {"LF alone", header + "\n2\n/a.jww\n/b.jww\n", true, {"/a.jww", "/b.jww"}},
        {"a count beyond the lines", header + "\r\n3\r\n/a.jww\r\n", true, {"/a.jww", "", ""}},
        {"lines beyond the count", header + "\r\n1\r\n/a.jww\r\n/b.jww\r\n", true, {"/a.jww"}},
        {"a count of 0", header + "\r\n0\r\n/a.jww\r\n", true, {""}},
        {"a negative count", header + "\r\n-4\r\n", true, {""}},
        {"a wrong header", "[list]\r\n1\r\n/a.jww\r\n", false, {}},
        {"an empty file", "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows;
        EXPECT_EQ(TBatchFileList::ParseFileText(c.text, rows), c.read);
        // For refused texts only the return value is checked; the contents of rows are left open.
        if (c.read) {
            EXPECT_EQ(rows, c.rows);
        }
    }
}

class BatchListEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs the application object before the first widget is made.
        test::EnsureWidgetApp();
        // The sink is global and replaces the message box. It records the question and returns the
        // answer the test has set, so nothing waits for a user.
        SetMessageSink([this](TMessageKind, const std::string& text) {
            questions.push_back(text);
            return answer;
        });
        editor = std::make_unique<TBatchListEditor>(nullptr);
        editor->FileChooser = [this](const TFileChoice& choice) {
            choices.push_back(choice);
            return chosen;
        };
        editor->ShowStatus = [this](const std::string& text) { statuses.push_back(text); };
    }
    // The editor goes first, while the sink it may call is still in place. The sink holds a
    // pointer to this fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override {
        editor.reset();
        SetMessageSink({});
    }
    // Writes a real file, because the editor drops chosen paths that do not exist.
    std::string File(const std::string& name) {
        test::WriteBytes(folder / name, "x");
        return folder / name;
    }

    test::ScratchFolder folder;
    std::unique_ptr<TBatchListEditor> editor;
    std::vector<std::string> chosen;
    std::vector<TFileChoice> choices;
    std::vector<std::string> questions;
    std::vector<std::string> statuses;
    // Handlers that ask go ahead unless the test sets No first.
    TMessageAnswer answer = TMessageAnswer::Yes;
};

TEST_F(BatchListEditorTest, ChosenFilesThatDoNotExistAreLeftOutAndTheFolderIsRemembered) {
    // The missing file stands between two real ones, so the result also shows that the order is
    // kept and no empty row is left in its place.
    chosen = {File("x.jww"), folder / "gone.jww", File("y.jww")};
    editor->BatchInputFolder = "/start/";
    editor->StringGrid1DblClick();
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_TRUE(choices[0].Multiple);
    EXPECT_EQ(choices[0].Folder, "/start/");
    EXPECT_EQ(Rows(editor->List()), (std::vector<std::string>{folder / "x.jww", folder / "y.jww"}));
    EXPECT_EQ(editor->BatchInputFolder, folder.Path());
    // Column 0 shows the row number counted from 1, so model row 1 reads 2.
    EXPECT_EQ(editor->StringGrid1->model()->index(1, 0).data().toInt(), 2);
}

TEST_F(BatchListEditorTest, DeletingARowWithAFileAsksFirst) {
    editor->List().Replace({"/a.jww", ""});
    // The list was changed behind the editor's back, so the table has to be brought up to date
    // before a button works on it.
    editor->Refresh();
    answer = TMessageAnswer::No;
    editor->Button3Click();
    EXPECT_EQ(editor->List().RowCount(), 2);
    ASSERT_EQ(questions, std::vector<std::string>{"この項目を削除してもよろしいですか？"_sjis});
    editor->SelectRow(1);
    editor->Button3Click(); // no file: no question
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(Rows(editor->List()), std::vector<std::string>{"/a.jww"});
    // Clears the whole list, and does so only after a Yes: the first call leaves the path in
    // place, the second leaves a single empty row.
    editor->Button10Click();
    EXPECT_EQ(Rows(editor->List()), std::vector<std::string>{"/a.jww"});
    answer = TMessageAnswer::Yes;
    editor->Button10Click();
    EXPECT_EQ(Rows(editor->List()), std::vector<std::string>{""});
}

TEST_F(BatchListEditorTest, ASavedListOfOneEmptyRowIsTheHeaderACountAndAnEmptyLine) {
    // The name has no extension, so the save adds ".flist".
    chosen = {folder / "list"};
    editor->Button11Click();
    EXPECT_EQ(test::ReadBytes(folder / "list.flist"), FileListHeader() + "\r\n1\r\n\r\n");
    EXPECT_EQ(editor->BatchListFolder, folder.Path());
    // Fills the list with other rows, so that the single empty row after loading can only come
    // from the file.
    editor->List().Replace({"/a.jww", "/b.jww"});
    chosen = {folder / "list.flist"};
    editor->Button12Click();
    EXPECT_EQ(Rows(editor->List()), std::vector<std::string>{""});
    EXPECT_TRUE(statuses.empty());
}

TEST_F(BatchListEditorTest, OnlyTheListExtensionIsTakenInAnyCase) {
    test::WriteBytes(folder / "list.FLIST", FileListHeader() + "\r\n1\r\n/a.jww\r\n");
    test::WriteBytes(folder / "list.txt", FileListHeader() + "\r\n1\r\n/b.jww\r\n");
    // The contents are a correct list, so it is the extension alone that keeps the file from being
    // loaded.
    chosen = {folder / "list.txt"};
    editor->Button12Click();
    EXPECT_EQ(Rows(editor->List()), std::vector<std::string>{""});
    chosen = {folder / "list.FLIST"};
    editor->Button12Click();
    EXPECT_EQ(Rows(editor->List()), std::vector<std::string>{"/a.jww"});
    // A foreign extension is neither replaced nor extended on saving: no file is written.
    chosen = {folder / "other.txt"};
    editor->Button11Click();
    EXPECT_FALSE(std::filesystem::exists(folder / "other.txt"));
}

TEST_F(BatchListEditorTest, ALoadThatCannotReadTheFileSaysSoAndKeepsTheTable) {
    editor->List().Replace({"/a.jww", "/b.jww"});
    // A folder with the right extension exists and passes the check of the name, but cannot be
    // read as a file. That reaches the read error without relying on file permissions.
    std::filesystem::create_directory(folder / "a.flist");
    chosen = {folder / "a.flist"};
    editor->Button12Click();
    EXPECT_EQ(Rows(editor->List()), (std::vector<std::string>{"/a.jww", "/b.jww"}));
    EXPECT_EQ(statuses, std::vector<std::string>{"ファイル一覧項目を読み込めませんでした。"_sjis});
}

TEST_F(BatchListEditorTest, ASaveThatFailsSaysSoAndKeepsTheOldList) {
    const std::string old = FileListHeader() + "\r\n1\r\n/old.jww\r\n";
    test::WriteBytes(folder / "keep.flist", old);
    // Two hundred paths of 100 characters make at least 20000 bytes, far above the limit set
    // below, so the write must fail partway.
    editor->List().Replace(std::vector<std::string>(200, std::string(100, 'p')));
    chosen = {folder / "keep.flist"};
    {
        // The limit ends with this block, before the file is read back and compared.
        test::FileSizeLimit limit(1000);
        editor->Button11Click();
    }
    // The old list must survive byte for byte, so a partly written new list may not take its
    // place.
    EXPECT_EQ(test::ReadBytes(folder / "keep.flist"), old);
    EXPECT_EQ(statuses, std::vector<std::string>{"ファイル一覧項目を保存出来ませんでした。"_sjis});
}

} // namespace
} // namespace karvo
