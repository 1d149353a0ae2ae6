/*
 * Runs a list of drawing files through one kind of conversion, row by row, and reports a result
 * line for each file tried. Fields.BatchKind steers both halves: KindText gives the dialog its
 * title, format choices and file filter, and JobFor picks the worker for a row. A worker gets no
 * source path; it saves whatever drawing Services has open, so OpenDrawing must succeed before it
 * runs. Button7Click holds the rules on what may be overwritten and must settle them before the
 * source is opened. As in the other dialogs, ShowModal works on a copy of the fields and hands it
 * back after closing.
 */
#include "dialogs/Unit6.h"

#include "dialogs/BatchListEditor.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/MainWindowServices.h"
#include "foundation/BackupName.h"
#include "foundation/DrawingPath.h"
#include "foundation/jwwtype.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/MessagePump.h"
#include "platform/Messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>
#include <optional>

namespace karvo {

using namespace literals;

namespace {

// What FormShow needs for one kind. An entry's position in Formats becomes the combo box index,
// which JobFor receives as its format number, so reordering the entries means renumbering the
// cases there.
struct TKindText {
    const char* Caption;
    std::vector<const char*> Formats;
    const char* Filter; // the chooser's, in the "caption|masks|..." form
};

const TKindText& KindText(int32_t kind) {
    // The table is static, so the returned reference stays valid after the call. Its order has to
    // follow the values of the Batch constants, because the kind is used directly as the index.
    static const TKindText kinds[] = {
        {"連続処理：V420形式で保存",
         {"JWW/JWS File(*.jww/jws/1)"},
         "All JWW DATA|*.jww;*.jws;*.1|JWW File(*.jww)|*.jww|JWS File(*.jws)|*.jws|JWW Clipboard "
         "File(*.1)|*.1"},
        {"連続処理：画像ファイルとして保存",
         {"BMP File(*.bmp)", "GIF File(*.gif)", "PNG File(*.png)", "JPEG File(*.jpg)", "TIFF File(*.tif)",
          "FPX File(*.fpx)", "PCX File(*.pcx)", "WMF File(*.wmf)", "EMF File(*.emf)"},
         "All JWW DATA|*.jwc;*.jwk;*.jww;*.jws;*.1;*.qdx|JWC File(*.jwc)|*.jwc|JWK File(*.jwk)|*.jwk|JWW "
         "File(*.jww)|*.jww|JWS File(*.jws)|*.jws|JWW Clipboard File(*.1)|*.1|QDX File(*.qdx)|*.qdx"},
        {"連続処理：座標ファイルとして保存",
         {"CSV File(*.csv)", "TXT File(*.txt)"},
         "All JWW DATA|*.jwc;*.jwk;*.jww;*.jws;*.1;*.qdx|JWC File(*.jwc)|*.jwc|JWK File(*.jwk)|*.jwk|JWW "
         "File(*.jww)|*.jww|JWS File(*.jws)|*.jws|JWW Clipboard File(*.1)|*.1|QDX File(*.qdx)|*.qdx"},
        {"連続処理：JWC/JWK→JWW/JWS変換",
         {"JWW/JWS File(*.jww/jws)"},
         "All JWW DATA|*.jwc;*.jwk|JWC File(*.jwc)|*.jwc|JWK File(*.jwk)|*.jwk"},
        {"連続処理：JWC/JWW→JWS変換",
         {"JWS File(*.jws)"},
         "All JWW DATA|*.jwc;*.jww;*.qdx|JWC File(*.jwc)|*.jwc|JWW File(*.jww)|*.jww|QDX File(*.qdx)|*.qdx"},
        {"連続処理：画像を相対パスにして保存", {"JWW File(*.jww)"}, "All JWW DATA(*.jww)|*.jww"},
    };
    // A kind outside the table gets the nearest entry: -1 gives the first and 9 the last. JobFor
    // is stricter and gives no job for a kind it does not know.
    return kinds[std::clamp(kind, 0, 5)];
}

using TWorker = std::function<bool(TMainWindowServices&, const std::string& output)>;

// What a row of the run does: the label of its result line, the output's extension (empty: the
// source's) and the worker.
struct TBatchJob {
    std::string Label;
    std::string Extension;
    TWorker Run;
};

// The converted image formats: the work bitmap at 24 bits per pixel, then the converter. A work
// bitmap that cannot be written is the file's failure, and the converter is not called.
TWorker ViaWorkBitmap(bool (TMainWindowServices::*convert)(const std::string&, const std::string&)) {
    // The member pointer is captured by value, because the worker runs long after ViaWorkBitmap
    // has returned.
    return [convert](TMainWindowServices& s, const std::string& output) {
        const std::string bitmap = WorkBitmapPath();
        return s.SaveBitmapFile(4, bitmap) && (s.*convert)(bitmap, output);
    };
}

// The job of a row, none for a source the job does not take.
std::optional<TBatchJob> JobFor(int32_t kind, int32_t format, const std::string& sourceExtension) {
    using S = TMainWindowServices;
    // The comparisons below expect upper case with the leading dot, such as ".JWC", which is the
    // form Button7Click asks UpperCaseExtension for.
    const std::string& ext = sourceExtension;
    switch (kind) {
    case BatchSaveV420:
        // The empty extension keeps the source's file name, so with the same-place option the
        // output is the source itself.
        return TBatchJob{"V420", {}, [](S& s, const std::string& o) { return s.SaveAsV420(o); }};
    case BatchSaveImages:
        switch (format) {
        case 0:
            return TBatchJob{"BMP", ".bmp", [](S& s, const std::string& o) {
                                 // The colour mode is asked for when the row is run, unlike the
                                 // fixed mode 4 of the work bitmap.
                                 return s.SaveBitmapFile(s.BmpColorMode(), o);
                             }};
        case 1:
            return TBatchJob{"GIF", ".gif", ViaWorkBitmap(&S::ConvertBmpToGif)};
        case 2:
            return TBatchJob{"PNG", ".png", ViaWorkBitmap(&S::ConvertBmpToPng)};
        case 3:
            return TBatchJob{"JPG", ".jpg", ViaWorkBitmap(&S::ConvertBmpToJpeg)};
        case 4:
            return TBatchJob{"TIF", ".tif", ViaWorkBitmap(&S::ConvertBmpToTiff)};
        case 5:
            return TBatchJob{"FPX", ".fpx", ViaWorkBitmap(&S::ConvertBmpToFpx)};
        case 6:
            return TBatchJob{"PCX", ".pcx", ViaWorkBitmap(&S::ConvertBmpToPcx)};
        case 7:
            return TBatchJob{"WMF", ".wmf", [](S& s, const std::string& o) { return s.SaveMetafile(0, o); }};
        case 8:
            return TBatchJob{"EMF", ".emf", [](S& s, const std::string& o) { return s.SaveMetafile(1, o); }};
        default:
            return std::nullopt;
        }
    case BatchSaveCoordinates:
        // Index 0 is CSV and any other index falls to TXT, which matches the two entries in
        // KindText.
        if (format == 0)
            return TBatchJob{"CSV", ".csv", [](S& s, const std::string& o) { return s.SaveZahyoCsv(o); }};
        return TBatchJob{"TXT", ".txt", [](S& s, const std::string& o) { return s.SaveZahyoTxt(o); }};
    case BatchJwcJwkToJwwJws:
        if (ext == ".JWC")
            return TBatchJob{"JWC→JWW"_sjis, ".jww",
                             [](S& s, const std::string& o) { return s.SaveJwcAsJww(o); }};
        if (ext == ".JWK")
            return TBatchJob{"JWK→JWS"_sjis, ".jws",
                             [](S& s, const std::string& o) { return s.SaveJwkAsJws(o); }};
        return std::nullopt;
    case BatchJwcJwwToJws:
        if (ext == ".JWC")
            return TBatchJob{"JWC→JWS"_sjis, ".jws",
                             [](S& s, const std::string& o) { return s.SaveJwcAsJws(o); }};
        if (ext == ".JWW" || ext == ".QDX")
            return TBatchJob{"JWW→JWS"_sjis, ".jws",
                             [](S& s, const std::string& o) { return s.SaveJwwAsJws(o); }};
        return std::nullopt;
    case BatchRelativeImagePaths:
        if (ext == ".JWW")
            return TBatchJob{"相対パス"_sjis, {}, [](S& s, const std::string& o) {
                                 return s.SaveWithRelativeImagePaths(o);
                             }};
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// The jobs that write drawings keep a drawing they write over under its backup name, as the single
// saves do; image and coordinate files are replaced without one, as by their single saves.
bool KeepsBackups(int32_t kind) {
    return kind != BatchSaveImages && kind != BatchSaveCoordinates;
}

std::string FileNameOf(const std::string& path) {
    // Only '/' separates folders here: "/in/a.jww" gives "a.jww", and a path without a slash is
    // returned whole.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string WorkBitmapPath() {
    // The name is fixed, so each image conversion writes over the work bitmap of the one before.
    return TempFolder + "tmp.bmp";
}

std::string WithExtension(const std::string& path, const std::string& extension) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot counts only after the last slash, so that a folder name is not cut. With ".jws",
    // "/a.b/plan" becomes "/a.b/plan.jws" and "/a/plan.v2.jww" becomes "/a/plan.v2.jws".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + extension;
}

TForm6::TForm6(QWidget* parent) : QDialog(parent) {
    resize(640, 440);
    FolderChooser = [this](const TFileChoice& choice) { return ChooseFilesWithQt(choice, this); };
    List = new TBatchListEditor(this);
    // The callback looks up StatusBar1 when it is called, not now; the label is created just
    // below, so no status may be shown before that.
    List->ShowStatus = [this](const std::string& text) { SetStatus(text); };
    StatusBar1 = new QLabel(this);
    StatusBar1->setFrameShape(QFrame::Panel);
    // Radio buttons with the same parent exclude each other, so the rest of the code tests or sets
    // just one of the two.
    RadioButton1 = new QRadioButton(Utf8("同一場所"), this);
    RadioButton2 = new QRadioButton(Utf8("指定場所"), this);
    RadioButton1->setChecked(true);
    Button8 = NewButton("参照", this);
    Edit1 = NewEdit(this, 0);
    // Read-only to the user: the folder changes only through Button8Click or when FormShow loads
    // the fields.
    Edit1->setReadOnly(true);
    ComboBox1 = new QComboBox(this);
    Button7 = NewButton("開始(&S)", this);
    Button9 = NewButton("閉", this);

    auto* place = new QGridLayout;
    place->addWidget(NewLabel("保存先", this), 0, 0);
    place->addWidget(RadioButton1, 0, 1);
    place->addWidget(RadioButton2, 0, 2);
    place->addWidget(Button8, 0, 3);
    place->addWidget(Edit1, 1, 0, 1, 4);
    place->addWidget(NewLabel("オプション", this), 2, 0);
    place->addWidget(ComboBox1, 2, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button7);
    buttons->addWidget(Button9);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(List, 1);
    layout->addLayout(place);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);

    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
}

void TForm6::ShowModal(TForm6Fields& fields) {
    Fields = fields;
    FormShow();
    exec();
    FormClose();
    fields = Fields;
}

void TForm6::FormShow() {
    const TKindText& kind = KindText(Fields.BatchKind);
    SetEditPath(Edit1, Fields.BatchOutputFolder);
    (Fields.BatchToOutputFolder ? RadioButton2 : RadioButton1)->setChecked(true);
    SetStatus({});
    // The same dialog serves each kind in turn, so the formats of the previous show have to go
    // first.
    ComboBox1->clear();
    for (const char* format : kind.Formats)
        ComboBox1->addItem(Utf8(format));
    // Nothing is preselected, even when there is a single format; CheckStart refuses to start
    // until one is chosen.
    ComboBox1->setCurrentIndex(-1);
    setWindowTitle(Utf8(kind.Caption));
    List->FileFilter = QtFilterOf(kind.Filter);
    // The list editor works on its own copies of these two folders, and FormClose fetches them
    // back.
    List->BatchInputFolder = Fields.BatchInputFolder;
    List->BatchListFolder = Fields.BatchListFolder;
    List->Refresh();
    List->StringGrid1->setFocus();
}

void TForm6::FormClose() {
    Fields.BatchOutputFolder = EditPath(Edit1);
    Fields.BatchToOutputFolder = RadioButton2->isChecked();
    Fields.BatchInputFolder = List->BatchInputFolder;
    Fields.BatchListFolder = List->BatchListFolder;
}

void TForm6::Button8Click() {
    TFileChoice choice;
    choice.Folder = EditPath(Edit1);
    choice.FileName = "　"_sjis;
    choice.Save = true;
    const std::vector<std::string> chosen =
        FolderChooser ? FolderChooser(choice) : std::vector<std::string>{};
    // A cancelled choice leaves both the folder and the radio buttons as they were.
    if (chosen.empty()) return;
    SetEditPath(Edit1, FolderWithSlash(chosen.front()));
    // Choosing a folder also switches to it, since the folder is ignored while the same-place
    // option is checked.
    RadioButton2->setChecked(true);
}

std::string TForm6::OutputFolder() const {
    // A folder kept from an older setting may lack its last separator.
    std::string folder = EditPath(Edit1);
    // An empty folder stays empty; adding the separator would turn it into the root "/".
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

void TForm6::Button9Click() {
    reject();
}

void TForm6::SetStatus(const std::string& text) {
    StatusBar1->setText(ToShownText(text));
    // setText only schedules a repaint, and a row's work holds up the event loop, so the text is
    // drawn at once.
    StatusBar1->repaint();
}

void TForm6::SetButtonsEnabled(bool enabled) {
    List->SetButtonsEnabled(enabled);
    for (QPushButton* button : {Button7, Button8, Button9})
        button->setEnabled(enabled);
}

// Stops at the first thing missing, tells the user and moves the focus to the control that can put
// it right. Button7Click changes nothing until this has returned true.
bool TForm6::CheckStart() {
    if (!List->List().HasAnyPath()) {
        ShowConfirmation("変換するファイルが指定されていません。"_sjis);
        List->StringGrid1->setFocus();
        return false;
    }
    if (ComboBox1->currentIndex() < 0) {
        ShowConfirmation("変換オプションが指定されていません。"_sjis);
        ComboBox1->setFocus();
        return false;
    }
    // This comes before the folder check because it switches to the chosen-folder option itself;
    // on the next start an empty folder is then caught below.
    if (Fields.BatchKind == BatchRelativeImagePaths && RadioButton1->isChecked()) {
        ShowConfirmation("この変換では、同一場所（同一フォルダ）への変換は出来ません。"_sjis);
        RadioButton2->setChecked(true);
        Button8->setFocus();
        return false;
    }
    if (RadioButton2->isChecked() && Edit1->text().isEmpty()) {
        ShowConfirmation("保存先の場所（フォルダ）が指定されていません。"_sjis);
        Button8->setFocus();
        return false;
    }
    return true;
}

void TForm6::Button7Click() {
    if (!CheckStart() || Services == nullptr) return;
    // Format and kind are taken once, so they stay the same for the whole run although messages
    // are handled between rows.
    const int32_t format = ComboBox1->currentIndex();
    const int32_t kind = Fields.BatchKind;
    const TBatchFileList& list = List->List();
    // What this run wrote, with the source it came from.
    std::vector<std::pair<std::string, std::string>> written;
    ResultLines.clear();
    // Has to come before the loop: ProcessPendingMessages can deliver clicks, and a second click
    // on Button7 would start a run inside this one.
    SetButtonsEnabled(false);
    for (int32_t row = 0; row < list.RowCount(); ++row) {
        ProcessPendingMessages();
        List->SelectRow(row);
        const std::string source = list.Path(row);
        const std::string n = std::to_string(row + 1);
        // With the same-place option the output starts out as the source path itself, and only a
        // new extension moves it away from the source.
        std::string output = RadioButton2->isChecked() ? OutputFolder() + FileNameOf(source) : source;
        SetStatus(n + "："_sjis + source);
        // Blank rows are skipped but still counted, so the number shown is the row's place in the
        // list.
        if (source.empty()) continue;
        const std::optional<TBatchJob> job = JobFor(kind, format, UpperCaseExtension(source));
        // A source the job does not take, or one that is not there, gets no result line; only its
        // status text was shown.
        if (!job || !FileExists(source)) continue;
        // For example "/in/a.jwc" with the folder "/out/" and a JWS job becomes "/out/a.jws".
        if (!job->Extension.empty()) output = WithExtension(output, job->Extension);

        // A listed drawing is never replaced before its own row reads it, nor an output of this
        // run by another source's.
        auto otherSource = [&](const std::string& a) { return !a.empty() && !IsSameFile(a, source); };
        bool refused = false;
        // With "/in/a.jww" and "/out/a.jww" both listed and "/out/" as the folder, the first row
        // is refused because it would write over the second source. Rows already done count as
        // well.
        for (const std::string& other : list.Paths())
            refused = refused || (otherSource(other) && IsSameFile(output, other));
        // With "/d/a.jwc" and "/d/a.jww" both turned into "/d/a.jws", the first to succeed keeps
        // the name and the other is refused. A source listed twice may write its output again.
        for (const auto& [out, from] : written)
            refused = refused || (otherSource(from) && IsSameFile(output, out));
        // The relative-path save copies the images beside the output: never into the source's folder.
        if (kind == BatchRelativeImagePaths && IsSameFile(FolderOfPath(output), FolderOfPath(source)))
            refused = true;

        bool ok = false;
        bool replaced = false;
        if (!refused) {
            // Opening replaces the drawing the services hold, so it waits until the row has passed
            // the refusal checks.
            const TOpenOutcome opened = Services->OpenDrawing(source);
            // A refused file left the previous drawing open; a file read in part never replaces
            // its own source.
            const bool writable = opened == TOpenOutcome::Read ||
                                  (opened == TOpenOutcome::ReadInPart && !IsSameFile(output, source));
            if (writable) {
                // Must be asked before the worker runs, since afterwards the output exists either
                // way.
                replaced = PathExists(output);
                // Kept in a named local so that it lives until the worker has finished; a
                // temporary would be gone before the save. The kinds that keep no backups get a
                // default one.
                const BackupOnCommit backup =
                    KeepsBackups(kind) ? KeepBackupWhenReplacing(output) : BackupOnCommit();
                ok = job->Run(*Services, output);
                // Only successful saves are recorded, so a failed row leaves its output name free
                // for a later one.
                if (ok) written.emplace_back(output, source);
            }
        }
        // Refused, unopened and failed rows all get the same × mark, and the overwrite note
        // appears only after a success. A second row saved over an existing file reads
        // "V420○：2：/out/b.jww（上書き）".
        ResultLines.push_back(job->Label + (ok ? "○："_sjis : "×："_sjis) + n + "："_sjis + output +
                              (ok && replaced ? "（上書き）"_sjis : ""));
        SetStatus(ResultLines.back());
    }
    // The skips above only move on to the next row, so the buttons come back even when no row was
    // converted.
    SetButtonsEnabled(true);
}

} // namespace karvo
