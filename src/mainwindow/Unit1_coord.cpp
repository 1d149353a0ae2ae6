// The coordinate text file of the open drawing: one line per element, comma-separated with quoted
// texts or TAB-separated, as other programs read it.
#include "mainwindow/Unit1.h"

#include "clipfile/jclfunit.h"
#include "foundation/BackupName.h"
#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "legacy/LegacyDocument.h"
#include "legacy/jwtrans.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/MessagePump.h"
#include "platform/Messages.h"

namespace karvo {

using namespace karvo::literals;

void TForm1::MnuFileSaveZahyoClick() {
    if (!BeginDrawingCommand()) return;
    StopTimer1();
    TSaveDialogSetup setup;
    setup.Filter = "CSV File(*.csv)|*.csv|TXT File(*.txt)|*.txt";
    setup.DefaultExt = "csv";
    // A folder the settings file names in another system's form is not one here: the dialog then
    // opens where it stands.
    setup.InitialFolder = SettingFolderPart(Settings.CoordFileFolder);
    setup.FileName = FileNameWithoutExtension(CurrentFile);
    setup.FilterIndex = 1;
    const std::optional<std::string> chosen = TakeChosenPath(ExecuteSaveDialog(setup));
    if (!chosen) return;
    const std::string& path = *chosen;
    Settings.CoordFileFolder = FolderOfPath(path) + "/";
    const std::string notSaved = "座標ファイル保存しませんでした。"_sjis;
    const std::string extension = UpperCaseExtension(path);
    // Only the two forms are written; any other name is said so before the overwrite question.
    if (extension != ".CSV" && extension != ".TXT") {
        CancelSave(notSaved);
        return;
    }
    if (!CheckOverwrite(path, notSaved)) return;
    if (extension == ".CSV")
        RunWriterWithStatus("CSVファイル保存"_sjis, &TForm1::SaveZahyoCsv, path);
    else
        RunWriterWithStatus("TXTファイル保存"_sjis, &TForm1::SaveZahyoTxt, path);
    RestartTimer1();
}

std::optional<std::string> TForm1::TakeChosenPath(const std::optional<std::string>& chosen) {
    ProcessPendingMessages();
    if (!chosen) {
        RestartTimer1();
        return std::nullopt;
    }
    SetStatusText(1, {});
    return chosen;
}

bool TForm1::SaveZahyoCsv(const std::string& path) {
    return ExportOpenCoordText(0, path);
}

bool TForm1::SaveZahyoTxt(const std::string& path) {
    return ExportOpenCoordText(1, path);
}

bool TForm1::ExportOpenCoordText(int32_t tabs, const std::string& path) {
    switch (DrawingKindOf(UpperCaseExtension(CurrentFile))) {
    case TDrawingKind::Jwc:
    case TDrawingKind::Jwk:
        return LegacyDocumentOf(DrawingKindOf(UpperCaseExtension(CurrentFile)))->ExportCoordText(tabs, path);
    case TDrawingKind::Jww:
    case TDrawingKind::Qdx:
        return JwwDoc->ExportCoordText(tabs, path);
    case TDrawingKind::Jws:
        return JwsDoc->ExportCoordText(tabs, path);
    case TDrawingKind::Clip:
        return JcfDoc->ExportCoordText(tabs, path);
    case TDrawingKind::None:
        break;
    }
    return false;
}

void TForm1::MnuFileJWCtoJWSClick() {
    if (!BeginDrawingCommand()) return;
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    if (kind != TDrawingKind::Jwc && kind != TDrawingKind::Jww && kind != TDrawingKind::Qdx) {
        SetStatusText(1, "JWC/JWW/QDX形式ファイルを開いている場合にのみ利用可能です。"_sjis);
        return;
    }
    const std::optional<std::string> chosen = TakeChosenPath(
        ChooseSaveTarget("JWS File(*.jws)|*.jws", "jws", FileNameWithoutExtension(CurrentFile)));
    if (!chosen) return;
    const std::string& path = *chosen;
    // The open drawing would go to its backup and a symbol take its name, which the file watch
    // would then read back as a damaged drawing.
    const std::string notSaved = "ファイル保存しませんでした。"_sjis;
    if (!CheckNotOpenFile(path, notSaved) || !CheckOverwrite(path, notSaved)) return;
    const BackupOnCommit backup = KeepBackupWhenReplacing(path);
    if (kind == TDrawingKind::Jwc)
        RunWriterWithStatus("JWC→JWSファイル変換"_sjis, &TForm1::SaveJwcAsJws, path);
    else
        RunWriterWithStatus("JWW→JWSファイル変換"_sjis, &TForm1::SaveJwwAsJws, path);
    RestartTimer1();
}

bool TForm1::SaveJwwAsJws(const std::string& path) {
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    // JwsDoc is emptied afterwards: it must not hold the open drawing.
    if ((kind != TDrawingKind::Jww && kind != TDrawingKind::Qdx) || !Converter) return false;
    Converter->JwwDoc = JwwDoc.get();
    Converter->JwsDoc = JwsDoc.get();
    const bool saved = Converter->CopyJwwToJws() && JwsDoc->SaveToFile(path, 420);
    JwsDoc->ClearAll();
    return saved;
}

} // namespace karvo
