/*
 * Creates one process-wide QGuiApplication, offscreen unless the environment names a platform.
 */
#include "support/GuiApp.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>

namespace karvo::test {

void EnsureGuiApp() {
    if (QCoreApplication::instance()) return;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Static because Qt keeps references to argc and argv as long as the application lives.
    static int argc = 1;
    static char name[] = "karvo-test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

} // namespace karvo::test
