// The save dialog and the checks that every writing command runs on the path chosen in it, so that
// no command writes over the open drawing, into the program's own folder, or over a file the user
// did not agree to replace.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGval.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/MessagePump.h"
#include "platform/Messages.h"

namespace karvo {

using namespace karvo::literals;

std::optional<std::string> TForm1::ExecuteSaveDialog(const TSaveDialogSetup& setup) {
    // The dialog keeps what the last command set, whoever answers.
    SetUpSaveDialog(*SaveDialog1, setup);
    if (SaveDialogAnswer) return SaveDialogAnswer(setup);
    return RunSaveDialog(*SaveDialog1);
}

void TForm1::CancelSave(const std::string& text) {
    ProcessPendingMessages();
    RestartTimer1();
    SetStatusText(1, text);
}

bool TForm1::CheckNotOpenFile(const std::string& path, const std::string& cancelText) {
    if (CurrentFile.empty() || !IsSameFile(path, CurrentFile)) return true;
    ShowError("開いたファイル名と同一名で保存を行う事は出来ません。"_sjis);
    CancelSave(cancelText);
    return false;
}

bool TForm1::CheckNotInWorkFolder(const std::string& path, const std::string& cancelText) {
    if (!IsInsideFolder(path, ProgramFolder)) return true;
    ShowConfirmation("本ソフトウェアのあるフォルダは指定出来ません。"_sjis);
    CancelSave(cancelText);
    return false;
}

bool TForm1::CheckOverwrite(const std::string& path, const std::string& cancelText) {
    if (!PathExists(path)) return true;
    if (AskYesNo("既に同じ名前のファイルが存在します。上書きしてもよろしいですか？"_sjis)) return true;
    CancelSave(cancelText);
    return false;
}

void TForm1::RunWriterWithStatus(const std::string& task, bool (TForm1::*worker)(const std::string&),
                                 const std::string& path) {
    SetStatusText(1, task + "中です..."_sjis);
    SetStatusText(1, task + ((this->*worker)(path) ? "を行いました。"_sjis : "出来ませんでした。"_sjis));
}

} // namespace karvo
