// The save dialog and the checks on the path chosen in it, through the same-format save of a JWW
// drawing: the open file, the work folder, the extension, and the overwrite question with its
// backup.
#include "mainwindow/Unit1.h"

#include "foundation/BackupName.h"
#include "jww/jwwunit.h"
#include "platform/Cp932.h"
#include "platform/FileTime.h"
#include "platform/Files.h"
#include "support/CaseName.h"
#include "support/JwwQueryFixture.h"
#include "support/SaveCommandFixture.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <filesystem>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

constexpr int64_t kOldTime = 1600000000LL * 1000000000LL;

// Ten lines: enough bytes that a small file-size limit cuts the write.
std::string PlanBytes() {
    JwwBodyBuilder body(600);
    body.Count(10);
    for (int i = 0; i < 10; ++i)
        body.Line(BaseOn(0, 0), 0, i, 100, i);
    body.Count(0);
    return FixtureHeaderBytes(HeaderOf(600)) + body.Data();
}

class SaveTargetTest : public SaveCommandTest {
protected:
    // Opens plan.jww of the drawings folder.
    TForm1& OpenPlan() {
        plan_ = DrawingPath("plan.jww");
        WriteTestFile(plan_, PlanBytes());
        return StartAndOpen(plan_);
    }
    std::string plan_;
};

TEST_F(SaveTargetTest, TheDialogProposesAnUnderscoreBeforeTheNameInTheDrawingsFolder) {
    TForm1& w = OpenPlan();
    w.MnuFileSaveSameClick();
    ASSERT_EQ(setups_.size(), 1u);
    EXPECT_EQ(setups_[0].FileName, "_plan.jww");
    EXPECT_EQ(setups_[0].InitialFolder, FolderOfPath(plan_));
    EXPECT_EQ(setups_[0].Filter, "JWW File(*.jww)|*.jww");
    EXPECT_EQ(setups_[0].DefaultExt, "jww");
    EXPECT_EQ(setups_[0].FilterIndex, 1);
    // Cancelled: nothing said, the watch running again.
    EXPECT_EQ(w.StatusText(1), "");
    EXPECT_TRUE(w.Timer1Running());
    EXPECT_TRUE(messages_.empty());
}

// Where the chosen path is, relative to the drawings folder ("~/" the work folder), what lies there
// first, and what the save must leave.
struct CheckCase {
    std::string name;
    std::string target;
    bool targetExists;     // holds "old" first
    bool backupExists;     // the target's "._JWW" name holds "older" first
    TMessageAnswer answer; // to the overwrite question
    TMessageKind box;      // the one box expected (Notice: none)
    std::string boxText;
    std::string status;
    bool written;            // the target holds the drawing afterwards; otherwise as it was
    std::string backupAfter; // the backup's bytes afterwards ("": none)
};

const std::string kNotSaved = "「同一形式で保存」は行いませんでした。"_sjis;
const std::string kSaved = "「同一形式で保存」を行いました。｜JWW形式ファイル"_sjis;
const std::string kOverwrite = "既に同じ名前のファイルが存在します。上書きしてもよろしいですか？"_sjis;

const CheckCase kCheckCases[] = {
    {"OpenFileItself", "plan.jww", false, false, TMessageAnswer::Yes, TMessageKind::ErrorOk,
     "開いたファイル名と同一名で保存を行う事は出来ません。"_sjis, kNotSaved, false, ""},
    {"OtherLetterCaseIsAnotherFile", "Plan.jww", false, false, TMessageAnswer::Yes, TMessageKind::Notice, "",
     kSaved, true, ""},
    {"WorkFolder", "~/x.jww", true, false, TMessageAnswer::Yes, TMessageKind::ConfirmOk,
     "本ソフトウェアのあるフォルダは指定出来ません。"_sjis, kNotSaved, false, ""},
    {"BelowTheWorkFolder", "~/TEMP/x.jww", true, false, TMessageAnswer::Yes, TMessageKind::ConfirmOk,
     "本ソフトウェアのあるフォルダは指定出来ません。"_sjis, kNotSaved, false, ""},
    {"OtherExtension", "plan.jws", true, false, TMessageAnswer::Yes, TMessageKind::Notice, "",
     "指定した拡張子が同一形式となっていません。"_sjis, false, ""},
    {"OverwriteAnsweredNo", "other.jww", true, false, TMessageAnswer::No, TMessageKind::YesNo, kOverwrite,
     kNotSaved, false, ""},
    {"OverwriteAnsweredYes", "other.jww", true, false, TMessageAnswer::Yes, TMessageKind::YesNo, kOverwrite,
     kSaved, true, "old"},
    {"BackupNameTaken", "other.jww", true, true, TMessageAnswer::Yes, TMessageKind::YesNo, kOverwrite, kSaved,
     true, "older"},
};

class SaveTargetChecks : public SaveTargetTest, public testing::WithParamInterface<CheckCase> {};

TEST_P(SaveTargetChecks, RefuseAskAndBackUpAsTheyShould) {
    const CheckCase& c = GetParam();
    TForm1& w = OpenPlan();
    std::filesystem::create_directories(Home() + "TEMP");
    const std::string target =
        c.target.starts_with("~/") ? Home() + c.target.substr(2) : DrawingPath(c.target);
    const std::string backup = PlainBackupPathFor(target);
    if (c.targetExists) {
        WriteTestFile(target, "old");
        ASSERT_TRUE(SetFileAge(target, kOldTime));
    }
    if (c.backupExists) WriteTestFile(backup, "older");
    const std::string before = FileExists(target) ? ReadTestFile(target) : "";
    answers_ = {target};
    answer_ = c.answer;

    w.MnuFileSaveSameClick();

    if (c.box == TMessageKind::Notice) {
        EXPECT_TRUE(messages_.empty());
    } else {
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0].first, c.box);
        EXPECT_EQ(messages_[0].second, c.boxText);
    }
    EXPECT_EQ(w.StatusText(1), c.status);
    EXPECT_TRUE(w.Timer1Running());
    if (c.written) {
        TJwwData saved;
        EXPECT_TRUE(saved.LoadFromFile(target));
        EXPECT_EQ(saved.LineCount, 10);
    } else {
        EXPECT_EQ(ReadTestFile(target), before);
        if (c.targetExists) {
            EXPECT_EQ(FileAge(target), kOldTime);
        }
    }
    EXPECT_EQ(FileExists(backup) ? ReadTestFile(backup) : "", c.backupAfter);
    EXPECT_EQ(ReadTestFile(plan_), PlanBytes()); // the open drawing's file is never touched
}

INSTANTIATE_TEST_SUITE_P(Table, SaveTargetChecks, testing::ValuesIn(kCheckCases),
                         [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST_F(SaveTargetTest, TheRealDialogAsksNoOverwriteQuestionOfItsOwn) {
    TForm1& w = OpenPlan();
    w.SaveDialogAnswer = nullptr;
    const std::string target = DrawingPath("copy.jww");
    WriteTestFile(target, "old");
    answer_ = TMessageAnswer::Yes;
    QStringList filters;
    QString proposed;
    bool nonNative = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        nonNative = dialog->testOption(QFileDialog::DontUseNativeDialog);
        filters = dialog->nameFilters();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        proposed = name->text();
        name->setText(QStringLiteral("copy")); // the default extension makes it copy.jww
        QTest::keyClick(name, Qt::Key_Return);
    });
    w.MnuFileSaveSameClick();
    EXPECT_TRUE(nonNative);
    EXPECT_EQ(filters, QStringList{QStringLiteral("JWW File(*.jww) (*.jww)")});
    EXPECT_EQ(proposed, QStringLiteral("_plan.jww"));
    // Only the program's own question was asked, and the file was replaced after it.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].second, kOverwrite);
    EXPECT_EQ(ReadTestFile(DrawingPath("copy._JWW")), "old");
    EXPECT_EQ(w.StatusText(1), kSaved);
}

} // namespace
