#pragma once
// The images a JWW drawing's texts place, as the saves that copy or bind them find them. A drawing's
// texts are outside input: they choose which local files those saves read, so only image files of
// a sane size are ever taken.

#include <string>
#include <vector>

namespace karvo {

class TJwwData;

// One image text's path: between "^@BM" (or "^@BM%temp%", Bound) and the first ",".
struct TImageReference {
    std::string Path;
    bool Bound = false; // names an image bound into the drawing, unpacked into TempFolder
};

// The references of the top-level texts in their order, then those of each definition's texts;
// texts without a "," and empty paths are passed over (dimension texts are not looked at). Both
// prefixes are compared case-sensitively.
std::vector<TImageReference> CollectImageReferences(const TJwwData& doc);

// True for a regular file below 256 MiB whose name has one of the image drawer's extensions.
bool IsUsableImageFile(const std::string& path);

// The file a reference's key names: a key that is a native absolute path as it stands, else the
// stored path resolved beside the drawing; with `tempAttempt`, a plain file name not found there is
// looked for in TempFolder. "" when no usable image file is there.
std::string ImageSourceOf(const std::string& key, const std::string& drawingFolder, bool tempAttempt);

} // namespace karvo
