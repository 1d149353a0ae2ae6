// The conversions of the open JWC drawing or JWK symbol into a file of another kind. Each worker
// fills a document that is not the open one, writes it at version 420 and empties it again, so the
// open drawing and the screen stay as they were; batch processing calls the same workers.
#include "mainwindow/Unit1.h"

#include "foundation/BackupName.h"
#include "foundation/UnitGraAtt.h"
#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "legacy/jwcunit.h"
#include "legacy/jwkunit.h"
#include "legacy/jwtrans.h"
#include "platform/Cp932.h"
#include "platform/MessagePump.h"

namespace karvo {

using namespace karvo::literals;

void TForm1::MnuFileJWCtoJWWClick() {
    if (DrawBusy != 0) return;
    CancelRubberBand();
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    if (CurrentFile.empty() || (kind != TDrawingKind::Jwc && kind != TDrawingKind::Jwk)) {
        SetStatusText(1, "JWC/JWK形式ファイルを開いている場合にのみ利用可能です。"_sjis);
        return;
    }
    const bool symbol = kind == TDrawingKind::Jwk;
    const std::optional<std::string> chosen =
        symbol ? ChooseSaveTarget("JWS File(*.jws)|*.jws", "jws", FileNameWithoutExtension(CurrentFile))
               : ChooseSaveTarget("JWW File(*.jww)|*.jww", "jww", FileNameWithoutExtension(CurrentFile));
    if (!chosen) {
        ProcessPendingMessages();
        RestartTimer1();
        return;
    }
    const std::string& path = *chosen;
    ProcessPendingMessages();
    SetStatusText(1, {});
    // The open file itself would go to its backup and a drawing of another kind take its name.
    const std::string notSaved = "ファイル保存しませんでした。"_sjis;
    if (!CheckNotOpenFile(path, notSaved) || !CheckOverwrite(path, notSaved)) return;
    const BackupOnCommit backup = KeepBackupWhenReplacing(path);
    if (symbol)
        RunWriterWithStatus("JWK→JWSファイル変換"_sjis, &TForm1::SaveJwkAsJws, path);
    else
        RunWriterWithStatus("JWC→JWWファイル変換"_sjis, &TForm1::SaveJwcAsJww, path);
    RestartTimer1();
}

void TForm1::HandRoundingSettingsToConverter() {
    Converter->SetRoundDigits(Settings.RoundDigits);
    Converter->SetTruncate(Settings.RoundTruncate);
    Converter->SetKeepTiny(Settings.KeepZeroLength);
    Converter->SetSnapTolerance(Settings.SnapTolerance);
}

// A conversion that failed writes nothing; the target is emptied all the same.
bool TForm1::SaveJwcAsJww(const std::string& path) {
    if (!Converter || !JwcDoc || !JwwDoc) return false;
    Converter->ColorSet = GraAttribute ? GraAttribute->GetBackMode() : 0;
    HandRoundingSettingsToConverter();
    Converter->JwcDoc = JwcDoc.get();
    Converter->JwwDoc = JwwDoc.get();
    const bool written = Converter->ConvertJwcToJww() && JwwDoc->SaveToFile(path, JwwDoc->Header.Version);
    ClearJwwDocument();
    return written;
}

bool TForm1::SaveJwkAsJws(const std::string& path) {
    if (!Converter || !JwkDoc || !JwsDoc) return false;
    HandRoundingSettingsToConverter();
    Converter->JwkDoc = JwkDoc.get();
    Converter->JwsDoc = JwsDoc.get();
    const bool written = Converter->ConvertJwkToJws() && JwsDoc->SaveToFile(path, JwsDoc->Version);
    JwsDoc->ClearAll();
    return written;
}

bool TForm1::SaveJwcAsJws(const std::string& path) {
    if (!Converter || !JwcDoc || !JwsDoc) return false;
    Converter->ColorSet = GraAttribute ? GraAttribute->GetBackMode() : 0;
    HandRoundingSettingsToConverter();
    Converter->JwcDoc = JwcDoc.get();
    Converter->JwsDoc = JwsDoc.get();
    const bool written = Converter->ConvertJwcToJws() && JwsDoc->SaveToFile(path, JwsDoc->Version);
    JwsDoc->ClearAll();
    return written;
}

} // namespace karvo
