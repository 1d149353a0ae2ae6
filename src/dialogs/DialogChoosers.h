#pragma once
// The file and colour choosers the dialogs show, behind functions that tests replace. Paths are the
// program's (native, Shift-JIS); the choosers convert at the file-system boundary.

#include "foundation/UnitGraAtt.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace karvo {

struct TFileChoice {
    std::string Title;         // Shift-JIS
    std::string Folder;        // the folder it starts in; empty for the current one
    std::string FileName;      // preset name, Shift-JIS
    std::string Filter;        // Qt's form: "色設定ファイル (*.col)", ";;" between filters (UTF-8)
    std::string DefaultSuffix; // without the dot
    bool Save = false;         // a save chooser asks before it replaces a file
    bool Multiple = false;     // several existing files
};

// The chosen paths, in the order chosen; empty when cancelled.
using TFileChooser = std::function<std::vector<std::string>(const TFileChoice&)>;
// The chosen colour, red in the low byte; none when cancelled.
using TColorChooser = std::function<std::optional<TColor>(TColor initial)>;

// QFileDialog and QColorDialog over `parent`.
std::vector<std::string> ChooseFilesWithQt(const TFileChoice& choice, QWidget* parent);
std::optional<TColor> ChooseColorWithQt(TColor initial, QWidget* parent);

// A filter in the "caption|masks|caption|masks" form (masks separated by ";") in Qt's form:
// "caption (masks);;caption (masks)".
std::string QtFilterOf(std::string_view filter);

// The folder part of a path with its "/" (empty when there is none): where a chooser starts.
std::string FolderWithSlash(const std::string& path);

} // namespace karvo
