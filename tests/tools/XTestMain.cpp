// The main of the tests on a real X server. The application object ends before the program's exit
// handlers run: on X, Qt's clean-up after them would touch the closed display connection.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("KARVO");
    return RUN_ALL_TESTS();
}
