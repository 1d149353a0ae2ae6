#include "mainwindow/ProgramMain.h"

#include "dialogs/Unit10.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit3.h"
#include "dialogs/Unit5.h"
#include "dialogs/Unit6.h"
#include "dialogs/Unit7.h"
#include "dialogs/Unit8.h"
#include "mainwindow/Unit1.h"
#include "mainwindow/Unit4.h"
#include "mainwindow/Unit9.h"
#include "mainwindow/UnitMemo.h"
#include "platform/PainterFont.h"
#include "platform/QtTranslation.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace karvo {

namespace {

constexpr const char* kNoDisplay =
    "karvo: a graphical display is needed: set DISPLAY or WAYLAND_DISPLAY, or QT_QPA_PLATFORM=offscreen\n";

// What Qt says while the application object looks for a display is held back: without a display
// Qt's own lines end in an abort, and the user gets one line of ours and exit status 1 instead.
struct THeldMessage {
    QtMsgType Type;
    std::string Category;
    QString Text;
};

QtMessageHandler PreviousHandler = nullptr;
std::vector<THeldMessage> HeldMessages;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplay, stderr);
        std::_Exit(1);
    }
    HeldMessages.push_back({type, context.category != nullptr ? context.category : "", text});
}

// The application object, with Qt's messages of the start passed on once it stands.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv) {
    PreviousHandler = qInstallMessageHandler(HoldMessage);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(PreviousHandler);
    for (const THeldMessage& message : std::exchange(HeldMessages, {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.Category.c_str());
        qt_message_output(message.Type, context, message.Text);
    }
    return app;
}

} // namespace

int RunProgram(int argc, char** argv) {
    const std::unique_ptr<QApplication> app = StartApplication(argc, argv);
    // Plain notices take the application title as their caption.
    QApplication::setApplicationName("KARVO");
    // Qt's own dialogs and buttons speak the program's language whatever the machine's locale.
    InstallQtTranslation();
    InstallFontSubstitutions();

    // The windows of the program, created once and kept until it ends; closing the main window
    // ends the message loop.
    std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    auto main = std::make_unique<TForm1>(std::move(arguments));
    Form1 = main.get();
    auto memo = std::make_unique<TFmMemo>();
    FmMemo = memo.get();
    auto settings = std::make_unique<TForm2>();
    Form2 = settings.get();
    // The password dialog belongs to the main window and goes with it.
    Form4 = new TForm4(Form1);
    auto print = std::make_unique<TForm3>();
    Form3 = print.get();
    // The rounding dialog belongs to the main window and goes with it.
    Form9 = new TForm9(Form1);
    auto splitPrint = std::make_unique<TForm5>();
    Form5 = splitPrint.get();
    auto batch = std::make_unique<TForm6>();
    Form6 = batch.get();
    Form6->Services = Form1;
    auto batchPrint = std::make_unique<TForm7>();
    Form7 = batchPrint.get();
    Form7->Services = Form1;
    auto browser = std::make_unique<TForm8>(*Form1);
    Form8 = browser.get();
    auto indexPrint = std::make_unique<TForm10>();
    Form10 = indexPrint.get();
    TDialogCalls dialogs;
    dialogs.Rounding = [](TForm9Fields& fields) { Form9->Execute(fields); };
    dialogs.Settings = [](TForm2Fields& fields) { Form2->ShowModal(fields); };
    dialogs.Password = [](TForm4Fields& fields) { Form4->Execute(fields); };
    dialogs.Print = [](TForm3Fields& fields) { Form3->ShowModal(fields); };
    dialogs.SplitPrint = [](TForm5Fields& fields) { Form5->ShowModal(fields); };
    dialogs.Browser = [](TForm8Fields& fields) { Form8->ShowModal(fields); };
    dialogs.IndexPrint = [](TForm10Fields& fields) { Form10->ShowModal(fields); };
    dialogs.BatchPrint = [](TForm7Fields& fields) { Form7->ShowModal(fields); };
    dialogs.Batch = [](TForm6Fields& fields) { Form6->ShowModal(fields); };
    Form1->SetDialogCalls(std::move(dialogs));
    Form1->show();
    const int result = QApplication::exec();
    Form10 = nullptr;
    Form8 = nullptr;
    Form7 = nullptr;
    Form6 = nullptr;
    Form5 = nullptr;
    Form9 = nullptr;
    Form4 = nullptr;
    Form3 = nullptr;
    Form2 = nullptr;
    FmMemo = nullptr;
    Form1 = nullptr;
    return result;
}

} // namespace karvo
