#pragma once
// The thumbnail browser "サムネイル表示": the drawing files of one folder as a grid of up to 16 x 16
// thumbnails (at most 100), with a scroll bar through the folder. A left click chooses a file and
// closes the browser, and the main window opens it; a right click opens the file in the main window
// at once and copies it onto the clipboard in the JWW clipboard format, the browser staying open.

#include "dialogs/FolderChooser.h"
#include "dialogs/Form8Fields.h"
#include "dialogs/ThumbnailRender.h"

#include <QDialog>
#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QTimer;

namespace karvo {

class TMainWindowServices;

// One thumbnail: its picture, and its number (Tag 0..99) for the click handlers.
class TThumbnailCell : public QWidget {
public:
    TThumbnailCell(int tag, QWidget* parent);
    const int Tag;
    QImage Picture;
    std::function<void(int tag)> OnLeftClick;
    std::function<void(int tag)> OnRightPress;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The client area, which lays the thumbnails out again whenever its size changes.
class TThumbnailPanel : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> OnResize;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

class TForm8 : public QDialog {
public:
    static constexpr int kCellCount = 100;

    explicit TForm8(TMainWindowServices& services, QWidget* parent = nullptr);
    ~TForm8() override;

    TForm8Fields Fields;
    bool ShowInProgress = false;
    // The file names of the folder being browsed (ListBox1).
    std::vector<std::string> Files;

    // Shows the browser modally with these fields and hands the chosen file and the history back.
    void ShowModal(TForm8Fields& fields);

    void FormShow();
    void FormClose();
    void ListDrawingFiles(int32_t kind, const std::string& folder);
    // Position 0 and the maximum after a listing.
    void ResetScrollRange();
    void Timer1Timer();
    void Panel4Resize();
    void ScrollBar1Change();
    void ComboBox1Click();
    void ComboBox2Click();
    void ComboBox4Click();
    void Button2Click();
    void Image1Click(int tag);
    void Image1MouseDown(int tag);

    // The selected history entry, or the empty text (the process's current folder).
    std::string CurrentFolder() const;
    // The history as shown, top first.
    std::vector<std::string> History() const;

    // The folder chooser; tests put a fake in its place. Empty when the user cancels.
    std::function<std::optional<TFolderChoice>(const std::string& folder, int32_t kind)> ChooseFolder;

    QComboBox* ComboBox4; // folder history
    QPushButton* Button2; // 参照
    TThumbnailPanel* Panel4;
    std::array<TThumbnailCell*, kCellCount> Images{};
    QScrollBar* ScrollBar1;
    QPushButton* Button1; // × (close)
    QComboBox* ComboBox2; // columns
    QComboBox* ComboBox3; // rows
    QComboBox* ComboBox1; // file kind
    QLabel* Label2;
    QTimer* Timer1;

private:
    // The full redraw with the layout (withLayout) or the page redraw after scrolling.
    void Redraw(bool withLayout);
    void RenderCell(TThumbnailCell& cell, const std::string& name);
    int HistoryIndexOf(const std::string& folder) const;
    void MoveHistoryEntryToTop(int index);
    void RelistAndRedraw(int32_t kind);
    // The drawing shown in cell `tag` of the page, with its folder; empty for a cell without one.
    std::string PathShownAt(int tag) const;

    TMainWindowServices& services_;
    std::unique_ptr<TThumbnailDocuments> docs_;
};

// The browser the main window creates at start.
inline TForm8* Form8 = nullptr;

} // namespace karvo
