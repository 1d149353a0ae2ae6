/*
 * Encodes a one-bit picture as a CCITT-compressed TIFF held in memory. EncodeCcittTiff opens
 * libtiff on a MemoryFile, sets the tags, passes the rows one by one and writes the directory. The
 * callbacks share the file's bytes and position, which libtiff moves as it goes. Errors from the
 * handler and from return values meet in one flag, and the caller's string is replaced only on
 * full success.
 */
#include "platform/CcittTiff.h"

#include <cstdarg>
#include <cstring>
#include <tiffio.h>

namespace karvo {
namespace {

// The TIFF file grows in memory; libtiff seeks back to write its directory.
struct MemoryFile {
    std::string Bytes;
    toff_t Position = 0;
};

tsize_t NoRead(thandle_t, tdata_t, tsize_t) {
    return 0;
}

tsize_t WriteMemory(thandle_t handle, tdata_t data, tsize_t size) {
    auto* file = static_cast<MemoryFile*>(handle);
    if (size < 0) return -1;
    const size_t end = static_cast<size_t>(file->Position) + static_cast<size_t>(size);
    // Grows only when the write passes the end. With 8 bytes held, writing 4 at position 4
    // overwrites in place; a gap left by seeking beyond the end is filled with zeros.
    if (end > file->Bytes.size()) file->Bytes.resize(end);
    std::memcpy(file->Bytes.data() + file->Position, data, static_cast<size_t>(size));
    file->Position = end;
    return size;
}

toff_t SeekMemory(thandle_t handle, toff_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(handle);
    switch (whence) {
    case SEEK_SET:
        file->Position = offset;
        break;
    case SEEK_CUR:
        // The offset type is unsigned, so a step back arrives as a wrapped value and the addition
        // wraps to the right position.
        file->Position += offset;
        break;
    case SEEK_END:
        file->Position = file->Bytes.size() + offset;
        break;
    default:
        return static_cast<toff_t>(-1);
    }
    return file->Position;
}

// Nothing is released here: the MemoryFile belongs to EncodeCcittTiff, which reads its bytes after
// TIFFClose.
int CloseMemory(thandle_t) {
    return 0;
}
toff_t SizeOfMemory(thandle_t handle) {
    return static_cast<MemoryFile*>(handle)->Bytes.size();
}
// Returning 0 tells libtiff that the file cannot be mapped.
int NoMap(thandle_t, tdata_t*, toff_t*) {
    return 0;
}
void NoUnmap(thandle_t, tdata_t, toff_t) {}

// libtiff's messages go nowhere (the caller reports the failure); an error marks the file failed.
int OnError(TIFF*, void* failed, const char*, const char*, va_list) {
    *static_cast<bool*>(failed) = true;
    // Non-zero means handled, which keeps libtiff from calling its global handler as well.
    return 1;
}
int OnWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

} // namespace

bool EncodeCcittTiff(int width, int height, const std::vector<uint8_t>& rows, TCcittCompression compression,
                     std::string& tiff) {
    // Rows are padded to whole bytes, so 10 pixels take 2. The size check below keeps the row
    // copies inside `rows`; surplus bytes are ignored.
    const size_t stride = (static_cast<size_t>(width) + 7) / 8;
    if (width <= 0 || height <= 0 || rows.size() < stride * static_cast<size_t>(height)) return false;
    MemoryFile file;
    bool failed = false;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, OnError, &failed);
    TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, nullptr);
    TIFF* out = TIFFClientOpenExt("image", "w", &file, NoRead, WriteMemory, SeekMemory, CloseMemory,
                                  SizeOfMemory, NoMap, NoUnmap, options);
    // The options can go once the file is open, but `failed` must live until TIFFClose, since the
    // handler keeps its address.
    TIFFOpenOptionsFree(options);
    if (out == nullptr) return false;

    uint16_t tag = COMPRESSION_CCITTRLE;
    if (compression == TCcittCompression::Group3OneD || compression == TCcittCompression::Group3TwoD)
        tag = COMPRESSION_CCITTFAX3;
    if (compression == TCcittCompression::Group4) tag = COMPRESSION_CCITTFAX4;
    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE); // 1 = black, as fax readers expect
    TIFFSetField(out, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
    TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(out, TIFFTAG_COMPRESSION, tag);
    // This tag belongs to the Group 3 codec, so it is set only for that codec and after the
    // compression has been chosen.
    if (tag == COMPRESSION_CCITTFAX3)
        TIFFSetField(out, TIFFTAG_GROUP3OPTIONS,
                     compression == TCcittCompression::Group3TwoD ? GROUP3OPT_2DENCODING : 0U);
    // The whole picture forms one strip.
    TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(height));
    TIFFSetField(out, TIFFTAG_XRESOLUTION, 96.0);
    TIFFSetField(out, TIFFTAG_YRESOLUTION, 96.0);
    TIFFSetField(out, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);

    std::vector<uint8_t> row(stride);
    for (int y = 0; y < height && !failed; ++y) {
        // libtiff may encode the row in place.
        std::memcpy(row.data(), rows.data() + static_cast<size_t>(y) * stride, stride);
        if (TIFFWriteScanline(out, row.data(), static_cast<uint32_t>(y), 0) < 0) failed = true;
    }
    if (!failed && TIFFWriteDirectory(out) == 0) failed = true;
    // Closing is needed after a failure too, to free the handle. The flag is tested afterwards, so
    // an error reported while closing also counts.
    TIFFClose(out);
    if (failed || file.Bytes.empty()) return false;
    tiff = std::move(file.Bytes);
    return true;
}

} // namespace karvo
