/*
 * Edits a vector of paths together with the index of its current row, and converts the rows to and
 * from the stored text. Between calls there is at least one row and the index names an existing
 * one, which is why clearing, deleting the only row and replacing with nothing each leave one
 * empty row. Parsing fills a separate vector that Replace takes over afterwards, so a refused text
 * leaves the rows alone.
 */
#include "dialogs/BatchFileList.h"

#include "foundation/Func_.h"
#include "platform/Cp932.h"

#include <algorithm>

namespace karvo {

using namespace literals;

const std::string& FileListHeader() {
    static const std::string header = "【ファイル一覧項目】"_sjis;
    return header;
}

void TBatchFileList::SetCurrent(int32_t row) {
    // The clamp needs an upper bound of at least 0, which the one-row minimum gives.
    current_ = std::clamp(row, 0, RowCount() - 1);
}

bool TBatchFileList::HasAnyPath() const {
    return std::any_of(paths_.begin(), paths_.end(), [](const std::string& p) { return !p.empty(); });
}

void TBatchFileList::PlaceChosen(const std::vector<std::string>& files) {
    if (files.empty()) return;
    // The current row is replaced, the rest go in after it.
    const int32_t room = MaxListRows - RowCount() + 1;
    // Room counts the replaced row, so a full list still takes one file. With 3 rows, row 1
    // current and 3 files, rows 1 to 3 hold the files and the old row 2 becomes row 4.
    const size_t m = std::min(files.size(), static_cast<size_t>(room));
    const auto at = paths_.begin() + current_;
    *at = files.front();
    paths_.insert(at + 1, files.begin() + 1, files.begin() + static_cast<std::ptrdiff_t>(m));
}

void TBatchFileList::AddRow() {
    if (RowCount() >= MaxListRows) return;
    paths_.emplace_back();
    current_ = RowCount() - 1;
}

void TBatchFileList::InsertRow() {
    if (RowCount() >= MaxListRows) return;
    // The index stays, so the new empty row is the current one.
    paths_.insert(paths_.begin() + current_, std::string());
}

void TBatchFileList::DeleteRow() {
    if (RowCount() == 1) {
        paths_[0].clear();
        return;
    }
    paths_.erase(paths_.begin() + current_);
    // The index now names the row that followed; when the last of 3 rows goes, 2 becomes 1.
    current_ = std::min(current_, RowCount() - 1);
}

void TBatchFileList::MoveUp() {
    if (RowCount() < 2 || current_ == 0) return;
    std::swap(paths_[static_cast<size_t>(current_ - 1)], paths_[static_cast<size_t>(current_)]);
    --current_;
}

void TBatchFileList::MoveDown() {
    if (RowCount() < 2 || current_ >= RowCount() - 1) return;
    std::swap(paths_[static_cast<size_t>(current_)], paths_[static_cast<size_t>(current_) + 1]);
    ++current_;
}

void TBatchFileList::Clear() {
    paths_.assign(1, std::string());
    current_ = 0;
}

std::string TBatchFileList::FileText() const {
    std::string text = FileListHeader() + "\r\n" + std::to_string(RowCount()) + "\r\n";
    for (const std::string& path : paths_)
        text += path + "\r\n";
    return text;
}

bool TBatchFileList::ParseFileText(std::string_view text, std::vector<std::string>& paths) {
    // Lines end in CR LF, or in LF alone.
    size_t at = 0;
    auto nextLine = [&]() {
        if (at >= text.size()) return std::string();
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        // After a last line without LF this is one past the size, which the test at the top
        // catches.
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return std::string(line);
    };
    if (nextLine() != FileListHeader()) return false;
    const int32_t n = std::min(StrToIntZero(nextLine()), MaxListRows);
    paths.clear();
    // A count beyond the lines gives empty rows; a count of 0 or less one empty row.
    for (int32_t i = 0; i < n; ++i)
        paths.push_back(nextLine());
    if (paths.empty()) paths.emplace_back();
    return true;
}

void TBatchFileList::Replace(std::vector<std::string> paths) {
    paths_ = std::move(paths);
    if (paths_.empty()) paths_.emplace_back();
    current_ = 0;
}

} // namespace karvo
