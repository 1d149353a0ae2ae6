/*
 * Runs a file dialog to its end, hides the completer lists under it that are still visible, and
 * returns its result.
 */
#include "platform/FileDialogRun.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>

namespace karvo {

int RunFileDialog(QFileDialog& dialog) {
    const int result = dialog.exec();
    for (QCompleter* completer : dialog.findChildren<QCompleter*>())
        if (QAbstractItemView* list = completer->popup(); list != nullptr && list->isVisible()) list->hide();
    return result;
}

} // namespace karvo
