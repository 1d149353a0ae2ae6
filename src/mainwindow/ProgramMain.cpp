#include "mainwindow/ProgramMain.h"

#include "dialogs/Unit3.h"
#include "dialogs/Unit5.h"
#include "mainwindow/Unit1.h"
#include "mainwindow/UnitMemo.h"
#include "platform/PainterFont.h"

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

namespace karvo {

int RunProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    // Plain notices take the application title as their caption.
    QApplication::setApplicationName("KARVO");
    InstallFontSubstitutions();

    // The windows of the program, created once and kept until it ends; closing the main window
    // ends the message loop.
    std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    auto main = std::make_unique<TForm1>(std::move(arguments));
    Form1 = main.get();
    auto memo = std::make_unique<TFmMemo>();
    FmMemo = memo.get();
    auto print = std::make_unique<TForm3>();
    Form3 = print.get();
    auto splitPrint = std::make_unique<TForm5>();
    Form5 = splitPrint.get();
    Form1->show();
    const int result = QApplication::exec();
    Form5 = nullptr;
    Form3 = nullptr;
    FmMemo = nullptr;
    Form1 = nullptr;
    return result;
}

} // namespace karvo
