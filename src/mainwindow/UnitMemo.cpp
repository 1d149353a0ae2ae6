/*
 * Shows a read-only report above an editable memo, both read from text files in the work folder.
 * Showing the window leads to FormShow, which sizes the panes and loads tempo.txt and memo.txt;
 * closing it leads to FormClose, which writes memo.txt and can refuse the close. TMemoEdit passes
 * typed, composed and pasted text through Fit, which trims it to the room left. FUpperPaneHeight
 * carries the divider's position between ApplyPlaces, dragging, FormShow and StorePlaces, so
 * ApplyPlaces has to run before the show it is meant for.
 */
#include "mainwindow/UnitMemo.h"

#include "dialogs/WindowPlace.h"
#include "foundation/UnitGval.h"
#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/Messages.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace karvo {

using namespace karvo::literals;

namespace {

constexpr int kDesignedClientWidth = 688;
constexpr int kDesignedClientHeight = 453;
constexpr int kDesignedReportHeight = 201;
constexpr int kSplitterWidth = 6;
constexpr int kBottomBarHeight = 21;
constexpr int kStatusBarWidth = 40;
constexpr int kMaxPaneCharacters = 4096000;
// Larger files are not loaded: no pane holds more than the limit above, two bytes each and a CR.
constexpr uint64_t kMaxPaneFileBytes = 3ULL * kMaxPaneCharacters;
const QColor kLightBlue(102, 179, 255);

// The file's lines for a pane: CR LF and LF end lines, the last line's end shows no empty line.
QString PaneTextOf(QString text) {
    text.remove(QLatin1Char('\r'));
    // Only one line end is dropped: "a\n\n" becomes "a\n", so a real empty line at the end of the
    // file still shows.
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text.left(kMaxPaneCharacters);
}

// The memo's file keeps what Shift-JIS lacks by its UTF-8 bytes; the report is plain Shift-JIS.
enum class TPaneText { Report, Memo };

// The pane is cleared first, so a missing, unreadable or oversized file, or an empty path, leaves
// it empty instead of showing old text.
void LoadPane(QPlainTextEdit& pane, const std::string& path, TPaneText kind) {
    pane.clear();
    std::string bytes;
    if (path.empty() || !FileExists(path) || !ReadFileBytes(path, bytes, kMaxPaneFileBytes)) return;
    pane.setPlainText(PaneTextOf(kind == TPaneText::Memo ? ToShownText(bytes) : Cp932ToQString(bytes)));
}

// An empty result means there is no work folder, and callers then skip the file. No separator is
// added, so ProgramFolder has to end with one.
std::string WorkFile(const char* name) {
    return ProgramFolder.empty() ? std::string() : ProgramFolder + name;
}

void SetupPane(QPlainTextEdit& pane, const QFont& font) {
    pane.setFont(font);
    pane.setLineWrapMode(QPlainTextEdit::NoWrap);
    pane.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // TAB is text here, not a move to the next control.
    pane.setTabChangesFocus(false);
}

} // namespace

// Every line gets a CR LF, the last one too: "a" and "bc" give 3 + 4 = 7 bytes. The first loop
// adds up that size so that the buffer is allocated once. No lines give an empty string, while one
// empty line gives a bare CR LF.
std::string JoinReportLines(const std::vector<std::string>& lines) {
    std::string bytes;
    size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    bytes.reserve(size);
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

// ---- The memo pane ----

TMemoEdit::TMemoEdit(QWidget* parent) : QPlainTextEdit(parent) {}

QString TMemoEdit::Fit(const QString& text) const {
    // characterCount() includes the document's closing paragraph separator, hence the minus one.
    // Selected text is about to be replaced and does not count: with 4095990 characters, 5 of them
    // selected, 4095985 are kept and 15 more fit.
    const qsizetype kept = document()->characterCount() - 1 - textCursor().selectedText().size();
    // The floor of zero matters because left() returns the whole string for a negative length.
    return text.left(std::max<qsizetype>(0, kMaxPaneCharacters - kept));
}

void TMemoEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const QString storable = Fit(text);
    if (storable == text) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // Key and modifiers are kept and only the text is trimmed, so commands recognised by key, such
    // as Backspace, still work in a full pane although their own control character was cut.
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), storable, event->isAutoRepeat(),
                       static_cast<ushort>(event->count()));
    QPlainTextEdit::keyPressEvent(&replaced);
}

void TMemoEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString storable = Fit(event->commitString());
    if (storable == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // Only committed text enters the document, so the composition string and its attributes pass
    // through untouched and only the commit is trimmed.
    QInputMethodEvent replaced(event->preeditString(), event->attributes());
    replaced.setCommitString(storable, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&replaced);
}

// Pasted and dropped content both arrive here. It is rebuilt as plain text, so only the trimmed
// text reaches the base class.
void TMemoEdit::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr || !source->hasText()) return;
    QMimeData plain;
    plain.setText(Fit(source->text()));
    QPlainTextEdit::insertFromMimeData(&plain);
}

// ---- The window ----

TFmMemo::TFmMemo(QWidget* parent) : QWidget(parent, Qt::Window), FUpperPaneHeight(kDesignedReportHeight) {
    setObjectName(QStringLiteral("FmMemo"));
    setWindowTitle(Cp932ToQString("メモ画面"_sjis));
    resize(kDesignedClientWidth, kDesignedClientHeight);
    QFont font(Cp932ToQString("ＭＳ ゴシック"_sjis));
    font.setPixelSize(13);
    setFont(font);

    RichEdit1 = new QPlainTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    SetupPane(*RichEdit1, font);
    RichEdit2 = new TMemoEdit(this);
    RichEdit2->setObjectName(QStringLiteral("RichEdit2"));
    SetupPane(*RichEdit2, font);

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setHandleWidth(kSplitterWidth);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: rgb(102, 179, 255); }"));
    Splitter1->addWidget(RichEdit1);
    Splitter1->addWidget(RichEdit2);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    // Dragging the handle emits this signal, setSizes() does not, so FormShow's own layout never
    // overwrites the height the user chose.
    connect(Splitter1, &QSplitter::splitterMoved, this,
            [this] { FUpperPaneHeight = Splitter1->sizes().value(0); });

    Panel1 = new QWidget(this);
    // A child widget does not paint its Window colour by default; without this the palette set
    // below would not show.
    Panel1->setAutoFillBackground(true);
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::Window, kLightBlue);
    Panel1->setPalette(palette);
    Button1 = new QPushButton(Cp932ToQString("閉じる(&C)"_sjis), Panel1);
    Button2 = new QPushButton(Cp932ToQString("メモクリア"_sjis), Panel1);
    StatusBar1 = new QStatusBar(Panel1);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedWidth(kStatusBarWidth);
    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    bar->addWidget(Button1);
    bar->addWidget(Button2);
    bar->addStretch(1);
    bar->addWidget(StatusBar1);
    // The bar is as high as designed, or as its buttons need with the font in use.
    Panel1->setFixedHeight(std::max(kBottomBarHeight, bar->sizeHint().height()));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Splitter1, 1);
    layout->addWidget(Panel1);

    connect(Button1, &QPushButton::clicked, this, &TFmMemo::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFmMemo::Button2Click);
}

void TFmMemo::keyPressEvent(QKeyEvent* event) {
    // The panes leave Esc to the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Button1Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Touches the report pane only, so it can run while the memo below holds unsaved typing.
void TFmMemo::LoadTempoText() {
    LoadPane(*RichEdit1, WorkFile("tempo.txt"), TPaneText::Report);
}

void TFmMemo::ShowModeless() {
    // A window already open is only brought forward. FormShow does not run, so the memo being
    // edited is not replaced by the file's text.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    show();
}

// Each value is optional, and a missing one keeps the current value: Left 50 without Top moves the
// window to x 50 at its present y. The pane height is only stored here and takes effect at the
// next FormShow.
void TFmMemo::ApplyPlaces(const TWindowBounds& bounds, std::optional<int32_t> upperPaneHeight) {
    if (bounds.Left || bounds.Top) move(bounds.Left.value_or(x()), bounds.Top.value_or(y()));
    if (bounds.Width || bounds.Height)
        resize(bounds.Width.value_or(width()), bounds.Height.value_or(height()));
    if (upperPaneHeight) FUpperPaneHeight = *upperPaneHeight;
}

void TFmMemo::StorePlaces(TWindowBounds& bounds, std::optional<int32_t>& upperPaneHeight) const {
    // A window never placed keeps the place read, none when there was none: it opens centred again.
    if (HasOwnPlace(this)) bounds = TWindowBounds{x(), y(), width(), height()};
    upperPaneHeight = FUpperPaneHeight;
}

void TFmMemo::Button1Click() {
    close();
}

void TFmMemo::Button2Click() {
    // Clears the pane, not the file; memo.txt is emptied when the window closes and FormClose
    // saves.
    if (AskYesNo("メモ（下段）をクリアします。よろしいですか？"_sjis)) RichEdit2->clear();
}

std::string TFmMemo::MemoBytes() const {
    const QString text = RichEdit2->toPlainText();
    // split() would give one empty line here, which would be saved as a CR LF; an empty memo is
    // saved as zero bytes.
    if (text.isEmpty()) return {};
    // "a\nb" and "a\nb\n" both end up as two lines and give the same bytes, which matches the
    // single line end that PaneTextOf drops on loading.
    QStringList lines = text.split(QLatin1Char('\n'));
    // A memo that ends with a line break has no further line.
    if (lines.size() > 1 && lines.back().isEmpty()) lines.removeLast();
    std::vector<std::string> sjis;
    sjis.reserve(static_cast<size_t>(lines.size()));
    for (const QString& line : lines)
        sjis.push_back(FromShownText(line));
    return JoinReportLines(sjis);
}

void TFmMemo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Running FormShow then would reload memo.txt over unsaved typing.
    if (!event->spontaneous()) FormShow();
}

void TFmMemo::closeEvent(QCloseEvent* event) {
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

void TFmMemo::FormShow() {
    // The splitter lays its panes out only now: the report pane gets its height.
    const int total = Splitter1->height() - Splitter1->handleWidth();
    // The memo pane gets what is left: of 400 pixels with a report height of 201, 199. A stored
    // height larger than the window gives 0 rather than a negative size.
    Splitter1->setSizes({FUpperPaneHeight, std::max(total - FUpperPaneHeight, 0)});
    LoadTempoText();
    LoadPane(*RichEdit2, WorkFile("memo.txt"), TPaneText::Memo);
}

// Returns whether the window may close. The memo is written on every close, changed or not; if
// writing fails, false makes closeEvent ignore the event, so the window stays open with the text
// still in it.
bool TFmMemo::FormClose() {
    // A run without a work folder keeps no files at all, the memo neither.
    const std::string path = WorkFile("memo.txt");
    if (path.empty() || WriteFileAtomically(path, MemoBytes())) return true;
    ShowError("保存を行う事が出来ませんでした。保存先の空き容量等を確認して下さい。"_sjis);
    return false;
}

} // namespace karvo
