#include "dialogs/FolderChooser.h"

#include "foundation/DrawingPath.h"
#include "platform/Files.h"

#include <QFileDialog>

#include <algorithm>

namespace karvo {

std::optional<TFolderChoice> ChooseFolderByFile(QWidget* parent, const std::string& folder,
                                                const QStringList& filters, int32_t kind) {
    QFileDialog dialog(parent, QString::fromUtf8("フォルダ指定"), ToShownText(folder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    const int32_t count = static_cast<int32_t>(filters.size());
    dialog.selectNameFilter(filters.value(std::clamp(kind, 1, std::max(count, 1)) - 1));
    dialog.selectFile(QString::fromUtf8("　"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const std::string chosen = FromFsPath(dialog.selectedFiles().front().toUtf8().toStdString());
    TFolderChoice choice;
    choice.Folder = FolderOfPath(chosen);
    if (choice.Folder.empty() || choice.Folder.back() != '/') choice.Folder += '/';
    choice.Kind = static_cast<int32_t>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (choice.Kind < 1) choice.Kind = kind;
    return choice;
}

} // namespace karvo
