#include "platform/MetafileSvg.h"

#include "platform/Cp932.h"

#include <cstdint>
#include <cstring>
#include <sys/stat.h>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/svg.h>
}

namespace karvo {
namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableBytes = 22;
constexpr size_t kHeaderBytes = 18;
constexpr uint16_t kMetaEof = 0x0000;

uint16_t Read16(std::string_view bytes, size_t at) {
    uint16_t v = 0;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
}

uint32_t Read32(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

bool IsStandardHeader(std::string_view bytes, size_t at) {
    if (bytes.size() < at + kHeaderBytes) return false;
    const uint16_t type = Read16(bytes, at);
    return (type == 1 || type == 2) && Read16(bytes, at + 2) == 9;
}

// The file up to and with its META_EOF record, when every record lies within the file.
std::optional<std::string> CheckedWmf(std::string_view bytes) {
    size_t pos = Read32(bytes, 0) == kPlaceableKey ? kPlaceableBytes : 0;
    if (!IsStandardHeader(bytes, pos)) return std::nullopt;
    for (pos += kHeaderBytes; pos + 6 <= bytes.size();) {
        const uint64_t size = uint64_t{Read32(bytes, pos)} * 2; // in 16-bit words
        if (size < 6 || size > bytes.size() - pos) return std::nullopt;
        if (Read16(bytes, pos + 4) == kMetaEof) return std::string(bytes.substr(0, pos + size));
        pos += size;
    }
    return std::nullopt; // no META_EOF: the file is cut short
}

// libwmf measures texts with a font file of its own set, which Debian no longer ships in the place
// it looks. Any scalable font serves for the measuring (the SVG names the family, not the file), so
// each of its standard names is mapped to the first font found here; the Japanese font comes first
// because the texts are mostly Japanese.
const char* MeasuringFontFile() {
    static const char* const kCandidates[] = {
        "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
        "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    static const char* const found = [] {
        for (const char* file : kCandidates) {
            struct stat st {};
            if (::stat(file, &st) == 0 && S_ISREG(st.st_mode)) return file;
        }
        return static_cast<const char*>(nullptr);
    }();
    return found;
}

// Frees the player on every path. The SVG buffer belongs to the player: it is copied before this
// destroys it, and never freed on its own.
class WmfPlayer {
public:
    WmfPlayer() {
        static const char* const kStandardFonts[] = {
            "Times-Roman", "Times-Italic",      "Times-Bold",     "Times-BoldItalic",
            "Helvetica",   "Helvetica-Oblique", "Helvetica-Bold", "Helvetica-BoldOblique",
            "Courier",     "Courier-Oblique",   "Courier-Bold",   "Courier-BoldOblique",
            "Symbol",      "ZapfDingbats"};
        const char* font = MeasuringFontFile();
        if (font == nullptr) return;
        size_t i = 0;
        for (const char* name : kStandardFonts) {
            fonts_[i].name = const_cast<char*>(name);
            fonts_[i].mapping = const_cast<char*>(font);
            fonts_[i].encoding = FT_ENCODING_UNICODE;
            ++i;
        }
        wmfAPI_Options options{};
        options.function = wmf_svg_function;
        options.font.ps = fonts_;
        options.fontdirs = noFontDirs_;
        const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_FONTMAP | WMF_OPT_FONTDIRS |
                                    WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        if (wmf_api_create(&api_, flags, &options) != wmf_E_None) {
            if (api_ != nullptr) wmf_api_destroy(api_);
            api_ = nullptr;
        }
    }
    ~WmfPlayer() {
        if (api_ != nullptr) wmf_api_destroy(api_);
    }
    WmfPlayer(const WmfPlayer&) = delete;
    WmfPlayer& operator=(const WmfPlayer&) = delete;

    // The SVG as libwmf writes it (texts as raw bytes), or nothing.
    std::optional<std::string> Play(std::string& wmf) {
        if (api_ == nullptr) return std::nullopt;
        if (wmf_mem_open(api_, reinterpret_cast<unsigned char*>(wmf.data()), static_cast<long>(wmf.size())) !=
            wmf_E_None)
            return std::nullopt;
        wmfD_Rect bbox{};
        if (wmf_scan(api_, 0, &bbox) != wmf_E_None) return std::nullopt;
        unsigned int width = 0;
        unsigned int height = 0;
        if (wmf_display_size(api_, &width, &height, 96, 96) != wmf_E_None || width == 0 || height == 0)
            return std::nullopt;
        wmf_svg_t* device = WMF_SVG_GetData(api_);
        device->out = wmf_stream_create(api_, nullptr); // in memory
        if (device->out == nullptr) return std::nullopt;
        device->bbox = bbox;
        device->width = width;
        device->height = height;
        device->Description = description_;
        device->flags |= WMF_SVG_INLINE_IMAGES;
        const wmf_error_t played = wmf_play(api_, 0, &bbox);
        char* buffer = nullptr;
        unsigned long length = 0;
        wmf_stream_destroy(api_, device->out, &buffer, &length);
        device->out = nullptr;
        if (played != wmf_E_None || buffer == nullptr || length == 0) return std::nullopt;
        return std::string(buffer, length);
    }

private:
    wmfAPI* api_ = nullptr;
    wmfMapping fonts_[15] = {};
    char* noFontDirs_[1] = {nullptr};
    char description_[6] = "image";
};

} // namespace

bool LooksLikeWmf(std::string_view bytes) {
    if (bytes.size() >= 4 && Read32(bytes, 0) == kPlaceableKey)
        return IsStandardHeader(bytes, kPlaceableBytes);
    return IsStandardHeader(bytes, 0);
}

std::optional<std::string> WmfToSvg(std::string_view bytes) {
    std::optional<std::string> wmf = CheckedWmf(bytes);
    if (!wmf) return std::nullopt;
    WmfPlayer player;
    std::optional<std::string> svg = player.Play(*wmf);
    if (!svg) return std::nullopt;
    // libwmf copies text bytes into the SVG as they are (CP932); the rest of its output is ASCII.
    return Cp932ToUtf8(*svg);
}

} // namespace karvo
