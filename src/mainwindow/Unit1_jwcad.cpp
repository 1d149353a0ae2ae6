// View > "JWW起動＆表示": starts the configured Jw_cad program, handing it the open drawing when
// that is a JWC or JWW file. The program runs on by itself; nothing talks to it afterwards.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGval.h"
#include "platform/Cp932.h"
#include "platform/DetachedProcess.h"

namespace karvo {

using namespace karvo::literals;

void TForm1::MnuViewJWWClick() {
    if (DrawBusy != 0) return;
    CancelRubberBand();
    StopTimer1();
    std::vector<std::string> arguments;
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    if (kind == TDrawingKind::Jwc || kind == TDrawingKind::Jww) arguments.push_back(CurrentFile);
    // The drawing path is one argument as it stands: no quoting, no shell that could split it.
    // Nothing here waits until the program is ready: a start that succeeded is done.
    if (!StartDetachedProgram(Settings.JwCadProgram, arguments, SettingFolderPart(Settings.JwCadProgram)))
        SetStatusText(1, "Jw_cadを起動出来ませんでした。"_sjis);
    RestartTimer1();
}

} // namespace karvo
