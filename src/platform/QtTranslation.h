#pragma once
// Qt's own texts (the standard dialogs, the buttons of message boxes) in Japanese.

namespace karvo {

// Loads Qt's Japanese translation into the application, once; false when it is not installed, and
// Qt's texts then stay English. Needs the application object.
bool InstallQtTranslation();

} // namespace karvo
