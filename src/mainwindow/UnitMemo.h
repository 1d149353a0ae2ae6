#pragma once
// TFmMemo, the memo window: the latest report above, read-only, and the user's own memo below, which
// is kept in "memo.txt" of the work folder from run to run. The reports write "tempo.txt" of the
// work folder and make the window load it (TForm1::WriteReport).
//
// Texts are Shift-JIS in the files; the panes show them decoded. The memo keeps every character as
// typed: one that Shift-JIS lacks is stored by its UTF-8 bytes, escaped as file names are
// (FromShownText), so the memo reads back as it was written.

#include "mainwindow/Unit1_settings.h"

#include <QPlainTextEdit>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QPushButton;
class QSplitter;
class QStatusBar;

namespace karvo {

// A plain-text pane that takes no more than its limit of characters, typed, composed or pasted.
class TMemoEdit : public QPlainTextEdit {
public:
    explicit TMemoEdit(QWidget* parent = nullptr);

protected:
    // What of `text` fits when it replaces the selection.
    QString Fit(const QString& text) const;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

class TFmMemo : public QWidget {
    Q_OBJECT

public:
    explicit TFmMemo(QWidget* parent = nullptr);

    // The report pane from "tempo.txt" (empty when the file is missing or unreadable).
    void LoadTempoText();
    // Shows the window without making it modal, or raises it when it is visible already.
    void ShowModeless();

    // "閉じる(&C)" and Esc: close the window.
    void Button1Click();
    // "メモクリア": asks, then empties the memo pane.
    void Button2Click();

    // The memo pane's text as Shift-JIS lines ended by CR LF, as "memo.txt" keeps it.
    std::string MemoBytes() const;

    // The place, size and report-pane height the settings file keeps (FMM_X ... FMM_U); an empty
    // value keeps what the window has.
    void ApplyPlaces(const TWindowBounds& bounds, std::optional<int32_t> upperPaneHeight);
    void StorePlaces(TWindowBounds& bounds, std::optional<int32_t>& upperPaneHeight) const;
    int32_t UpperPaneHeight() const { return FUpperPaneHeight; }

    QPlainTextEdit* RichEdit1 = nullptr; // the report
    QSplitter* Splitter1 = nullptr;
    TMemoEdit* RichEdit2 = nullptr; // the memo
    QWidget* Panel1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    // Each time the window becomes visible: the report and the memo from their files.
    void showEvent(QShowEvent* event) override;
    // Any close writes the memo; a failed write says so and keeps the window open with its text.
    void closeEvent(QCloseEvent* event) override;
    // Esc closes the window, as "閉じる(&C)" does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    bool FormClose();

    // The report pane's height as designed, set or dragged; kept apart from the splitter, which
    // knows its panes' sizes only once it has been laid out.
    int32_t FUpperPaneHeight;
};

// The memo window, created once by the main block.
inline TFmMemo* FmMemo = nullptr;

// The lines' bytes, each ended by CR LF.
std::string JoinReportLines(const std::vector<std::string>& lines);

} // namespace karvo
