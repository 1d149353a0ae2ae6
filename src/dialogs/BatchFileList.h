#pragma once
// The list of drawing files that the batch print and batch processing windows work through: at
// least one row, at most MaxListRows, each a path or empty (a row without a file, which the runs
// skip), with a current row. Paths are the program's (native, Shift-JIS). Stored as a ".flist"
// file: the header line, the row count, one path per row, each line ended by CR LF.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace karvo {

inline constexpr int32_t MaxListRows = 32766;

class TBatchFileList {
public:
    TBatchFileList() : paths_(1) {}

    int32_t RowCount() const { return static_cast<int32_t>(paths_.size()); }
    int32_t Current() const { return current_; }
    void SetCurrent(int32_t row);
    const std::string& Path(int32_t row) const { return paths_[static_cast<size_t>(row)]; }
    const std::vector<std::string>& Paths() const { return paths_; }
    bool HasAnyPath() const;

    // The first file replaces the current row's path, the others are inserted after it, as many
    // as the list has room for.
    void PlaceChosen(const std::vector<std::string>& files);
    // One empty row at the end, made current; nothing at MaxListRows.
    void AddRow();
    // An empty row at the current row, the rows from there moving down; nothing at MaxListRows.
    void InsertRow();
    // The current row goes (the last row's path is emptied instead when it is the only one).
    void DeleteRow();
    // The current row's path changes places with the one above (below), which becomes current.
    void MoveUp();
    void MoveDown();
    // One empty row.
    void Clear();

    // The ".flist" bytes of the list.
    std::string FileText() const;
    // The list a ".flist" text holds; false when its header is not the list header.
    static bool ParseFileText(std::string_view text, std::vector<std::string>& paths);
    void Replace(std::vector<std::string> paths);

private:
    std::vector<std::string> paths_;
    int32_t current_ = 0;
};

// "【ファイル一覧項目】" (Shift-JIS).
const std::string& FileListHeader();

} // namespace karvo
