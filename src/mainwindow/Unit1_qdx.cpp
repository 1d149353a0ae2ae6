// The QDX commands: the open JWW drawing saved as a QDX file with the images it places bound in,
// and an open QDX drawing saved back as JWW with its images beside it, after its password when it
// is locked. A drawing's texts choose the files bound into a file meant to travel: only image files
// are bound.
#include "mainwindow/Unit1.h"

#include "foundation/BackupName.h"
#include "foundation/DrawingPath.h"
#include "foundation/ImgConvert.h"
#include "foundation/UFCopy.h"
#include "foundation/UnitGval.h"
#include "foundation/jwwtype.h"
#include "jww/jwwunit.h"
#include "mainwindow/ImageReferences.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/MessagePump.h"
#include "platform/Messages.h"

#include <algorithm>
#include <cstdio>

namespace karvo {

using namespace karvo::literals;

namespace {

constexpr int32_t kMaxQdxVersion = 600;

// The temporary BMP of image n of a save to a file named B.qdx: B, n in five digits, ".bmp".
std::string TemporaryBmpName(const std::string& qdxPath, size_t n) {
    char digits[24]; // room for any size_t
    std::snprintf(digits, sizeof digits, "%05zu", n);
    return FileNameWithoutExtension(qdxPath) + digits + ".bmp";
}

void Wipe(std::string& secret) {
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

const std::string& SaveFailedText() {
    static const std::string text =
        "保存を行う事が出来ませんでした。保存先の空き容量等を確認して下さい。"_sjis;
    return text;
}

} // namespace

void TForm1::MnuFileSaveQDXClick() {
    if (!BeginDrawingCommand()) return;
    if (DrawingKindOf(UpperCaseExtension(CurrentFile)) != TDrawingKind::Jww) {
        SetStatusText(1, "JWW形式ファイルを開いている場合にのみ利用可能です。"_sjis);
        return;
    }
    const std::string notSaved = "「QDX形式として保存」は行いませんでした。"_sjis;
    const std::optional<std::string> chosen =
        ChooseSaveTarget("QDX File(*.qdx)|*.qdx", "qdx", FileNameWithoutExtension(CurrentFile) + ".qdx");
    if (!chosen) {
        CancelSave(notSaved);
        return;
    }
    const std::string& path = *chosen;
    ProcessPendingMessages();
    SetStatusText(1, {});
    if (UpperCaseExtension(path) != ".QDX") {
        RestartTimer1();
        SetStatusText(1, "QDX形式以外の形式では保存出来ません。"_sjis);
        return;
    }
    if (!CheckNotInWorkFolder(path, notSaved) || !CheckOverwrite(path, notSaved)) return;
    const BackupOnCommit backup = KeepBackupWhenReplacing(path);

    SetStatusText(1, "画像ファイルのチェック中です..."_sjis);
    DeleteTempImageFiles();
    const bool asBmp = Settings.QdxBindBmp == 1;
    // The files to bind, beside the map: the writer reads each from its key (or its BMP), while
    // with BMPs the key is the path as the written texts hold it.
    std::vector<std::string> sources;
    const std::string drawingFolder = FolderOfPath(CurrentFile);
    for (const TImageReference& reference : CollectImageReferences(*JwwDoc)) {
        const std::string source = reference.Bound
                                       ? (IsPlainFileName(reference.Path) ? TempFolder + reference.Path : "")
                                       : ImageSourceOf(reference.Path, drawingFolder, false);
        if (source.empty() || !IsUsableImageFile(source)) continue;
        const std::string key = asBmp ? reference.Path : source;
        const bool known = std::any_of(ImageNameMap.begin(), ImageNameMap.end(),
                                       [&](const TStr2List& entry) { return entry.Key == key; });
        if (known) continue;
        ImageNameMap.push_back({key, " "});
        sources.push_back(source);
    }
    ImageNameCount = static_cast<int32_t>(ImageNameMap.size());

    bool allBound = true;
    std::vector<std::string> created;
    const size_t count = ImageNameMap.size();
    for (size_t n = 0; n < count; ++n) {
        TStr2List& entry = ImageNameMap[n];
        if (!asBmp) {
            entry.Value = StoredFileName(entry.Key);
            continue;
        }
        SetStatusText(1, "一時Bitmapファイル作成中です("_sjis + std::to_string(n + 1) + "/" +
                             std::to_string(count) + "...");
        entry.Value = TemporaryBmpName(path, n);
        const std::string bmp = ProgramFolder + entry.Value;
        // A leftover of a run that ended early would be bound in place of this image.
        if (FileExists(bmp)) RemoveFile(bmp);
        if (ConvertBoundImageToBmp(sources[n], bmp, -1)) {
            created.push_back(bmp);
        } else {
            // Stored as a missing image: empty name, size 0.
            RemoveFile(bmp);
            allBound = false;
        }
    }

    SetStatusText(1, "「QDX形式として保存」を実行中です..."_sjis);
    const int32_t version = std::min(JwwDoc->Header.Version, kMaxQdxVersion);
    const std::string password = Settings.QdxLock == 1 ? Settings.QdxPassword : std::string();
    const bool saved = JwwDoc->SaveAsQdx(path, version, password, asBmp, Settings.QdxLock);
    if (asBmp) {
        SetStatusText(1, "一時Bitmapファイルを削除中です..."_sjis);
        for (const std::string& bmp : created)
            RemoveFile(bmp);
    }
    if (!saved)
        SetStatusText(1, SaveFailedText());
    else if (!allBound)
        SetStatusText(1, "「QDX形式として保存」を行いましたが一部の画像が保存出来ませんでした。"_sjis);
    else
        SetStatusText(1, "「QDX形式として保存」を行いました。"_sjis);
    ImageNameMap.clear();
    ImageNameCount = 0;
    RestartTimer1();
}

void TForm1::MnuFileQDXtoJWWClick() {
    if (!BeginDrawingCommand()) return;
    if (DrawingKindOf(UpperCaseExtension(CurrentFile)) != TDrawingKind::Qdx) {
        SetStatusText(1, "QDX形式ファイルを開いている場合にのみ利用可能です。"_sjis);
        return;
    }
    StopTimer1();
    if (JwwDoc->LockFlag != 0) {
        TForm4Fields fields;
        if (Dialogs.Password) Dialogs.Password(fields);
        ProcessPendingMessages();
        const bool ok = fields.OkPressed;
        const bool matches = fields.EnteredPassword == JwwDoc->LockPassword;
        Wipe(fields.EnteredPassword);
        if (!ok) {
            RestartTimer1();
            SetStatusText(1, "「QDX形式をJWW形式として保存」を行いませんでした。"_sjis);
            return;
        }
        if (!matches) {
            ShowConfirmation("パスワードが違います。"_sjis);
            ProcessPendingMessages();
            RestartTimer1();
            SetStatusText(1, "「QDX形式をJWW形式として保存」出来ませんでした。"_sjis);
            return;
        }
    }
    const std::optional<std::string> chosen =
        ChooseSaveTarget("JWW File(*.jww)|*.jww", "jww", FileNameWithoutExtension(CurrentFile) + ".jww");
    ProcessPendingMessages();
    if (chosen) SaveQdxAsJww(*chosen);
    RestartTimer1();
}

void TForm1::SaveQdxAsJww(const std::string& path) {
    SetStatusText(1, {});
    // Another extension would move the QDX file, the open one included, to its backup and put JWW
    // bytes under its name.
    if (UpperCaseExtension(path) != ".JWW") {
        SetStatusText(1, "JWW形式以外の形式では保存出来ません。"_sjis);
        return;
    }
    const std::string notSaved = "「QDX形式をJWW形式として保存」は行いませんでした。"_sjis;
    if (!CheckNotInWorkFolder(path, notSaved) || !CheckOverwrite(path, notSaved)) return;
    const BackupOnCommit backup = KeepBackupWhenReplacing(path);
    JwwDoc->SetWriteMode(1);
    if (!JwwDoc->SaveToFile(path, JwwDoc->Header.Version)) {
        SetStatusText(1, SaveFailedText());
        return;
    }
    const std::string folder = FolderOfPath(path) + "/";
    bool allCopied = true;
    const size_t count = std::min(ImageNameMap.size(), static_cast<size_t>(std::max(ImageNameCount, 0)));
    for (size_t i = 0; i < count; ++i) {
        const std::string& name = ImageNameMap[i].Key;
        if (!IsPlainFileName(name) || QdxImageFolder.empty() ||
            !CopyBesideDrawing(QdxImageFolder + name, folder + name))
            allCopied = false;
    }
    SetStatusText(
        1, allCopied ? "「QDX形式をJWW形式として保存」を行いました。"_sjis
                     : "「QDX形式をJWW形式として保存」を行いましたが一部の画像が保存出来ませんでした。"_sjis);
}

} // namespace karvo
