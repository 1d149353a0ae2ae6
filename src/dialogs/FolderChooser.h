#pragma once
// How the thumbnail views choose a folder: Qt's own file dialog "フォルダ指定" (so that the filter
// can be set and read) in any-file mode, with the name preset to one full-width space "　", so that
// confirming it takes the folder shown; the blank name is offered again in every folder the dialog
// goes to and whenever the name field is emptied. The chosen file's folder becomes the folder, the
// chosen filter the kind.

#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace karvo {

struct TFolderChoice {
    std::string Folder; // ending in "/"
    int32_t Kind = 1;   // the filter's number, from 1
};

// Opens in `folder` with `filters` ("JWC File(*.jwc)" ...), filter number `kind` chosen; empty when
// the user cancels.
std::optional<TFolderChoice> ChooseFolderByFile(QWidget* parent, const std::string& folder,
                                                const QStringList& filters, int32_t kind);

} // namespace karvo
