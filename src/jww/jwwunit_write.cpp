// Saving a JWW drawing: header, body with the JWW text rules and write modes, bound images.
#include "jww/jwwunit.h"

#include "jww/BlockTree.h"
#include "jww/JwwObjectList.h"
#include "jww/JwwText.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"

#include <algorithm>

namespace karvo {

namespace {

constexpr std::string_view kImagePrefix = "^@BM";
// This prefix begins with kImagePrefix, so a text that matches it matches the shorter one too.
// Code that tells the two apart must test for this one first.
constexpr std::string_view kTempImagePrefix = "^@BM%temp%";

// Gives the number of map entries that may be read. A negative count becomes 0 and a count beyond
// the map's size is cut to that size, so an index below the result always lies inside
// ImageNameMap.
size_t ImageNamesInUse() {
    return std::min(ImageNameMap.size(), static_cast<size_t>(std::max(ImageNameCount, 0)));
}

} // namespace

// Builds the map anew on each call from the stored ReferencedBlockDefCount, so that count has to
// match the definitions before this is called. WriteBody counts for itself instead.
int32_t TJwwData::MapBlockNumber(int32_t number) const {
    return JwwBlockNumberMap(BlockDefs, BlockDefCount, ReferencedBlockDefCount).Map(number);
}

void TJwwData::WriteEntityBase(JwwArchiveWriter& out, int32_t version, const TEntJwwBase& base,
                               int32_t kind) const {
    WriteJwwEntityBase(out, version, base, kind, DefaultJwwLineType, DefaultJwwColor);
}

// Applies the write modes to one text. With bit 8, "^@BM%temp%a.bmp,100,50" becomes
// "^@BMa.bmp,100,50". This step runs first because the longer prefix also passes the second test,
// which would otherwise take "%temp%a.bmp" for the path.
std::string TJwwData::RewriteImageTextForFile(std::string text) const {
    // Bit 8: the image names a bound image in the temporary folder; the saved file names it alone.
    if ((WriteMode & 8) != 0 && text.compare(0, kTempImagePrefix.size(), kTempImagePrefix) == 0)
        text = std::string(kImagePrefix) + text.substr(kTempImagePrefix.size());
    // Bit 1: the image path becomes its file name, or with bit 2 the name ImageNameMap gives it.
    if ((WriteMode & 1) != 0 && text.compare(0, kImagePrefix.size(), kImagePrefix) == 0) {
        const size_t comma = text.find(',');
        // Without a comma the end of the path is unknown, so the path stays as it is. A prefix
        // already shortened by bit 8 stays shortened.
        if (comma == std::string::npos) return text;
        const std::string path = text.substr(kImagePrefix.size(), comma - kImagePrefix.size());
        std::string newPath = path;
        // Bit 2 has an effect only together with bit 1. The first key that equals the path without
        // regard to case wins, and a path that no key matches is written unchanged.
        if ((WriteMode & 2) != 0) {
            const std::string key = UpperCaseSjis(path);
            const size_t count = ImageNamesInUse();
            for (size_t i = 0; i < count; ++i) {
                if (UpperCaseSjis(ImageNameMap[i].Key) == key) {
                    newPath = ImageNameMap[i].Value;
                    break;
                }
            }
        } else {
            newPath = FileNamePartSjis(path);
        }
        // The tail starts at the comma itself, so everything that follows the path is carried over
        // untouched.
        text = std::string(kImagePrefix) + newPath + text.substr(comma);
    }
    return text;
}

void TJwwData::WriteBody(JwwArchiveWriter& out, int32_t version) const {
    // Counts from the ReferencedInTree flags as they stand now, so the flags must be set before
    // the body is written.
    int32_t referenced = 0;
    const size_t defs = std::min(BlockDefs.size(), static_cast<size_t>(std::max(BlockDefCount, 0)));
    for (size_t i = 0; i < defs; ++i)
        if (BlockDefs[i].ReferencedInTree) ++referenced;
    // An insert without a definition stores a number that no written definition gets.
    const JwwBlockNumberMap numbers(BlockDefs, BlockDefCount, referenced);

    JwwBodyWriteOptions options;
    options.Version = version;
    options.ModelVersion = Header.Version;
    options.DefaultLineType = DefaultJwwLineType;
    options.DefaultColor = DefaultJwwColor;
    // Works on a copy, so saving leaves the drawing's texts alone. References are resolved before
    // the image rewrite, so a reference that yields an image text is rewritten as well. Dimension
    // texts skip the image rules.
    options.TextToWrite = [this](std::string_view stripped, bool dimensionText) {
        std::string text(stripped);
        ResolveRefString(text);
        if (!dimensionText) text = RewriteImageTextForFile(std::move(text));
        return text;
    };
    JwwBodyWriter writer(out, std::move(options), numbers);
    // The calls below set the order of the sections in the file: objects, block definitions, then
    // bound images for version 700 and up.
    writer.WriteObjectList(*this);
    writer.WriteBlockDefList(BlockDefs, BlockDefCount);
    if (version >= 700) WriteBoundImages(out);
}

// Uses the Referenced field of each image as a mark. The passes clear the marks, set them from the
// texts, drop images that can't be written, and write the rest. Earlier values of Referenced are
// lost even though the method is const.
void TJwwData::WriteBoundImages(JwwArchiveWriter& out) const {
    const size_t images = std::min(BoundImages.size(), static_cast<size_t>(std::max(BoundImageCount, 0)));
    for (size_t i = 0; i < images; ++i)
        BoundImages[i].Referenced = 0;
    // An image is kept when a text still names it: "^@BM%temp%" + a name the image's name begins with.
    auto markImageOf = [images](const TEntJwwMoji& text) {
        const std::string& s = text.Text;
        if (s.size() <= kTempImagePrefix.size() ||
            s.compare(0, kTempImagePrefix.size(), kTempImagePrefix) != 0)
            return;
        const size_t comma = s.find(',');
        if (comma == std::string::npos) return;
        const std::string part =
            UpperCaseSjis(s.substr(kTempImagePrefix.size(), comma - kTempImagePrefix.size()));
        // Only the first image that fits is marked. The name in the text may be shorter than the
        // image's name: "a.bmp" marks an image called "A.bmp.gz".
        for (size_t i = 0; i < images; ++i) {
            if (UpperCaseSjis(BoundImages[i].Name).compare(0, part.size(), part) == 0) {
                BoundImages[i].Referenced = 1;
                return;
            }
        }
    };
    // Goes through OrderList, so a text that is in Texts but no longer listed there does not keep
    // its image.
    for (const TEntJwwOrderItem& item : OrderList)
        if (item.Kind == JwwKindText && item.Index >= 0 && item.Index < TextCount &&
            static_cast<size_t>(item.Index) < Texts.size())
            markImageOf(Texts[static_cast<size_t>(item.Index)]);
    // Texts of block definitions count whether or not the definition is referenced in the tree.
    for (const TEntJwwBlockDef& def : BlockDefs)
        for (size_t t = 0; t < std::min(def.Texts.size(), static_cast<size_t>(std::max(def.TextCount, 0)));
             ++t)
            markImageOf(def.Texts[t]);
    const bool keepAny = ExtractBoundImages || KeepBoundImages;
    int32_t kept = 0;
    for (size_t i = 0; i < images; ++i) {
        TBindImageType& image = BoundImages[i];
        // The data is copied from TempFolder further down, so an image whose file is not there has
        // to lose its mark before the count is taken.
        if (!keepAny || TempFolder.empty() || !IsPlainFileName(image.Name) ||
            !FileExists(TempFolder + image.Name))
            image.Referenced = 0;
        if (image.Referenced != 0) ++kept;
    }
    // The count stands ahead of the entries, so it must equal the number of images the next loop
    // writes. Both depend on the same marks, which must not change in between.
    out.WriteI32(kept);
    for (size_t i = 0; i < images; ++i) {
        if (BoundImages[i].Referenced == 0) continue;
        out.WriteCString(BoundImages[i].Name);
        WriteFileWithSize(out, TempFolder + BoundImages[i].Name);
    }
}

bool TJwwData::WriteFile(const std::string& path, int32_t version, bool qdx, const std::string& password,
                         bool asBmp, int32_t lock) {
    AtomicFile file(path);
    if (!file.Open()) return false;
    try {
        JwwArchiveWriter out(file);
        WriteHeader(out, version);
        // The lock value and the password stand between header and body, and only in the qdx form;
        // the plain form goes straight from one to the other.
        if (qdx) {
            out.WriteI32(lock);
            out.WriteCString(password);
        }
        WriteBody(out, version);
        if (qdx) WriteQdxImages(out, asBmp);
        // Flushing inside the try block lets a write error in the last buffered bytes still end in
        // false instead of reaching Commit.
        out.Flush();
    } catch (const JwwWriteError&) {
        return false; // the temporary file goes with `file`; the target stays as it was
    }
    return file.Commit();
}

bool TJwwData::SaveToFile(const std::string& path, int32_t version) {
    // Sets the magic in the drawing's own header, so the change remains in memory even when the
    // save fails.
    Header.Magic = "JwwData.";
    return WriteFile(path, version, false, {}, false, 0);
}

} // namespace karvo
