// Saving the view as an image: a screen-sized 24-bit picture of many colours, reduced to 256
// colours for GIF (with and without dithering) and kept at 24 bits for PNG.
#include "TemporaryFolder.h"
#include "foundation/ImgConvert.h"

#include <QColor>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string Folder() {
    return karvo::bench::RunFolder();
}

// A 1920 x 1080 gradient: some two million colours.
std::string ViewBmp() {
    static const std::string path = [] {
        QImage image(1920, 1080, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x * 255 / 1919, y * 255 / 1079, (x * 7 + y * 13) % 256));
        const std::string file = Folder() + "tmp.bmp";
        if (!image.save(QString::fromStdString(file), "BMP")) std::abort();
        return file;
    }();
    return path;
}

void BM_SaveGif256(benchmark::State& state) {
    karvo::ConverterStart();
    karvo::ConverterSetSource(ViewBmp(), karvo::kConvert256Colors, state.range(0) != 0, 128);
    for (auto _ : state)
        if (!karvo::ConverterSaveGif(Folder() + "view.gif", false, false, 0xFFFFFF))
            state.SkipWithError("save");
}
BENCHMARK(BM_SaveGif256)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SavePng24(benchmark::State& state) {
    karvo::ConverterStart();
    karvo::ConverterSetSource(ViewBmp(), karvo::kConvertTrueColor, false, 128);
    for (auto _ : state)
        if (!karvo::ConverterSavePng(Folder() + "view.png", false, false, 0xFFFFFF))
            state.SkipWithError("save");
}
BENCHMARK(BM_SavePng24)->Unit(benchmark::kMillisecond);

} // namespace
