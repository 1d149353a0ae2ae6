#pragma once
// The program's main block.

namespace karvo {

// Starts the application, shows the main window titled "KARVO" and runs the message loop until it
// closes; returns the exit code.
int RunProgram(int argc, char** argv);

} // namespace karvo
