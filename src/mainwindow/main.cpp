/*
 * Passes the arguments to RunProgram, whose result becomes the exit status.
 */
#include "mainwindow/ProgramMain.h"

int main(int argc, char** argv) {
    return karvo::RunProgram(argc, argv);
}
