// Printing the load benchmark's generated drawing (1,000,000 lines, 200,000 arcs, 100,000 texts and
// 10,000 block inserts) with every layer shown, fitted by the print rule onto a 4800 x 6800 page (a
// QImage standing in for the printer):
// - per-layer-group printing (16 count sums and 16 filtered print passes) against one whole print
//   pass, in draw orders 0 and 1: within 1.5 times;
// - the bottom-left sheet of a 6 x 6 split print at fit, whose window holds none of the drawing,
//   against the same pass with every layer hidden (which only walks the elements): within 6 times;
//   and all 36 sheets against one whole split-print pass of the drawing.
//
// Run offscreen (QT_QPA_PLATFORM=offscreen).
#include "Application.h"
#include "GeneratedDrawing.h"
#include "dialogs/PrintDocument.h"
#include "dialogs/PrintRun.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"
#include "platform/PainterFont.h"
#include "platform/PrinterDevice.h"
#include "platform/TPainterCanvas.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

using namespace karvo;

namespace {

constexpr int32_t kPageWidth = 4800;
constexpr int32_t kPageHeight = 6800;

// A printer whose pages are one 600-dpi image; only the first `drawnJobs` jobs get a canvas, so a
// run can time one sheet of a split print while the others cost only their job steps.
class TImagePrinter : public TPrinterDevice {
public:
    TImagePrinter() : page_(kPageWidth, kPageHeight, QImage::Format_RGB32) { page_.fill(Qt::white); }

    std::string Name() const override { return "image"; }
    int32_t DpiX() const override { return 600; }
    int32_t DpiY() const override { return 600; }
    int32_t SheetWidthPx() const override { return 4961; }
    int32_t SheetHeightPx() const override { return 7016; }
    int32_t PageWidthPx() const override { return kPageWidth; }
    int32_t PageHeightPx() const override { return kPageHeight; }
    bool BeginDoc(std::string_view) override {
        if (jobs_++ < drawnJobs) canvas_ = std::make_unique<TPainterCanvas>(page_);
        return true;
    }
    void NewPage() override {}
    void EndDoc() override { canvas_.reset(); }
    TCanvas* Canvas() override { return canvas_.get(); }
    bool RunSetupDialog(QWidget*) override { return false; }

    void Reset(int drawn) {
        drawnJobs = drawn;
        jobs_ = 0;
    }
    int drawnJobs = 1 << 30;

private:
    QImage page_;
    std::unique_ptr<TPainterCanvas> canvas_;
    int jobs_ = 0;
};

TImagePrinter* Printer = nullptr;

// The generated drawing with every layer shown: its header hides them, so the attribute object is
// a fresh one rather than the drawing's.
TJwwData& Drawing() {
    static std::unique_ptr<TJwwData> doc = [] {
        bench::EnsureApp();
        std::unique_ptr<TJwwData> d = bench::GenerateDrawing();
        bench::GiveGroupsOfScaleOne(*d);
        auto printer = std::make_unique<TImagePrinter>();
        Printer = printer.get();
        SetCurrentPrinter(std::move(printer));
        return d;
    }();
    GraAttribute = std::make_unique<TgraAttribute>();
    GraAttribute->SetShowAux(1);
    doc->CalcExtents();
    return *doc;
}

TPrintOptions FitOptions(int32_t drawOrder) {
    TPrintOptions o;
    o.Style = 1;
    o.DrawOrder = drawOrder;
    return o;
}

void BM_PrintWholeDrawing(benchmark::State& state) {
    TJwwData& doc = Drawing();
    const auto printable = PrintDocumentOf(".JWW", {&doc});
    const TPrintOptions options = FitOptions(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        Printer->Reset(1 << 30);
        PrintDrawing(*printable, {}, "KARVO-bench.jww", options);
    }
}
BENCHMARK(BM_PrintWholeDrawing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrintPerLayerGroup(benchmark::State& state) {
    TJwwData& doc = Drawing();
    const auto printable = PrintDocumentOf(".JWW", {&doc});
    TPrintOptions options = FitOptions(static_cast<int32_t>(state.range(0)));
    options.PerLayerGroup = true;
    options.AsOneDocument = true;
    for (auto _ : state) {
        Printer->Reset(1 << 30);
        PrintDrawing(*printable, {}, "KARVO-bench.jww", options);
    }
}
BENCHMARK(BM_PrintPerLayerGroup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 16 count sums alone.
void BM_CountLayerGroups(benchmark::State& state) {
    TJwwData& doc = Drawing();
    const auto printable = PrintDocumentOf(".JWW", {&doc});
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t group = 0; group < 16; ++group)
            sum += printable->PrintableCount(group);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_CountLayerGroups)->Unit(benchmark::kMillisecond)->UseRealTime();

// Split print at fit: range(0) sheets across and down; range(1) how many of them are drawn (the
// first is the bottom-left one).
void BM_SplitPrint(benchmark::State& state) {
    TJwwData& doc = Drawing();
    const auto printable = PrintDocumentOf(".JWW", {&doc});
    const auto sheets = static_cast<int32_t>(state.range(0));
    const auto drawn = static_cast<int>(state.range(1));
    const TPrintOptions options = FitOptions(0);
    for (auto _ : state) {
        Printer->Reset(drawn);
        PrintSheets(*printable, {}, "KARVO-bench.jww", options, sheets, sheets);
    }
}
BENCHMARK(BM_SplitPrint)
    ->Args({6, 1})  // the bottom-left sheet of 6 x 6
    ->Args({6, 36}) // all 36 sheets
    ->Args({1, 1})  // one whole-drawing pass
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The bottom-left sheet's pass with every layer hidden: the walk over the elements alone.
void BM_SplitSheetAllLayersHidden(benchmark::State& state) {
    TJwwData& doc = Drawing();
    const auto printable = PrintDocumentOf(".JWW", {&doc});
    for (int32_t layer = 0; layer < 256; ++layer)
        GraAttribute->SetLayerState(layer, 3);
    const TPrintOptions options = FitOptions(0);
    for (auto _ : state) {
        Printer->Reset(1);
        PrintSheets(*printable, {}, "KARVO-bench.jww", options, 6, 6);
    }
}
BENCHMARK(BM_SplitSheetAllLayersHidden)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
