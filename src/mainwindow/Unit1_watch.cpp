// The file watch: the timer's first tick opens a drawing named on the command line; later ticks
// reload the open drawing in place when its file has changed on disk, keeping the view.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGval.h"
#include "foundation/jwwtype.h"
#include "jww/jwwunit.h"
#include "platform/Cp932.h"
#include "platform/FileTime.h"
#include "platform/Files.h"

namespace karvo {

using namespace karvo::literals;

void TForm1::Timer1Timer() {
    if (DrawBusy != 0) return;
    // No second tick while this one lets messages in (the read, the status repaints, the pass).
    StopTimer1();
    if (!CurrentFile.empty() && CurrentFileAge > 0) {
        if (FileExists(CurrentFile)) {
            const int64_t age = FileAge(CurrentFile);
            if (age != kFileTimeMissing && CurrentFileAge < age) {
                ReloadInPlace();
                CurrentFileAge = age;
                FileDate = FileTimeToTimePoint(age);
                LoadRefStrList();
                DrawDocument(UpperCaseExtension(CurrentFile));
                ReportReplacedCharacters();
            }
        } else {
            SetStatusText(1, "★指定したファイルが既に存在しませんので注意して下さい。"_sjis);
        }
    } else if (!CurrentFile.empty() && CurrentFileAge == kFileTimeMissing) {
        OpenDrawingFile(CurrentFile);
    }
    SetTimer1Interval(Settings.PollInterval);
    StartTimer1();
}

void TForm1::ReloadInPlace() {
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    SetStatusText(1, "変更がありましたのでファイル「"_sjis + CurrentFile + "」を再度開いています"_sjis);
    // The images of the old version go before the reader forgets them: the new version may drop
    // some, and what is left in this run's folder would pile up until the close.
    if (kind == TDrawingKind::Jww) ClearJwwDocument();
    if (kind == TDrawingKind::Qdx) DeleteTempImageFiles();
    // No signature test and no notice: a file caught half-written shows what was read, and the
    // next change of its time stamp reads it again.
    ReadDrawing(kind, CurrentFile);
    if (kind == TDrawingKind::Jww) ExpandBoundImages();
    TakePensAndLineTypes(kind);
    ApplyLayersAndExtents(kind);
    FillTrees(kind);
}

} // namespace karvo
