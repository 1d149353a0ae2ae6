/*
 * Builds and runs a reusable save dialog. NewSaveDialog sets the options common to the commands,
 * SetUpSaveDialog applies one command's texts, filters and folder, and RunSaveDialog shows the
 * dialog and returns the path. An empty title or folder keeps what the dialog had before.
 */
#include "platform/SaveDialog.h"

#include "platform/Cp932.h"
#include "platform/FileDialogRun.h"
#include "platform/Files.h"

#include <QFileDialog>
#include <QStringList>

namespace karvo {
namespace {

// "caption|patterns|caption|patterns" -> "caption (patterns)" each, the patterns split at ";".
QStringList NameFiltersOf(const std::string& filter) {
    const QStringList parts = Cp932ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Steps by pairs, so a last caption without patterns is dropped: "CSV|*.csv;*.txt|X" gives
    // only "CSV (*.csv *.txt)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns =
            parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        filters.append(parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters;
}

} // namespace

QFileDialog* NewSaveDialog(QWidget* parent) {
    auto* dialog = new QFileDialog(parent);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    // Each filter shows its caption, which already names its patterns.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    return dialog;
}

void SetUpSaveDialog(QFileDialog& dialog, const TSaveDialogSetup& setup) {
    if (!setup.Title.empty()) dialog.setWindowTitle(Cp932ToQString(setup.Title));
    const QStringList filters = NameFiltersOf(setup.Filter);
    dialog.setNameFilters(filters);
    // FilterIndex 2 picks filters[1]; an index outside the list leaves the selection as
    // setNameFilters made it.
    if (setup.FilterIndex >= 1 && setup.FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[setup.FilterIndex - 1]);
    dialog.setDefaultSuffix(Cp932ToQString(setup.DefaultExt));
    // A folder that does not exist is passed over, and the dialog stays where it was.
    if (!setup.InitialFolder.empty() && DirectoryExists(setup.InitialFolder))
        dialog.setDirectory(ToShownText(setup.InitialFolder));
    dialog.selectFile(ToShownText(setup.FileName));
}

std::optional<std::string> RunSaveDialog(QFileDialog& dialog) {
    if (RunFileDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return FromFsPath(dialog.selectedFiles().front().toStdString());
}

} // namespace karvo
