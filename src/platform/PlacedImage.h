#pragma once
// Images that drawings place by name (raster files and Windows metafiles), loaded for drawing.
//
// The files come from outside: a drawing may name any path. A file is opened only when it is a
// regular file below kPlacedImageMaxFileBytes (no FIFO, no device, so nothing can block), and it is
// decoded with an allocation limit. Anything that cannot be drawn gives nullptr, without a message.
//
// Decoded images are kept by path, file size and modification time within a bounded budget of
// memory, so a redraw does not decode the file again; a changed file is decoded anew. UI thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class QImage;
class QPainter;
class QRectF;

namespace karvo {

constexpr uint64_t kPlacedImageMaxFileBytes = uint64_t{256} << 20;
// Largest decoded picture of one image, and the memory the cache keeps at most.
constexpr uint64_t kPlacedImageMaxDecodedBytes = uint64_t{256} << 20;
constexpr uint64_t kPlacedImageCacheBudgetBytes = uint64_t{256} << 20;

class TPlacedImage {
public:
    virtual ~TPlacedImage() = default;
    TPlacedImage(const TPlacedImage&) = delete;
    TPlacedImage& operator=(const TPlacedImage&) = delete;

    // Size in pixels (a metafile: its frame at 96 pixels per inch); never 0.
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Draws the part `source` of the image (in image pixels, (0, 0) its top-left corner) into
    // `target` (painter coordinates) under the painter's current transform (a rotation, say).
    virtual void Paint(QPainter& painter, const QRectF& target, const QRectF& source) const = 0;
    // Draws the whole image into `target`.
    void Paint(QPainter& painter, const QRectF& target) const;

    // Memory the decoded image holds, as the cache counts it.
    virtual size_t MemoryBytes() const = 0;

protected:
    TPlacedImage(int width, int height) : width_(width), height_(height) {}

private:
    int width_;
    int height_;
};

// Loads the image file at `path` (a program path: CP932, native separators), or answers it from the
// cache while the file is unchanged. nullptr when the file is missing, not a regular file, too big,
// of a kind that cannot be read, damaged, or of width or height 0.
std::shared_ptr<const TPlacedImage> LoadPlacedImage(const std::string& path);

// Decodes the bytes of an image file without the cache (the same kinds and limits).
std::shared_ptr<const TPlacedImage> DecodePlacedImage(const std::string& bytes);

// A picture the program drew itself (a thumbnail for the printer), drawn smoothly scaled; nullptr
// for a null or empty picture.
std::shared_ptr<const TPlacedImage> PlacedImageOf(QImage image);

// Forgets every cached image (images still held by callers stay valid).
void ClearPlacedImageCache();
// Memory the cached images hold.
size_t PlacedImageCacheBytes();
// Changes the cache's budget (kPlacedImageCacheBudgetBytes at start); older images are dropped
// until the rest fits.
void SetPlacedImageCacheBudget(size_t bytes);

} // namespace karvo
