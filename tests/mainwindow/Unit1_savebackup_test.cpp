// A save onto an existing file, through every command that keeps the file it replaces: the old file
// moves to its backup name only once the new one is complete. A write that fails (the disk full)
// leaves the old file under its own name with its bytes, and no backup and nothing half-written
// beside it; a backup name already taken keeps the older backup.
#include "mainwindow/Unit1.h"

#include "foundation/BackupName.h"
#include "jww/jwwunit.h"
#include "platform/Cp932.h"
#include "platform/FileTime.h"
#include "platform/Files.h"
#include "support/ClipFixture.h"
#include "support/FileSizeLimit.h"
#include "support/JwcFixture.h"
#include "support/JwsFixture.h"
#include "support/JwwQueryFixture.h"
#include "support/SaveCommandFixture.h"

#include <filesystem>
#include <tuple>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

constexpr int64_t kOldTime = 1600000000LL * 1000000000LL;
// Less than any drawing these commands write, more than the old file.
constexpr rlim_t kFullDisk = 64;

JwwBodyBuilder TenLines() {
    JwwBodyBuilder body(600);
    body.Count(10);
    for (int i = 0; i < 10; ++i)
        body.Line(BaseOn(0, 0), 0, i, 100, i);
    body.Count(0);
    return body;
}

// The open drawing of a kind, by its file name's extension.
std::string SourceBytes(const std::string& name) {
    if (name.ends_with(".jww")) return FixtureHeaderBytes(HeaderOf(600)) + TenLines().Data();
    if (name.ends_with(".jws")) return FixtureJwsHeaderBytes(JwsHeaderOf(600)) + TenLines().Data();
    if (name.ends_with(".1")) return ClipFileBytes(ClipHeadOf(), TenLines().Data());
    return OneLineLegacyBytes(name);
}

const std::string kSaveFailed = "保存を行う事が出来ませんでした。保存先の空き容量等を確認して下さい。"_sjis;

struct SaveCase {
    std::string name;
    std::string source; // in src/; a ".qdx" is the ".jww" drawing saved as QDX
    void (TForm1::*command)();
    std::string target; // in out/
    std::string saved;  // status panel 1 after the save
    std::string failed; // and after a write that failed
};

const SaveCase kSaveCases[] = {
    {"SameFormatJww", "plan.jww", &TForm1::MnuFileSaveSameClick, "keep.jww",
     "「同一形式で保存」を行いました。｜JWW形式ファイル"_sjis, kSaveFailed},
    {"SameFormatJws", "door.jws", &TForm1::MnuFileSaveSameClick, "keep.jws",
     "「同一形式で保存」を行いました。｜JWS形式ファイル"_sjis, kSaveFailed},
    {"SameFormatClip", "clip.1", &TForm1::MnuFileSaveSameClick, "keep.1",
     "「同一形式で保存」を行いました。｜JWWクリップボードファイル"_sjis, kSaveFailed},
    {"SameFormatJwc", "old.jwc", &TForm1::MnuFileSaveSameClick, "keep.jwc",
     "「同一形式で保存」を行いました。｜JWC形式ファイル"_sjis, kSaveFailed},
    {"SameFormatJwk", "part.jwk", &TForm1::MnuFileSaveSameClick, "keep.jwk",
     "「同一形式で保存」を行いました。｜JWK形式ファイル"_sjis, kSaveFailed},
    {"V420Jww", "plan.jww", &TForm1::MnuFileSaveV420Click, "keep.jww",
     "「V420形式で保存」を行いました。"_sjis, kSaveFailed},
    {"V420Clip", "clip.1", &TForm1::MnuFileSaveV420Click, "keep.1", "「V420形式で保存」を行いました。"_sjis,
     kSaveFailed},
    {"RelativePaths", "plan.jww", &TForm1::MnuFileSaveRpathClick, "keep.jww",
     "「画像を相対パスにして保存」を行いました。"_sjis, kSaveFailed},
    {"Qdx", "plan.jww", &TForm1::MnuFileSaveQDXClick, "keep.qdx", "「QDX形式として保存」を行いました。"_sjis,
     kSaveFailed},
    {"QdxToJww", "plan.qdx", &TForm1::MnuFileQDXtoJWWClick, "keep.jww",
     "「QDX形式をJWW形式として保存」を行いました。"_sjis, kSaveFailed},
    {"JwcToJww", "old.jwc", &TForm1::MnuFileJWCtoJWWClick, "keep.jww",
     "JWC→JWWファイル変換を行いました。"_sjis, "JWC→JWWファイル変換出来ませんでした。"_sjis},
    {"JwkToJws", "part.jwk", &TForm1::MnuFileJWCtoJWWClick, "keep.jws",
     "JWK→JWSファイル変換を行いました。"_sjis, "JWK→JWSファイル変換出来ませんでした。"_sjis},
    {"JwcToJws", "old.jwc", &TForm1::MnuFileJWCtoJWSClick, "keep.jws",
     "JWC→JWSファイル変換を行いました。"_sjis, "JWC→JWSファイル変換出来ませんでした。"_sjis},
    {"JwwToJws", "plan.jww", &TForm1::MnuFileJWCtoJWSClick, "keep.jws",
     "JWW→JWSファイル変換を行いました。"_sjis, "JWW→JWSファイル変換出来ませんでした。"_sjis},
};

// What lies at the target's backup name first, and whether the disk is full.
struct Outcome {
    const char* name;
    bool diskFull;
    bool backupTaken;
};

const Outcome kOutcomes[] = {
    {"Saved", false, false},
    {"SavedOverAnOlderBackup", false, true},
    {"DiskFull", true, false},
    {"DiskFullWithAnOlderBackup", true, true},
};

class SaveOverExistingFile : public SaveCommandTest,
                             public testing::WithParamInterface<std::tuple<SaveCase, Outcome>> {
protected:
    // src/<name>, written before the window starts; a QDX file is the JWW drawing saved as QDX.
    std::string WriteSource(const std::string& name) {
        std::filesystem::create_directories(DrawingPath("src"));
        const std::string path = DrawingPath("src/" + name);
        if (!name.ends_with(".qdx")) {
            WriteTestFile(path, SourceBytes(name));
            return path;
        }
        const std::string drawing = DrawingPath("src/drawing.jww");
        WriteTestFile(drawing, SourceBytes(drawing));
        TJwwData doc;
        EXPECT_TRUE(doc.LoadFromFile(drawing));
        EXPECT_TRUE(doc.SaveAsQdx(path, 600, {}, false, 0));
        RemoveFile(drawing);
        return path;
    }
};

TEST_P(SaveOverExistingFile, MovesTheOldFileToItsBackupOnlyOnceTheNewOneIsComplete) {
    const auto& [c, outcome] = GetParam();
    const std::string source = WriteSource(c.source);
    const std::string sourceBytes = ReadTestFile(source);
    std::filesystem::create_directories(DrawingPath("out"));
    const std::string target = DrawingPath("out/" + c.target);
    const std::string backup = PlainBackupPathFor(target);
    WriteTestFile(target, "old");
    ASSERT_TRUE(SetFileAge(target, kOldTime));
    if (outcome.backupTaken) WriteTestFile(backup, "older");
    TForm1& w = StartAndOpen(source);
    answers_ = {target};
    answer_ = TMessageAnswer::Yes;

    if (outcome.diskFull) {
        FileSizeLimit limit(kFullDisk);
        (w.*c.command)();
    } else {
        (w.*c.command)();
    }

    ASSERT_EQ(messages_.size(), 1u); // the overwrite question
    if (outcome.diskFull) {
        EXPECT_EQ(w.StatusText(1), c.failed);
        EXPECT_EQ(ReadTestFile(target), "old");
        EXPECT_EQ(FileAge(target), kOldTime);
    } else {
        EXPECT_EQ(w.StatusText(1), c.saved);
        EXPECT_GT(ReadTestFile(target).size(), kFullDisk);
    }
    const std::string backupAfter = outcome.backupTaken ? "older" : outcome.diskFull ? "" : "old";
    EXPECT_EQ(FileExists(backup) ? ReadTestFile(backup) : "", backupAfter);
    // Nothing else is left in the target's folder, a temporary file least of all.
    std::vector<std::string> names{c.target};
    if (!backupAfter.empty()) names.push_back(PlainBackupPathFor(c.target));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(NamesIn(DrawingPath("out")), names);
    EXPECT_EQ(ReadTestFile(source), sourceBytes);
}

INSTANTIATE_TEST_SUITE_P(Table, SaveOverExistingFile,
                         testing::Combine(testing::ValuesIn(kSaveCases), testing::ValuesIn(kOutcomes)),
                         [](const testing::TestParamInfo<std::tuple<SaveCase, Outcome>>& info) {
                             return std::get<0>(info.param).name + std::get<1>(info.param).name;
                         });

} // namespace
