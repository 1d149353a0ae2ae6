#pragma once
// Lets the application handle the user-interface messages waiting in its queue. Whatever handlers
// run meanwhile run on the calling (UI) thread.

namespace karvo {

// Handles every pending message; does nothing while no application object exists.
void ProcessPendingMessages();

} // namespace karvo
