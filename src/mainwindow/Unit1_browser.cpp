// The File menu's thumbnail browser command (its right click copies through CopyToJwwClipboard).
#include "mainwindow/Unit1.h"

#include "foundation/UnitGval.h"
#include "platform/Files.h"
#include "platform/MessagePump.h"

namespace karvo {

void TForm1::MnuFileSumOpenClick() {
    if (!BeginDialogCommand(false, false)) return;
    TForm8Fields fields;
    fields.DrawingFolder = Settings.DrawingFolder;
    fields.BackgroundMode = Settings.BackgroundMode;
    fields.FolderHistory = Settings.FolderHistory;
    // Each thumbnail puts the shared drawing state back itself, so nothing is restored here.
    Dialogs.Browser(fields);
    ProcessPendingMessages();
    Settings.FolderHistory = fields.FolderHistory;
    if (fields.FileChosen && !fields.ChosenFile.empty() && FileExists(fields.ChosenFile))
        OpenDrawingFile(fields.ChosenFile);
    EndDialogCommand();
}

} // namespace karvo
