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

} // namespace karvo
