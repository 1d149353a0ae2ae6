// The File menu's saves of the open drawing: in its own format, as version 420, and as a JWW
// drawing whose placed images lie beside it under relative names.
#include "mainwindow/Unit1.h"

#include "clipfile/jclfunit.h"
#include "foundation/BackupName.h"
#include "foundation/UnitGval.h"
#include "foundation/jwwtype.h"
#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "legacy/jwcunit.h"
#include "legacy/jwkunit.h"
#include "platform/Cp932.h"
#include "platform/MessagePump.h"

namespace karvo {

using namespace karvo::literals;

// The save dialog's filter and default extension of each kind, and what a save in the same format
// says of it.
struct TSaveKindTexts {
    const char* Filter;
    const char* DefaultExt;
    // Already converted by _sjis, as the status bar calls here expect, while the two fields above
    // are plain ASCII literals.
    std::string SavedSame;
};

namespace {

// The tables are built at the first call and live until the program ends, so the pointer may be
// kept. Any kind without a table gives null, which the caller must either test or rule out
// beforehand.
const TSaveKindTexts* SaveKindTextsOf(TDrawingKind kind) {
    static const TSaveKindTexts jwc{"JWC File(*.jwc)|*.jwc", "jwc",
                                    "「同一形式で保存」を行いました。｜JWC形式ファイル"_sjis};
    static const TSaveKindTexts jwk{"JWK File(*.jwk)|*.jwk", "jwk",
                                    "「同一形式で保存」を行いました。｜JWK形式ファイル"_sjis};
    static const TSaveKindTexts jww{"JWW File(*.jww)|*.jww", "jww",
                                    "「同一形式で保存」を行いました。｜JWW形式ファイル"_sjis};
    static const TSaveKindTexts jws{"JWS File(*.jws)|*.jws", "jws",
                                    "「同一形式で保存」を行いました。｜JWS形式ファイル"_sjis};
    static const TSaveKindTexts clip{"JWW Clipboard File(*.1)|*.1", "1",
                                     "「同一形式で保存」を行いました。｜JWWクリップボードファイル"_sjis};
    switch (kind) {
    case TDrawingKind::Jwc:
        return &jwc;
    case TDrawingKind::Jwk:
        return &jwk;
    case TDrawingKind::Jww:
        return &jww;
    case TDrawingKind::Jws:
        return &jws;
    case TDrawingKind::Clip:
        return &clip;
    default:
        return nullptr;
    }
}

const std::string& SaveFailedText() {
    static const std::string text =
        "保存を行う事が出来ませんでした。保存先の空き容量等を確認して下さい。"_sjis;
    return text;
}

} // namespace

// Steps 4 to 6 of the frame for a save in the open file's own kind, with the checks C1 to C5:
// the path to write, or nothing when the save stops (the watch then runs again).
std::optional<std::string> TForm1::ChooseSameKindTarget(const TSaveKindTexts& texts,
                                                        const std::string& notSaved) {
    // The "_" makes the proposal differ from the open file, which CheckNotOpenFile would refuse:
    // for "plan.jww" the dialog offers "_plan.jww".
    std::optional<std::string> chosen =
        ChooseSaveTarget(texts.Filter, texts.DefaultExt, "_" + StoredFileName(CurrentFile));
    if (!chosen) {
        ProcessPendingMessages();
        RestartTimer1();
        return std::nullopt;
    }
    const std::string& path = *chosen;
    ProcessPendingMessages();
    // The old message goes before the checks, because a check that stops the save puts its own
    // text there.
    SetStatusText(1, {});
    // These checks restart the timer themselves through CancelSave, so this return does not. The
    // extension test below has no such helper and must do it.
    if (!CheckNotOpenFile(path, notSaved) || !CheckNotInWorkFolder(path, notSaved)) return std::nullopt;
    // The caller picks the writer by the open file's kind, so another extension would put that
    // format under a wrong name. Case does not matter: "A.JWW" passes for "plan.jww", "a.jws" does
    // not.
    if (UpperCaseExtension(path) != UpperCaseExtension(CurrentFile)) {
        SetStatusText(1, "指定した拡張子が同一形式となっていません。"_sjis);
        RestartTimer1();
        return std::nullopt;
    }
    // Asked last, so that nobody agrees to replace a file that another check would then refuse.
    if (!CheckOverwrite(path, notSaved)) return std::nullopt;
    return chosen;
}

std::optional<std::string> TForm1::ChooseSaveTarget(const std::string& filter, const std::string& defaultExt,
                                                    const std::string& fileName) {
    // The timer is still stopped when this returns, with or without a path. The caller has to see
    // to it that it runs again on each way out.
    StopTimer1();
    TSaveDialogSetup setup;
    setup.Filter = filter;
    setup.DefaultExt = defaultExt;
    setup.InitialFolder = FolderOfPath(CurrentFile);
    setup.FileName = fileName;
    setup.FilterIndex = 1;
    return ExecuteSaveDialog(setup);
}

void TForm1::MnuFileSaveSameClick() {
    if (!BeginDrawingCommand()) return;
    // The kind comes from the open file, not from the chosen path; ChooseSameKindTarget has made
    // sure that both have the same extension.
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    const TSaveKindTexts* texts = SaveKindTextsOf(kind);
    if (texts == nullptr) return; // QDX is saved by its own commands
    const std::optional<std::string> chosen =
        ChooseSameKindTarget(*texts, "「同一形式で保存」は行いませんでした。"_sjis);
    if (!chosen) return;
    const std::string& path = *chosen;
    // Held in a named variable so that it lives through the write below; an unnamed result would
    // be destroyed at the end of this statement.
    const BackupOnCommit backup = KeepBackupWhenReplacing(path);
    bool saved = false;
    switch (kind) {
    case TDrawingKind::Jwc:
        saved = JwcDoc->SaveToFile(path);
        break;
    case TDrawingKind::Jwk:
        saved = JwkDoc->SaveToFile(path);
        break;
    case TDrawingKind::Jww:
        // The mode is set on the document right before the write. The version-420 and
        // relative-path saves do the same with 8 and 11, so none of them relies on what an earlier
        // save left there.
        JwwDoc->SetWriteMode(0);
        // The drawing's own version goes back in, so this save does not change it; the same holds
        // for the JWS and clipboard cases.
        saved = JwwDoc->SaveToFile(path, JwwDoc->Header.Version);
        break;
    case TDrawingKind::Jws:
        saved = JwsDoc->SaveToFile(path, JwsDoc->Version);
        break;
    case TDrawingKind::Clip:
        saved = JcfDoc->SaveToFile(path, JcfDoc->Version);
        break;
    default:
        break;
    }
    SetStatusText(1, saved ? texts->SavedSame : SaveFailedText());
    RestartTimer1();
}

void TForm1::MnuFileSaveV420Click() {
    if (!BeginDrawingCommand()) return;
    const std::string extension = UpperCaseExtension(CurrentFile);
    const TDrawingKind kind = DrawingKindOf(extension);
    // The three kinds let through here all have an entry in SaveKindTextsOf, which is why its
    // result is dereferenced below without a test.
    if (kind != TDrawingKind::Jww && kind != TDrawingKind::Jws && kind != TDrawingKind::Clip) return;
    const std::optional<std::string> chosen =
        ChooseSameKindTarget(*SaveKindTextsOf(kind), "「V420形式で保存」は行いませんでした。"_sjis);
    if (!chosen) return;
    const std::string& path = *chosen;
    const BackupOnCommit backup = KeepBackupWhenReplacing(path);
    // FBoundImageCopyFailures is set inside SaveAsV420, so it means something only after this
    // call. A saved drawing with missing images gets a message of its own.
    if (!SaveAsV420(path))
        SetStatusText(1, SaveFailedText());
    else if (FBoundImageCopyFailures > 0)
        SetStatusText(1, "「V420形式で保存」を行いましたが一部の画像が保存出来ませんでした。"_sjis);
    else
        SetStatusText(1, "「V420形式で保存」を行いました。"_sjis);
    RestartTimer1();
}

// Chooses the document by the extension of the target path, which the caller has matched to the
// open file. An extension other than the three returns false with nothing written.
bool TForm1::SaveAsV420(const std::string& path) {
    // Cleared for each save: the JWS and clipboard branches never set it and would otherwise
    // report failures left from an earlier JWW save.
    FBoundImageCopyFailures = 0;
    const std::string extension = UpperCaseExtension(path);
    if (extension == ".JWW") {
        JwwDoc->SetWriteMode(8);
        const bool saved = JwwDoc->SaveToFile(path, 420);
        // The images bound into a drawing of version 700 or later lie beside a version-420 file.
        FBoundImageCopyFailures = CopyBoundImagesTo(FolderOfPath(path));
        return saved;
    }
    if (extension == ".JWS") return JwsDoc->SaveToFile(path, 420);
    if (extension == ".1") return JcfDoc->SaveToFile(path, 420);
    return false;
}

void TForm1::MnuFileSaveRpathClick() {
    if (!BeginDrawingCommand()) return;
    if (DrawingKindOf(UpperCaseExtension(CurrentFile)) != TDrawingKind::Jww) {
        SetStatusText(1, "JWW形式ファイルを開いている場合にのみ利用可能です。"_sjis);
        return;
    }
    // The open file's own name is offered without a "_", as the copy may go to another folder
    // under the same name. In the same folder CheckNotOpenFile refuses it.
    const std::optional<std::string> chosen =
        TakeChosenPath(ChooseSaveTarget("JWW File(*.jww)|*.jww", "jww", StoredFileName(CurrentFile)));
    if (!chosen) return;
    const std::string& path = *chosen;
    if (UpperCaseExtension(path) != ".JWW") {
        RestartTimer1();
        SetStatusText(1, "JWW形式以外の形式では保存出来ません。"_sjis);
        return;
    }
    const std::string notSaved = "「画像を相対パスにして保存」は行いませんでした。"_sjis;
    if (!CheckNotOpenFile(path, notSaved) || !CheckNotInWorkFolder(path, notSaved) ||
        !CheckOverwrite(path, notSaved))
        return;
    const BackupOnCommit backup = KeepBackupWhenReplacing(path);
    // Only the failure is reported here, because SaveWithRelativeImagePaths sets the status text
    // itself after a successful save, including the case where some images were not copied.
    if (!SaveWithRelativeImagePaths(path)) SetStatusText(1, SaveFailedText());
    RestartTimer1();
}

} // namespace karvo
