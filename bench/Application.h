#pragma once
// The application objects the benchmarks start once per run: the GUI application a pass on QPainter
// needs, and the widget application the main-window benchmarks need, on the offscreen platform with
// the run's folder as the program's home.

#include "TemporaryFolder.h"
#include "platform/EscapeKey.h"
#include "platform/Messages.h"
#include "platform/PainterFont.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdlib>
#include <functional>
#include <string>

namespace karvo::bench {

// The GUI application a pass on QPainter needs, with the program's font substitutions.
inline void EnsureApp() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "karvo-bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    InstallFontSubstitutions();
}

// The widget application on the offscreen platform (unless another is asked for), KARVO_HOME the
// run's folder, notices silent and the Escape key never down; `prepareHome` writes what the program
// should find in its home before the application starts. Returns the home folder.
inline const std::string&
EnsureWidgetApplication(const std::function<void(const std::string&)>& prepareHome = {}) {
    const std::string& home = RunFolder();
    if (QCoreApplication::instance()) return home;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("KARVO_HOME", home.c_str(), 1);
    if (prepareHome) prepareHome(home);
    static int argc = 1;
    static char name[] = "karvo-bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    SetNoticeSink([](const std::string&) {});
    SetEscapeKeySource([] { return false; });
    return home;
}

} // namespace karvo::bench
