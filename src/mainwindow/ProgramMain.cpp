#include "mainwindow/ProgramMain.h"

#include <QApplication>
#include <QMainWindow>

namespace karvo {

int RunProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("KARVO");
    QMainWindow window;
    window.setWindowTitle("KARVO");
    window.resize(1024, 700);
    window.show();
    return QApplication::exec();
}

} // namespace karvo
