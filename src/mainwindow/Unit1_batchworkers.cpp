// The batch workers this main window does not have yet. Each says in status panel 1 that the
// operation is not available and reports failure, so the batch run shows its "×" line and never a
// success for a file it did not write.
#include "mainwindow/Unit1.h"

#include "platform/Cp932.h"

namespace karvo {

using namespace literals;

bool TForm1::ReportNotAvailable(const std::string& operation) {
    SetStatusText(1, "「"_sjis + operation + "」は、このバージョンでは使用できません。"_sjis);
    return false;
}

bool TForm1::SaveAsV420(const std::string&) {
    return ReportNotAvailable("V420形式で保存"_sjis);
}

bool TForm1::SaveZahyoCsv(const std::string&) {
    return ReportNotAvailable("座標ファイルとして保存"_sjis);
}

bool TForm1::SaveZahyoTxt(const std::string&) {
    return ReportNotAvailable("座標ファイルとして保存"_sjis);
}

bool TForm1::SaveWithRelativeImagePaths(const std::string&) {
    return ReportNotAvailable("画像を相対パスにして保存"_sjis);
}

bool TForm1::SaveJwwAsJws(const std::string&) {
    return ReportNotAvailable("JWW→JWS変換"_sjis);
}

} // namespace karvo
