#pragma once
// The printer on Qt: a QPrinter in high resolution, printing natively or into a PDF file. A PDF job
// asks for its file when it begins, writes a temporary file beside it and renames that over the
// chosen file when it ends, so an existing file is replaced only by a complete one.

#include "platform/PrinterDevice.h"

#include <QPainter>
#include <QPrinter>

#include <functional>
#include <memory>

namespace karvo {

class AtomicFile;
class TPainterCanvas;

class TQtPrinter : public TPrinterDevice {
public:
    using FileNameSource = std::function<std::string(std::string_view title)>;

    // The system's default printer, or the PDF output (A4 at 600 dpi) where there is none.
    TQtPrinter();
    ~TQtPrinter() override;

    std::string Name() const override;
    int32_t DpiX() const override;
    int32_t DpiY() const override;
    int32_t SheetWidthPx() const override;
    int32_t SheetHeightPx() const override;
    int32_t PageWidthPx() const override;
    int32_t PageHeightPx() const override;

    bool BeginDoc(std::string_view title) override;
    void NewPage() override;
    void EndDoc() override;
    TCanvas* Canvas() override;

    bool RunSetupDialog(QWidget* parent) override;

    // Where PDF jobs write; empty asks the user.
    void SetFileNameSource(FileNameSource source) { fileNameSource_ = std::move(source); }
    QPrinter& Printer() { return printer_; }

private:
    bool IsPdf() const { return printer_.outputFormat() == QPrinter::PdfFormat; }
    // The PDF file for a job, or empty when the user cancelled.
    std::string AskPdfFile(std::string_view title);
    void FinishJob(bool keepOutput);

    QPrinter printer_;
    QPainter painter_;
    std::unique_ptr<TPainterCanvas> canvas_;
    std::unique_ptr<AtomicFile> pdfFile_;
    QString nameBeforeJob_;
    FileNameSource fileNameSource_;
    std::string setupFileName_; // the file named in the last confirmed set-up, proposed first
    std::string lastPdfFolder_;
};

} // namespace karvo
