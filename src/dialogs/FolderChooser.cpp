#include "dialogs/FolderChooser.h"

#include "foundation/DrawingPath.h"
#include "platform/FileDialogRun.h"
#include "platform/Files.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>

#include <algorithm>

namespace karvo {
namespace {

// The name that stands for no file: confirming it takes the folder shown.
const QString kBlankName = QString::fromUtf8("　");

// Qt's dialog refuses to confirm an empty name field, and one that still holds the path of the
// folder it has just entered. The blank name comes back whenever the field is emptied or another
// folder is shown, selected so that typing a name replaces it; nothing stays selected in the list,
// since a selected entry would stand for the name.
void KeepBlankNameOffered(QFileDialog& dialog) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    auto* files = dialog.findChild<QFileSystemModel*>();
    if (name == nullptr || list == nullptr || files == nullptr) return;
    const auto offer = [name, list] {
        list->selectionModel()->clearSelection();
        name->setText(kBlankName);
        name->selectAll();
    };
    QObject::connect(name, &QLineEdit::textChanged, &dialog, [offer](const QString& text) {
        if (text.isEmpty()) offer();
    });
    QObject::connect(files, &QFileSystemModel::rootPathChanged, &dialog, offer);
}

} // namespace

std::optional<TFolderChoice> ChooseFolderByFile(QWidget* parent, const std::string& folder,
                                                const QStringList& filters, int32_t kind) {
    QFileDialog dialog(parent, QString::fromUtf8("フォルダ指定"), ToShownText(folder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    const int32_t count = static_cast<int32_t>(filters.size());
    dialog.selectNameFilter(filters.value(std::clamp(kind, 1, std::max(count, 1)) - 1));
    dialog.selectFile(kBlankName);
    KeepBlankNameOffered(dialog);
    if (RunFileDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const std::string chosen = FromFsPath(dialog.selectedFiles().front().toUtf8().toStdString());
    TFolderChoice choice;
    choice.Folder = FolderOfPath(chosen);
    if (choice.Folder.empty() || choice.Folder.back() != '/') choice.Folder += '/';
    choice.Kind = static_cast<int32_t>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (choice.Kind < 1) choice.Kind = kind;
    return choice;
}

} // namespace karvo
