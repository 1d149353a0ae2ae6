// The report file every information command writes, and the memo window that shows it.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGval.h"
#include "mainwindow/UnitMemo.h"
#include "platform/AtomicFile.h"
#include "platform/Cp932.h"

#include <QAction>

namespace karvo {

using namespace karvo::literals;

// The timer rests while tempo.txt is written and is started again before the result is looked at,
// so a failed write leaves it running too. The memo window is reloaded and shown after a
// successful write only. The result speaks of the file alone: with FmMemo null it is still true.
bool TForm1::WriteReport(const std::vector<std::string>& lines) {
    StopTimer1();
    // Without a work folder there is no report file: nothing is written anywhere else.
    const bool written =
        !ProgramFolder.empty() && WriteFileAtomically(ProgramFolder + "tempo.txt", JoinReportLines(lines));
    StartTimer1();
    if (!written) {
        SetStatusText(1, "保存を行う事が出来ませんでした。保存先の空き容量等を確認して下さい。"_sjis);
        return false;
    }
    if (FmMemo != nullptr) {
        FmMemo->LoadTempoText();
        FmMemo->ShowModeless();
    }
    return true;
}

// Shows the window with the text it already holds; unlike WriteReport it loads nothing first. A
// click while DrawBusy is set does nothing.
void TForm1::MnuViewMemoClick() {
    if (DrawBusy != 0) return;
    CancelRubberBand();
    if (FmMemo != nullptr) FmMemo->ShowModeless();
}

void TForm1::ConnectReports() {
    // Each row ties a menu action to a member command. The loop below both connects and enables
    // it, so a new command needs a row here and nothing else in this method.
    const std::pair<QAction*, void (TForm1::*)()> commands[] = {
        {MnuViewZdata, &TForm1::MnuViewZdataClick},
        {MnuViewLGdata, &TForm1::MnuViewLGdataClick},
        {MnuViewLdata, &TForm1::MnuViewLdataClick},
        {MnuViewCdata, &TForm1::MnuViewCdataClick},
        {MnuViewTdata, &TForm1::MnuViewTdataClick},
        {MnuViewMdata, &TForm1::MnuViewMdataClick},
        {MnuViewTotalMoji, &TForm1::MnuViewTotalMojiClick},
        {MnuViewTotalMojiSunpo, &TForm1::MnuViewTotalMojiSunpoClick},
        {MnuViewTotalBlock, &TForm1::MnuViewTotalBlockClick},
        {MnuViewElement, &TForm1::MnuViewElementClick},
        {MnuViewPosOrgIni, &TForm1::MnuViewPosOrgIniClick},
        {MnuViewPosOrg, &TForm1::MnuViewPosOrgClick},
        {MnuViewPos, &TForm1::MnuViewPosClick},
        {MnuViewDist, &TForm1::MnuViewDistClick},
        {MnuViewMemo, &TForm1::MnuViewMemoClick},
    };
    for (const auto& [action, command] : commands) {
        ConnectCommand(action, command);
        SetCommandState(action, true);
    }
}

} // namespace karvo
