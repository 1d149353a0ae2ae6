/*
 * Moves data between the program and the system clipboard through Qt. Each read or write first
 * asks one helper for the clipboard and gives up with an empty snapshot or false when there is
 * none. Reading takes the asked formats from a single QMimeData; writing fills one complete object
 * before handing it over.
 */
#include "platform/Clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace karvo {

namespace {

QClipboard* SystemClipboard() {
    // The cast also fails for a plain QCoreApplication, so a program without a GUI gets null.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
               ? QGuiApplication::clipboard()
               : nullptr;
}

} // namespace

std::string WindowsClipboardMime(std::string_view name) {
    return "application/x-qt-windows-mime;value=\"" + std::string(name) + "\"";
}

TClipboardSnapshot ReadClipboard(const std::vector<std::string>& mimeTypes) {
    TClipboardSnapshot snapshot;
    // Sized before the early returns, so callers can index it by type even without a clipboard.
    snapshot.Data.resize(mimeTypes.size());
    QClipboard* clipboard = SystemClipboard();
    if (clipboard == nullptr) return snapshot;
    const QMimeData* data = clipboard->mimeData();
    if (data == nullptr) return snapshot;
    const QStringList formats = data->formats();
    snapshot.FormatCount = static_cast<int>(formats.size());
    for (size_t i = 0; i < mimeTypes.size(); ++i) {
        const QString mime = QString::fromStdString(mimeTypes[i]);
        if (!formats.contains(mime)) continue;
        const QByteArray bytes = data->data(mime);
        // The explicit length keeps embedded zero bytes; a format offered without data gives an
        // empty string, not nullopt.
        snapshot.Data[i] = std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    return snapshot;
}

bool WriteClipboard(const std::vector<TClipboardEntry>& entries, const std::optional<QString>& text) {
    QClipboard* clipboard = SystemClipboard();
    if (clipboard == nullptr) return false;
    auto* data = new QMimeData;
    for (const TClipboardEntry& entry : entries)
        data->setData(QString::fromStdString(entry.Mime),
                      QByteArray(entry.Bytes.data(), static_cast<qsizetype>(entry.Bytes.size())));
    if (text) data->setText(*text);
    clipboard->setMimeData(data); // the clipboard owns it from here
    return true;
}

bool WriteClipboardImage(const QImage& image) {
    QClipboard* clipboard = SystemClipboard();
    if (clipboard == nullptr || image.isNull()) return false;
    clipboard->setImage(image);
    return true;
}

} // namespace karvo
