// The File menu's printer set-up, print, thumbnail and batch commands and Exit. The dialogs print
// and process files themselves; the main window hands them its settings and documents, takes back
// what they may have changed and keeps the file watch away meanwhile.
#include "mainwindow/Unit1.h"

#include "dialogs/PrintDocument.h"
#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"
#include "platform/Cp932.h"
#include "platform/MessagePump.h"
#include "platform/PrinterDevice.h"

namespace karvo {

using namespace karvo::literals;

namespace {

TPrintFields PrintFieldsOf(const TPrintSettings& p) {
    return TPrintFields{p.PrintStyle,      p.PrintScale,        p.PrintOffsetX,       p.PrintOffsetY,
                        p.PrintMono,       p.MonoThreshold,     p.WhiteToBlack,       p.WhiteThreshold,
                        p.SxfWhiteToBlack, p.SxfWhiteThreshold, p.PrintPerLayerGroup, p.PrintAsOneDocument};
}

// Everything but the angle, which only the print dialog has.
void TakePrintFields(const TPrintFields& f, TPrintSettings& p) {
    p.PrintStyle = f.PrintStyle;
    p.PrintScale = f.PrintScale;
    p.PrintOffsetX = f.PrintOffsetX;
    p.PrintOffsetY = f.PrintOffsetY;
    p.PrintMono = f.PrintMono;
    p.MonoThreshold = f.MonoThreshold;
    p.WhiteToBlack = f.WhiteToBlack;
    p.WhiteThreshold = f.WhiteThreshold;
    p.SxfWhiteToBlack = f.SxfWhiteToBlack;
    p.SxfWhiteThreshold = f.SxfWhiteThreshold;
    p.PrintPerLayerGroup = f.PrintPerLayerGroup;
    p.PrintAsOneDocument = f.PrintAsOneDocument;
}

// The documents lent to a printing dialog: it prints the one of the open file's kind.
template <typename Fields> void LendDocuments(Fields& fields, const TPrintDocuments& docs) {
    fields.JwwDoc = docs.Jww;
    fields.JwsDoc = docs.Jws;
    fields.JwcDoc = docs.Jwc;
    fields.JwkDoc = docs.Jwk;
    fields.JcfDoc = docs.Jcf;
}

} // namespace

TPrintDocuments TForm1::LentDocuments() const {
    return {JwwDoc.get(), JwsDoc.get(), JwcDoc.get(), JwkDoc.get(), JcfDoc.get()};
}

bool TForm1::BeginDialogCommand(bool needsFile, bool needsPrinter) {
    if (DrawBusy != 0) return false;
    CancelRubberBand();
    if (needsFile && !HasOpenDrawing()) return false;
    if (needsPrinter && PrinterNames().empty()) {
        SetStatusText(1, "プリンタが登録されていません。"_sjis);
        return false;
    }
    StopTimer1();
    // The batch dialogs open file after file, and each opening would start the watch again: a tick
    // in the middle of a batch would reload a file the batch has just rewritten.
    FTimer1Held = true;
    return true;
}

void TForm1::EndDialogCommand() {
    FTimer1Held = false;
    RestartTimer1();
}

void TForm1::MnuFilePrintSetClick() {
    if (DrawBusy != 0) return;
    CancelRubberBand();
    if (PrinterNames().empty()) {
        SetStatusText(1, "プリンタが登録されていません。"_sjis);
        return;
    }
    StopTimer1();
    // Another printer may have another resolution, and the pen widths of a drawing without its own
    // unit follow it.
    if (RunPrinterSetup(this) && !CurrentFile.empty()) {
        const std::string extension = UpperCaseExtension(CurrentFile);
        TakePensAndLineTypes(DrawingKindOf(extension));
        DrawDocument(extension);
    }
    RestartTimer1();
}

void TForm1::MnuFilePrintClick() {
    if (!BeginDialogCommand(true, true)) return;
    TForm3Fields fields;
    static_cast<TPrintFields&>(fields) = PrintFieldsOf(Settings.Print);
    fields.PrintAngle = Settings.Print.PrintAngle;
    fields.CurrentFile = CurrentFile;
    fields.DrawOrder = Settings.DrawOrder;
    LendDocuments(fields, LentDocuments());
    Dialogs.Print(fields);
    ProcessPendingMessages();
    TakePrintFields(fields, Settings.Print);
    Settings.Print.PrintAngle = fields.PrintAngle;
    EndDialogCommand();
}

void TForm1::MnuFilePrint2Click() {
    if (!BeginDialogCommand(true, true)) return;
    TForm5Fields fields;
    static_cast<TPrintFields&>(fields) = PrintFieldsOf(Settings.Print);
    fields.CurrentFile = CurrentFile;
    fields.DrawOrder = Settings.DrawOrder;
    LendDocuments(fields, LentDocuments());
    Dialogs.SplitPrint(fields);
    ProcessPendingMessages();
    TakePrintFields(fields, Settings.Print);
    EndDialogCommand();
}

void TForm1::MnuFilePrint3Click() {
    if (!BeginDialogCommand(false, true)) return;
    TForm10Fields fields{Settings.DrawingFolder, Settings.BackgroundMode};
    // The dialog puts the shared drawing attributes back after each thumbnail, so nothing is
    // restored here.
    Dialogs.IndexPrint(fields);
    ProcessPendingMessages();
    EndDialogCommand();
}

void TForm1::MnuFileMultiClick(int batchKind) {
    if (!BeginDialogCommand(false, false)) return;
    TForm6Fields fields{batchKind, Settings.BatchInputFolder, Settings.BatchOutputFolder,
                        Settings.BatchListFolder, Settings.BatchToOutputFolder};
    Dialogs.Batch(fields);
    ProcessPendingMessages();
    Settings.BatchInputFolder = fields.BatchInputFolder;
    Settings.BatchOutputFolder = fields.BatchOutputFolder;
    Settings.BatchListFolder = fields.BatchListFolder;
    Settings.BatchToOutputFolder = fields.BatchToOutputFolder;
    EndDialogCommand();
}

void TForm1::MnuFileMultiPrintClick() {
    if (!BeginDialogCommand(false, true)) return;
    TForm7Fields fields;
    static_cast<TPrintFields&>(fields) = PrintFieldsOf(Settings.Print);
    fields.BatchInputFolder = Settings.BatchInputFolder;
    fields.BatchListFolder = Settings.BatchListFolder;
    fields.DrawOrder = Settings.DrawOrder;
    LendDocuments(fields, LentDocuments());
    Dialogs.BatchPrint(fields);
    ProcessPendingMessages();
    Settings.BatchInputFolder = fields.BatchInputFolder;
    Settings.BatchListFolder = fields.BatchListFolder;
    TakePrintFields(fields, Settings.Print);
    EndDialogCommand();
}

void TForm1::MnuFileExitClick() {
    if (DrawBusy != 0) return;
    CancelRubberBand();
    // The close handler ends the program, or refuses while a pass runs.
    close();
}

} // namespace karvo
