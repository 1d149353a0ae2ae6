/*
 * Turns the bytes of image files into pictures a painter can draw, and keeps the results in a
 * cache that drops the least recently used first. LoadPlacedImage goes through the cache, which
 * stats the path on each call and reads and decodes only when it holds no entry with the same
 * stamp. Decoding picks by signature: metafiles become SVG and are drawn as vectors, the rest goes
 * to Qt's image reader. DecodePlacedImage takes the same decoding path without the cache, and
 * PlacedImageOf wraps a finished picture. The cache is shared by all callers and has no lock.
 */
#include "platform/PlacedImage.h"

#include "platform/MetafileSvg.h"
#include "platform/OutsideFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>

#include <list>
#include <unordered_map>

namespace karvo {
namespace {

// Qt takes its limit in MiB, so the byte count is shifted down: 256 << 20 bytes gives 256.
constexpr int kAllocationLimitMiB = static_cast<int>(kPlacedImageMaxDecodedBytes >> 20);
// A parsed SVG document holds several times its text in memory; the cache counts it so.
constexpr size_t kSvgMemoryFactor = 4;
// Failed loads are remembered too (so a damaged file is not read again at every redraw); this
// bounds their number.
constexpr size_t kMaxCacheEntries = 4096;

class TRasterImage final : public TPlacedImage {
public:
    explicit TRasterImage(QImage image)
        : TPlacedImage(image.width(), image.height()), image_(std::move(image)) {}

    void Paint(QPainter& painter, const QRectF& target, const QRectF& source) const override {
        // The smoothing hint is undone by the restore, so the caller's painter keeps its own
        // settings.
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image_, source);
        painter.restore();
    }
    size_t MemoryBytes() const override { return static_cast<size_t>(image_.sizeInBytes()); }

private:
    QImage image_;
};

class TVectorImage final : public TPlacedImage {
public:
    TVectorImage(std::unique_ptr<QSvgRenderer> renderer, QSize size, size_t svgBytes)
        : TPlacedImage(size.width(), size.height()), renderer_(std::move(renderer)), svgBytes_(svgBytes) {}

    // The whole picture is laid out so that `source` falls on `target`, and clipped to `target`.
    void Paint(QPainter& painter, const QRectF& target, const QRectF& source) const override {
        // An empty source would make the scale below a division by zero; nothing is drawn for it.
        if (source.width() <= 0 || source.height() <= 0) return;
        const double sx = target.width() / source.width();
        const double sy = target.height() / source.height();
        // For a 200 x 100 picture with source (10, 0, 50, 50) and target (100, 100, 100, 100),
        // both scales are 2 and the whole is (80, 100, 400, 200): source x 10 lands on 80 + 10 * 2
        // = 100, the target's left edge.
        const QRectF whole(target.x() - source.x() * sx, target.y() - source.y() * sy, Width() * sx,
                           Height() * sy);
        painter.save();
        // Intersecting keeps a clip the caller has already set; replacing it could let the picture
        // show outside that area.
        painter.setClipRect(target, Qt::IntersectClip);
        renderer_->render(&painter, whole);
        painter.restore();
    }
    size_t MemoryBytes() const override { return svgBytes_ * kSvgMemoryFactor; }

private:
    std::unique_ptr<QSvgRenderer> renderer_;
    size_t svgBytes_;
};

bool IsAllowedRasterFormat(const QByteArray& format) {
    static const char* const kFormats[] = {"bmp", "png", "jpeg", "gif", "ico", "tiff"};
    for (const char* f : kFormats)
        if (format == f) return true;
    return false;
}

std::shared_ptr<const TPlacedImage> DecodeRaster(const std::string& bytes) {
    // fromRawData does not copy: `bytes` must outlive the buffer and the reader, which holds here
    // because both end with this function.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) return nullptr;
    // Only the formats placed images come in are decoded, whatever other plug-ins are installed.
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (!IsAllowedRasterFormat(format)) return nullptr;
    // The limit is a static setting of Qt: it applies to every QImageReader of the process, not
    // just the one below.
    QImageReader::setAllocationLimit(kAllocationLimitMiB);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    QImage image;
    if (!reader.read(&image) || image.isNull() || image.width() <= 0 || image.height() <= 0) return nullptr;
    return std::make_shared<TRasterImage>(std::move(image));
}

std::shared_ptr<const TPlacedImage> DecodeVector(const std::string& svg) {
    auto renderer =
        std::make_unique<QSvgRenderer>(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    if (!renderer->isValid()) return nullptr;
    // A document without a usable size is refused here, since Paint scales by the size and the
    // base class promises that it is never 0.
    const QSize size = renderer->defaultSize();
    if (size.width() <= 0 || size.height() <= 0) return nullptr;
    return std::make_shared<TVectorImage>(std::move(renderer), size, svg.size());
}

std::shared_ptr<const TPlacedImage> Decode(const std::string& bytes) {
    // A file with a metafile signature that fails to convert gives nullptr; it is not tried as a
    // raster image afterwards.
    if (LooksLikeEmf(bytes)) {
        const std::optional<std::string> svg = EmfToSvg(bytes);
        return svg ? DecodeVector(*svg) : nullptr;
    }
    if (LooksLikeWmf(bytes)) {
        const std::optional<std::string> svg = WmfToSvg(bytes);
        return svg ? DecodeVector(*svg) : nullptr;
    }
    return DecodeRaster(bytes);
}

// Least recently used first out. The key is the path; an entry is valid while the file's stamp
// (device, inode, size, modification time) is the one it was decoded from.
class TPlacedImageCache {
public:
    std::shared_ptr<const TPlacedImage> Load(const std::string& path) {
        const std::optional<TFileStamp> stamp = StatOutsideFile(path, kPlacedImageMaxFileBytes);
        auto found = index_.find(path);
        if (found != index_.end()) {
            if (stamp && found->second->Stamp == *stamp) {
                // splice moves the node to the front without invalidating iterators, so the one
                // stored in the index stays right.
                entries_.splice(entries_.begin(), entries_, found->second);
                return found->second->Image;
            }
            // The file has changed or can no longer be used, so its old entry goes before anything
            // new is read.
            Erase(found->second);
        }
        // A path without a stamp is not remembered, so a file that appears later is found by the
        // next call.
        if (!stamp) return nullptr;

        std::string bytes;
        TFileStamp readStamp;
        if (!ReadOutsideFile(path, kPlacedImageMaxFileBytes, bytes, readStamp)) return nullptr;
        std::shared_ptr<const TPlacedImage> image = Decode(bytes);
        bytes.clear();
        bytes.shrink_to_fit();
        // The entry carries the stamp from the read, not the one from the stat above, because the
        // file may have been rewritten in between. A failed decode counts 0 bytes, so only the
        // entry limit bounds such entries.
        entries_.push_front(Entry{path, readStamp, image, image ? image->MemoryBytes() : 0});
        index_[path] = entries_.begin();
        bytes_ += entries_.front().Bytes;
        Trim();
        return image;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
        bytes_ = 0;
    }
    size_t Bytes() const { return bytes_; }
    void SetBudget(size_t budget) {
        budget_ = budget;
        Trim();
    }

private:
    struct Entry {
        std::string Path;
        TFileStamp Stamp;
        std::shared_ptr<const TPlacedImage> Image; // nullptr: the file could not be decoded
        size_t Bytes = 0;
    };
    using Iterator = std::list<Entry>::iterator;

    // The iterator is taken by value because callers pass the one stored in the index, which is
    // destroyed here. The index goes first, as its key is read from the list entry.
    void Erase(Iterator it) {
        bytes_ -= it->Bytes;
        index_.erase(it->Path);
        entries_.erase(it);
    }
    // The newest entry always stays, even when it alone is over the budget.
    void Trim() {
        // With a budget of 256 MiB, adding 100 MiB to a cached 200 MiB gives 300, so the older
        // entry is dropped and 100 remain.
        while (entries_.size() > 1 && (bytes_ > budget_ || entries_.size() > kMaxCacheEntries))
            Erase(std::prev(entries_.end()));
    }

    // Front is the most recently used. Each entry has exactly one iterator in the index, and
    // bytes_ is the sum of the entries' Bytes; changes must keep all three in step.
    std::list<Entry> entries_;
    std::unordered_map<std::string, Iterator> index_;
    size_t bytes_ = 0;
    size_t budget_ = kPlacedImageCacheBudgetBytes;
};

TPlacedImageCache& Cache() {
    static TPlacedImageCache cache;
    return cache;
}

} // namespace

void TPlacedImage::Paint(QPainter& painter, const QRectF& target) const {
    Paint(painter, target, QRectF(0, 0, width_, height_));
}

std::shared_ptr<const TPlacedImage> LoadPlacedImage(const std::string& path) {
    return Cache().Load(path);
}

std::shared_ptr<const TPlacedImage> DecodePlacedImage(const std::string& bytes) {
    return Decode(bytes);
}

std::shared_ptr<const TPlacedImage> PlacedImageOf(QImage image) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return nullptr;
    return std::make_shared<TRasterImage>(std::move(image));
}

void ClearPlacedImageCache() {
    Cache().Clear();
}

size_t PlacedImageCacheBytes() {
    return Cache().Bytes();
}

void SetPlacedImageCacheBudget(size_t bytes) {
    Cache().SetBudget(bytes);
}

} // namespace karvo
