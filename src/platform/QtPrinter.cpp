#include "platform/QtPrinter.h"

#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/FileDialogRun.h"
#include "platform/TPainterCanvas.h"

#include <QDir>
#include <QFileDialog>
#include <QPageSize>
#include <QPrintDialog>

namespace karvo {

namespace {

// The folder part of a program path, with its "/".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A job title as a file name: the folder separator would make it a path.
std::string TitleAsFileName(std::string_view title) {
    std::string name(title);
    for (char& c : name)
        if (c == '/') c = '_';
    return name.empty() ? std::string("KARVO") : name;
}

} // namespace

TQtPrinter::TQtPrinter() : printer_(QPrinter::HighResolution) {
    // A fresh QPrinter takes the system's default printer; without one it is the PDF output.
    if (IsPdf()) {
        printer_.setResolution(600);
        printer_.setPageSize(QPageSize(QPageSize::A4));
    }
    printer_.setFullPage(false);
}

TQtPrinter::~TQtPrinter() {
    if (painter_.isActive()) FinishJob(false);
}

std::string TQtPrinter::Name() const {
    return IsPdf() ? std::string("PDF") : QStringToCp932(printer_.printerName());
}

int32_t TQtPrinter::DpiX() const {
    return printer_.logicalDpiX();
}

int32_t TQtPrinter::DpiY() const {
    return printer_.logicalDpiY();
}

int32_t TQtPrinter::SheetWidthPx() const {
    return static_cast<int32_t>(printer_.paperRect(QPrinter::DevicePixel).width());
}

int32_t TQtPrinter::SheetHeightPx() const {
    return static_cast<int32_t>(printer_.paperRect(QPrinter::DevicePixel).height());
}

int32_t TQtPrinter::PageWidthPx() const {
    return static_cast<int32_t>(printer_.pageRect(QPrinter::DevicePixel).width());
}

int32_t TQtPrinter::PageHeightPx() const {
    return static_cast<int32_t>(printer_.pageRect(QPrinter::DevicePixel).height());
}

std::string TQtPrinter::AskPdfFile(std::string_view title) {
    if (fileNameSource_) return fileNameSource_(title);
    std::string proposal = setupFileName_;
    if (proposal.empty()) {
        const std::string folder =
            lastPdfFolder_.empty() ? QStringToCp932(QDir::homePath()) + "/" : lastPdfFolder_;
        proposal = folder + TitleAsFileName(title) + ".pdf";
    }
    // The proposal names the folder to start in and the name to offer.
    QFileDialog dialog(nullptr, QStringLiteral("PDFファイルに印刷"), Cp932ToQString(proposal),
                       QStringLiteral("PDF (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (RunFileDialog(dialog) != QDialog::Accepted) return {};
    return QStringToCp932(dialog.selectedFiles().value(0));
}

bool TQtPrinter::BeginDoc(std::string_view title) {
    if (painter_.isActive()) FinishJob(false);
    printer_.setDocName(Cp932ToQString(title));
    if (IsPdf()) {
        const std::string target = AskPdfFile(title);
        if (target.empty()) return false;
        lastPdfFolder_ = FolderOf(target);
        pdfFile_ = std::make_unique<AtomicFile>(target);
        if (!pdfFile_->Open()) {
            pdfFile_.reset();
            return false;
        }
        nameBeforeJob_ = printer_.outputFileName();
        // The temporary name has no ".pdf" suffix, so the printer stays in PDF format.
        printer_.setOutputFileName(QString::fromStdString(pdfFile_->TempFsPath()));
    }
    if (!painter_.begin(&printer_)) {
        FinishJob(false);
        return false;
    }
    canvas_ = std::make_unique<TPainterCanvas>(painter_, PageWidthPx(), PageHeightPx());
    return true;
}

void TQtPrinter::NewPage() {
    if (!painter_.isActive()) return;
    printer_.newPage();
    canvas_->Invalidate();
}

void TQtPrinter::EndDoc() {
    if (!painter_.isActive()) return;
    FinishJob(true);
}

void TQtPrinter::FinishJob(bool keepOutput) {
    canvas_.reset();
    const bool ended = painter_.isActive() ? painter_.end() : false;
    if (pdfFile_) {
        if (keepOutput && ended)
            pdfFile_->Commit();
        else
            pdfFile_->Discard();
        pdfFile_.reset();
        printer_.setOutputFileName(nameBeforeJob_);
        // An empty name switches a QPrinter to native output; the PDF printer stays PDF.
        printer_.setOutputFormat(QPrinter::PdfFormat);
    }
}

TCanvas* TQtPrinter::Canvas() {
    return canvas_.get();
}

bool TQtPrinter::RunSetupDialog(QWidget* parent) {
    QPrintDialog dialog(&printer_, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    setupFileName_ = IsPdf() ? QStringToCp932(printer_.outputFileName()) : std::string();
    return true;
}

} // namespace karvo
