#pragma once
// A printer for tests: fixed resolution and sizes, and a log of every job with its title and its
// pages, each page a recording canvas.

#include "platform/PrinterDevice.h"
#include "platform/TRecordingCanvas.h"

#include <memory>
#include <vector>

namespace karvo {

struct TRecordedJob {
    std::string Title;
    std::vector<std::unique_ptr<TRecordingCanvas>> Pages;
    bool Ended = false;
};

struct TRecordingPrinterSize {
    int32_t DpiX = 600;
    int32_t DpiY = 600;
    int32_t SheetWidthPx = 4961;
    int32_t SheetHeightPx = 7016;
    int32_t PageWidthPx = 4800;
    int32_t PageHeightPx = 6800;
};

class TRecordingPrinter : public TPrinterDevice {
public:
    explicit TRecordingPrinter(std::string name = "Recorder", TRecordingPrinterSize size = {})
        : name_(std::move(name)), size_(size) {}

    std::string Name() const override { return name_; }
    int32_t DpiX() const override { return size_.DpiX; }
    int32_t DpiY() const override { return size_.DpiY; }
    int32_t SheetWidthPx() const override { return size_.SheetWidthPx; }
    int32_t SheetHeightPx() const override { return size_.SheetHeightPx; }
    int32_t PageWidthPx() const override { return size_.PageWidthPx; }
    int32_t PageHeightPx() const override { return size_.PageHeightPx; }

    bool BeginDoc(std::string_view title) override;
    void NewPage() override;
    void EndDoc() override;
    TCanvas* Canvas() override;
    // Confirms nothing: tests fake the set-up through the set-up seam.
    bool RunSetupDialog(QWidget*) override { return false; }

    // The next jobs cannot begin (a printer gone, a file that cannot be written).
    void SetBeginFails(bool fails) { beginFails_ = fails; }
    void SetSize(const TRecordingPrinterSize& size) { size_ = size; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<TRecordedJob>& Jobs() const { return jobs_; }
    // Every job's pages in print order.
    std::vector<const TRecordingCanvas*> AllPages() const;
    void ClearJobs() { jobs_.clear(); }

private:
    std::string name_;
    TRecordingPrinterSize size_;
    bool beginFails_ = false;
    bool open_ = false;
    std::vector<TRecordedJob> jobs_;
};

} // namespace karvo
