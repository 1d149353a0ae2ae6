#pragma once
// The JWW family's shared types and two program-wide tables with their operations:
// - the "%%" reference strings: named replacement texts kept in Jw_cad's reference file; with the
//   setting DMJRF on, a text that equals such a name is written as its value when a JWW or QDX
//   drawing is saved (screen and reports keep the text as stored);
// - the bound images: image files that a JWW drawing of version 700 or later carries inside itself,
//   mostly gzip-compressed. The JWW reader writes their bytes into TempFolder, where the image
//   drawer finds them through image paths that begin with "%temp%".
//
// Names of bound images come from the drawing: only plain file names (IsPlainFileName) are ever
// joined to TempFolder or to a target folder; entries with other names are passed over.
// The element and block records themselves are in jwwtype_records.h.
// One UI thread; no locking.

#include "foundation/jwwtype_records.h"

#include <cstdint>
#include <string>
#include <vector>

namespace karvo {

// ---- Reference strings ------------------------------------------------------------------------

// Name begins with "%%" and holds no blank or control character; both are Shift-JIS.
struct TRefStrList {
    std::string Name;
    std::string Value;
};

// Refilled when a drawing is opened or reloaded; RefStringCount entries are in use.
inline std::vector<TRefStrList> RefStrings;
inline int32_t RefStringCount = 0;
// Setting DMJRF: 1 = substitute reference strings when saving.
inline int32_t RefStringsEnabled = 0;

// With RefStringsEnabled 1, a text that equals the name of one of the entries in use (byte for byte,
// the first such entry) becomes that entry's value, cut to the whole characters within 255 bytes.
// Any other text is left as it is.
void ResolveRefString(std::string& text);

// ---- Bound images -----------------------------------------------------------------------------

struct TBindImageType {
    std::string Name;       // the file name stored in the drawing, normally the image's name + ".gz"
    int32_t Size = 0;       // bytes stored in the drawing
    uint8_t Referenced = 0; // set by the writer when a text of the drawing still names the image
};

// The images of the open JWW drawing, in file order; BoundImageCount entries are in use.
inline std::vector<TBindImageType> BoundImages;
inline int32_t BoundImageCount = 0;

// This program's own temporary folder (ProcessTempFolder), ending in "/"; empty while there is
// none, and then the operations below do nothing.
inline std::string TempFolder;
// TempFolder + "clip/": the clipboard exchange files ("current.0" ... "current.2") and the scratch
// pictures ("tmp.bmp"); empty while there is no TempFolder.
inline std::string ClipFolder;

// The reader writes the bound images into TempFolder when the first is on and lists them when
// either is on; the writer stores them again when either is on. On for the whole run.
inline bool ExtractBoundImages = true;
inline bool KeepBoundImages = true;

// Largest unpacked bound image; an archive that would unpack past it is left packed.
constexpr uint64_t kMaxUnpackedImageBytes = 256ull * 1024 * 1024;

void ClearBoundImages();
// Unpacks every bound image whose name ends in ".gz" (in any case) and that lies in TempFolder into
// the name without ".gz", with the modification time the archive's header stores. The archive stays.
// A damaged or oversized archive leaves no file behind, and the next image goes on.
void ExpandBoundImages();
// Copies the unpacked bound images (names without ".gz") from TempFolder into `folder`, beside a
// drawing saved as version 420. A file there with the same content is left alone; one with other
// content is first moved to its backup name (BackupPathFor). Images missing from TempFolder are
// passed over. Returns the number of images that could not be copied.
int CopyBoundImagesTo(const std::string& folder);
// Deletes the compressed files (".gz") of the bound images from TempFolder.
void DeleteBoundImageArchives();
// Deletes the unpacked files of the bound images (names without ".gz") from TempFolder; an image
// stored without ".gz" is its own unpacked file.
void DeleteExpandedBoundImages();

} // namespace karvo
