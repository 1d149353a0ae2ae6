#pragma once
// Windows metafiles (EMF, WMF) turned into SVG documents, which Qt can draw. EMF goes through
// libemf2svg, WMF through libwmf's SVG layer; both libraries trust their input, so the record
// structure is checked here first, and a file that does not hold together is refused.

#include <optional>
#include <string>
#include <string_view>

namespace karvo {

// By signature: an EMF starts with its header record (type 1) carrying " EMF" at offset 40; a WMF
// with the placeable key 9AC6CDD7 or with a standard header (type 1 or 2, header of 9 words).
bool LooksLikeEmf(std::string_view bytes);
bool LooksLikeWmf(std::string_view bytes);

// The SVG document (UTF-8) of a metafile, or nothing when the file is damaged or cannot be
// converted. Texts stored as CP932 bytes come out as proper characters.
std::optional<std::string> EmfToSvg(std::string_view bytes);
std::optional<std::string> WmfToSvg(std::string_view bytes);

} // namespace karvo
