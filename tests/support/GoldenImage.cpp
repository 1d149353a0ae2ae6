/*
 * Checks a rendered picture against a stored PNG, or rewrites that PNG when the environment asks
 * for it. The comparison ends at the first reason to fail: a golden file that does not load,
 * another size, then too many differing pixels. Each of these saves the actual picture in the
 * current directory before returning its message.
 */
#include "support/GoldenImage.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace karvo::test {

namespace {

bool UpdateRequested() {
    const char* value = std::getenv("KARVO_UPDATE_GOLDEN");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

// The largest of the three channel differences; alpha is ignored. (10, 20, 30) against (10, 70,
// 30) gives 50, just over the default tolerance of 48.
int ChannelDifference(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

std::string GoldenPath(const std::string& name) {
    return std::string(KARVO_TEST_DATA) + "/golden/" + name + ".png";
}

std::string CompareWithGolden(const QImage& image, const std::string& name, int channelTolerance,
                              int maxDifferentPixels) {
    const QString path = QString::fromStdString(GoldenPath(name));
    // RGB32 gives both pictures 32-bit pixels, so the loop below can read their scan lines as
    // QRgb.
    const QImage actual = image.convertToFormat(QImage::Format_RGB32);
    if (UpdateRequested()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        return actual.save(path, "PNG") ? std::string() : "cannot write " + path.toStdString();
    }
    const QString actualPath = QDir::current().absoluteFilePath(QString::fromStdString(name + ".actual.png"));
    QImage golden;
    if (!golden.load(path, "PNG")) {
        actual.save(actualPath, "PNG");
        return "no golden image " + path.toStdString() + " (run with KARVO_UPDATE_GOLDEN=1)";
    }
    golden = golden.convertToFormat(QImage::Format_RGB32);
    // Must precede the pixel loop, which indexes the golden rows by the actual picture's width and
    // height.
    if (golden.size() != actual.size()) {
        actual.save(actualPath, "PNG");
        return "size differs from " + path.toStdString();
    }
    int different = 0;
    for (int y = 0; y < actual.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const auto* g = reinterpret_cast<const QRgb*>(golden.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x)
            if (ChannelDifference(a[x], g[x]) > channelTolerance) ++different;
    }
    if (different <= maxDifferentPixels) return {};
    actual.save(actualPath, "PNG");
    return std::to_string(different) + " pixels differ from " + path.toStdString() + "; see " +
           actualPath.toStdString();
}

} // namespace karvo::test
