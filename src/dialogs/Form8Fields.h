#pragma once
// The thumbnail browser's transfer fields: the folder and background it starts with, the folder
// history it shows and edits, and the file a click chose. The file kind and the grid travel in
// BrowseFileType, BrowseColumns and BrowseRows.

#include <cstdint>
#include <string>
#include <vector>

namespace karvo {

struct TForm8Fields {
    std::string DrawingFolder; // the folder of the open or last drawing
    int32_t BackgroundMode = 0;
    // Folders, each ending in "/", newest first; handed back as the browser left it.
    std::vector<std::string> FolderHistory;
    // Set by a click on a thumbnail (left or right) during the showing; ChosenFile only by a left
    // click, which also closes the browser.
    bool FileChosen = false;
    std::string ChosenFile;
};

} // namespace karvo
