/*
 * Runs waiting Qt events, provided the application object already exists.
 */
#include "platform/MessagePump.h"

#include <QCoreApplication>

namespace karvo {

void ProcessPendingMessages() {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
}

} // namespace karvo
