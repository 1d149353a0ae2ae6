#pragma once
// The per-user work folder and the temporary folders below it.
//
// The work folder is $KARVO_HOME when set, else $XDG_DATA_HOME/karvo/, else ~/.local/share/karvo/.
// It holds the settings file, the memo and report texts, the clipboard files and "TEMP". Below
// "TEMP" every running program has a folder of its own, held by a lock file beside it
// ("TEMP/karvo-XXXXXX" and "TEMP/karvo-XXXXXX.lock", flock while the program runs), so that two
// programs never touch each other's files and the folder of a program that crashed can be told
// from one in use. Creating, scanning and removing these folders happens under a lock on the work
// folder itself, so no program sees another's folder half made or half removed.
//
// Paths are Shift-JIS strings with "/" separators; folder paths end in "/".

#include <string>

namespace karvo {

// The work folder's path from the environment, not created; empty when no home folder is known.
std::string WorkFolderPath();
// The same, created with the missing folders above it, each with mode 0700; empty on failure.
std::string CreateWorkFolder();
// workFolder + "TEMP/".
std::string TempRootFolder(const std::string& workFolder);

// Removes the folders below "TEMP" whose lock is free (left by a program that crashed), with
// everything in them; symbolic links inside are removed, never followed. Returns how many.
int RemoveStaleTempFolders(const std::string& workFolder);

// The folder below "TEMP" that this program unpacks and extracts into.
class ProcessTempFolder {
public:
    ProcessTempFolder() = default;
    ~ProcessTempFolder() { Remove(); }
    ProcessTempFolder(const ProcessTempFolder&) = delete;
    ProcessTempFolder& operator=(const ProcessTempFolder&) = delete;

    // Creates "TEMP" (mode 0700) when missing, removes stale folders below it, then makes this
    // program's folder with a unique name, locks it and creates its "qdx" and "clip" sub-folders. A folder
    // made earlier by this object is removed first. False when any step fails (nothing is left behind).
    bool Create(const std::string& workFolder);
    // The folder, ending in "/"; empty before Create and after Remove.
    const std::string& Path() const { return path_; }
    // The folder for the images extracted from a QDX drawing: Path() + "qdx/"; empty when none.
    std::string QdxImagePath() const;
    // The folder of the clipboard exchange files and the scratch pictures: Path() + "clip/" (a
    // folder of its own, since bound images are unpacked into Path() under names from drawings).
    std::string ClipPath() const;
    // Removes the folder with everything in it and its lock, then "TEMP" when that is empty.
    void Remove();

private:
    std::string workFolder_;
    std::string path_;
    std::string lockPath_;
    int lockFd_ = -1;
};

} // namespace karvo
