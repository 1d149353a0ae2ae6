// Started by the cross-process clipboard test: ClipboardReader OUTPUT MIME...; writes the bytes of
// each MIME type the clipboard offers to OUTPUT.<n> (n from 0, in argument order) and the clipboard's
// text to OUTPUT.text, then exits 0; a type the clipboard lacks leaves no file.
#include <QByteArray>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString output = QString::fromLocal8Bit(argv[1]);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr) return 3;
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    for (int i = 2; i < argc; ++i) {
        const QString mime = QString::fromLocal8Bit(argv[i]);
        if (!data->hasFormat(mime)) continue;
        if (!write(output + "." + QString::number(i - 2), data->data(mime))) return 4;
    }
    return write(output + ".text", data->text().toUtf8()) ? 0 : 5;
}
