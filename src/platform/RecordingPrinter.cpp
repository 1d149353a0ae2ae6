/*
 * Logs print jobs in memory: BeginDoc adds a job with its first page, NewPage adds further pages
 * and EndDoc marks the job ended, with open_ making page calls outside a job do nothing.
 */
#include "platform/RecordingPrinter.h"

namespace karvo {

bool TRecordingPrinter::BeginDoc(std::string_view title) {
    // A job still open stays in the log with Ended false, even when this call fails.
    open_ = false;
    if (beginFails_) return false;
    TRecordedJob job;
    job.Title = std::string(title);
    job.Pages.push_back(std::make_unique<TRecordingCanvas>(size_.PageWidthPx, size_.PageHeightPx));
    jobs_.push_back(std::move(job));
    open_ = true;
    return true;
}

void TRecordingPrinter::NewPage() {
    if (!open_) return;
    jobs_.back().Pages.push_back(std::make_unique<TRecordingCanvas>(size_.PageWidthPx, size_.PageHeightPx));
}

void TRecordingPrinter::EndDoc() {
    if (!open_) return;
    jobs_.back().Ended = true;
    open_ = false;
}

TCanvas* TRecordingPrinter::Canvas() {
    return open_ ? jobs_.back().Pages.back().get() : nullptr;
}

std::vector<const TRecordingCanvas*> TRecordingPrinter::AllPages() const {
    std::vector<const TRecordingCanvas*> pages;
    for (const TRecordedJob& job : jobs_)
        for (const auto& page : job.Pages)
            pages.push_back(page.get());
    return pages;
}

} // namespace karvo
