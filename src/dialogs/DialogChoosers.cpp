/*
 * Runs Qt's file and colour dialogs and converts between their UTF-8 strings and colours and the
 * program's own paths and TColor values. A caller fills a TFileChoice, whose Filter can be built
 * by QtFilterOf and whose Folder by FolderWithSlash, and gets back plain values, with an empty
 * result standing for a cancel.
 */
#include "dialogs/DialogChoosers.h"

#include "foundation/DrawingPath.h"
#include "platform/Cp932.h"
#include "platform/FileDialogRun.h"
#include "platform/Files.h"

#include <QColorDialog>
#include <QFileDialog>

#include <algorithm>

namespace karvo {

std::vector<std::string> ChooseFilesWithQt(const TFileChoice& choice, QWidget* parent) {
    QFileDialog dialog(parent, Cp932ToQString(choice.Title), ToShownText(choice.Folder),
                       QString::fromUtf8(choice.Filter));
    dialog.setAcceptMode(choice.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Save is tested before Multiple, so a save chooser yields one name that need not exist yet,
    // even when Multiple is set.
    dialog.setFileMode(choice.Save       ? QFileDialog::AnyFile
                       : choice.Multiple ? QFileDialog::ExistingFiles
                                         : QFileDialog::ExistingFile);
    if (!choice.DefaultSuffix.empty()) dialog.setDefaultSuffix(QString::fromUtf8(choice.DefaultSuffix));
    if (!choice.FileName.empty()) dialog.selectFile(ToShownText(choice.FileName));
    std::vector<std::string> paths;
    if (RunFileDialog(dialog) != QDialog::Accepted) return paths;
    for (const QString& file : dialog.selectedFiles())
        paths.push_back(FromFsPath(file.toStdString()));
    return paths;
}

std::optional<TColor> ChooseColorWithQt(TColor initial, QWidget* parent) {
    // Red sits in the low byte, so 0x00FF8000 splits into red 0, green 128 and blue 255; bits
    // above the third byte are dropped.
    const QColor start(int(initial & 0xFF), int((initial >> 8) & 0xFF), int((initial >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(start, parent);
    if (!chosen.isValid()) return std::nullopt;
    return static_cast<TColor>(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
}

std::string QtFilterOf(std::string_view filter) {
    std::string out;
    size_t at = 0;
    // Each pass takes one caption and its masks: in "A|*.a;*.b|B|*.c" the first bar is at 1 and
    // the end at 9, which gives "A (*.a *.b)", and the next pass starts at 10. A last caption with
    // no bar after it is left out.
    while (at < filter.size()) {
        const size_t bar = filter.find('|', at);
        if (bar == std::string_view::npos) break;
        size_t end = filter.find('|', bar + 1);
        if (end == std::string_view::npos) end = filter.size();
        std::string masks(filter.substr(bar + 1, end - bar - 1));
        std::replace(masks.begin(), masks.end(), ';', ' ');
        if (!out.empty()) out += ";;";
        out += std::string(filter.substr(at, bar - at)) + " (" + masks + ")";
        at = end + 1;
    }
    return out;
}

std::string FolderWithSlash(const std::string& path) {
    std::string folder = FolderOfPath(path);
    // An empty folder stays empty, since adding the slash would turn it into the root.
    if (folder.empty() || folder.back() == '/') return folder;
    return folder + "/";
}

} // namespace karvo
