/*
 * Finds the image paths written in a drawing's texts and turns a path into a file that can be
 * read. CollectImageReferences gathers the paths without touching the disk; ImageSourceOf later
 * resolves one key and accepts it if IsUsableImageFile does.
 */
#include "mainwindow/ImageReferences.h"

#include "foundation/DrawingPath.h"
#include "foundation/UnitGra.h"
#include "foundation/jwwtype.h"
#include "jww/jwwunit.h"
#include "platform/Files.h"
#include "platform/OutsideFile.h"
#include "platform/PlacedImage.h"

#include <algorithm>
#include <string_view>

namespace karvo {

namespace {

constexpr std::string_view kImagePrefix = "^@BM";
constexpr std::string_view kBoundImagePrefix = "^@BM%temp%";

void CollectFrom(const TEntJwwElementLists& lists, std::vector<TImageReference>& references) {
    // A negative count becomes 0 before the cast, which would otherwise make it huge. A count of 5
    // with 3 stored texts reads 3.
    const size_t count = std::min(lists.Texts.size(), static_cast<size_t>(std::max(lists.TextCount, 0)));
    for (size_t i = 0; i < count; ++i) {
        const std::string& text = lists.Texts[i].Text;
        const size_t comma = text.find(',');
        if (comma == std::string::npos) continue;
        // The longer prefix starts with the shorter one, so it decides the length to skip;
        // otherwise "%temp%" would end up in the path.
        const bool bound = text.starts_with(kBoundImagePrefix);
        if (!bound && !text.starts_with(kImagePrefix)) continue;
        const size_t start = bound ? kBoundImagePrefix.size() : kImagePrefix.size();
        if (comma <= start) continue;
        references.push_back({text.substr(start, comma - start), bound});
    }
}

} // namespace

std::vector<TImageReference> CollectImageReferences(const TJwwData& doc) {
    std::vector<TImageReference> references;
    CollectFrom(doc, references);
    const size_t defs = std::min(doc.BlockDefs.size(), static_cast<size_t>(std::max(doc.BlockDefCount, 0)));
    for (size_t i = 0; i < defs; ++i)
        CollectFrom(doc.BlockDefs[i], references);
    return references;
}

bool IsUsableImageFile(const std::string& path) {
    return !path.empty() && IsImageExtension(path) &&
           StatOutsideFile(path, kPlacedImageMaxFileBytes).has_value();
}

std::string ImageSourceOf(const std::string& key, const std::string& drawingFolder, bool tempAttempt) {
    std::string source = ResolveDrawingPath(key, drawingFolder);
    if (IsUsableImageFile(source)) return source;
    // Requiring a plain file name keeps the key from leading out of TempFolder. The two are joined
    // without a separator, so TempFolder must already end in one.
    if (tempAttempt && !TempFolder.empty() && IsPlainFileName(key) && IsUsableImageFile(TempFolder + key))
        return TempFolder + key;
    return {};
}

} // namespace karvo
