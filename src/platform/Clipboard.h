#pragma once
// The system clipboard (QClipboard). A format registered by name on the original platform ("Jw_win",
// "DataObject" ...) is the MIME type application/x-qt-windows-mime;value="NAME", the name Qt gives
// it on Windows, so the data keeps its meaning across platforms. Without an application object the
// clipboard is empty and cannot be set.

#include <QImage>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace karvo {

// application/x-qt-windows-mime;value="NAME".
std::string WindowsClipboardMime(std::string_view name);

// One look at the clipboard: how many formats it offers and the bytes of the asked MIME types
// (nothing for a type it does not offer), all from the same data.
struct TClipboardSnapshot {
    int FormatCount = 0;
    std::vector<std::optional<std::string>> Data; // parallel to the asked types
};
TClipboardSnapshot ReadClipboard(const std::vector<std::string>& mimeTypes);

// One format of data to put on the clipboard.
struct TClipboardEntry {
    std::string Mime;
    std::string Bytes;
};

// Replaces the clipboard's whole content by the entries and, when given, a plain text; false when
// there is no clipboard.
bool WriteClipboard(const std::vector<TClipboardEntry>& entries, const std::optional<QString>& text);
// Replaces the clipboard's content by a picture; false when there is no clipboard or it is null.
bool WriteClipboardImage(const QImage& image);

} // namespace karvo
