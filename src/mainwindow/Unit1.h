#pragma once
// TForm1, the main window: the program's start and end, the settings it holds for the run, opening
// drawings by their extension, the file watch that reloads the open drawing, the pens and line types
// taken from drawings, Jw_cad's reference strings, the drawing pass with its back buffer, the view
// with its zooms, jumps, keys, wheel and mouse gestures, and the layer and block trees beside the
// drawing.
//
// The window owns the JWW document and the drawing attributes (GraAttribute) from its start-up to
// its close. Every handler does nothing while DrawBusy is set: a drawing pass is running and lets
// messages in, so the documents, the view and the attributes must stay as they are.
//
// World coordinates are drawing millimetres with y up; the paint box maps them to its pixels through
// the program-wide view transform (UnitGval). Texts are Shift-JIS; they become QStrings only where
// a widget shows them.

#include "dialogs/MainWindowServices.h"
#include "foundation/DrawingPath.h"
#include "foundation/ViewMath.h"
#include "foundation/jwwtype.h"
#include "jww/JwwPenUnits.h"
#include "mainwindow/PaintBox.h"
#include "mainwindow/Unit1_dialogs.h"
#include "mainwindow/Unit1_settings.h"
#include "mainwindow/clipboards.h"
#include "platform/SaveDialog.h"
#include "platform/WorkFolder.h"

#include <QIcon>
#include <QImage>
#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QAction;
class QMouseEvent;
class QFileDialog;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTimer;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace karvo {

class BlockTreeModel;

class TJwcData;
class TJwkData;
class TJwwData;
class TJcfData;
class TLegacyDocument;
struct TSaveKindTexts;
class TJwsData;
class TJwTrans;
class TgraAttribute;
class TCanvas;
struct TJwwPick;
struct TJwwFamilyDrawing;
struct TPrintDocuments;
class TCanvas;

// The kinds of file the main window opens, by upper-cased extension.
enum class TDrawingKind { None, Jwc, Jwk, Jww, Qdx, Jws, Clip };

// ".JWC" ... ".1" (with the dot, any case) to its kind; None for any other extension.
TDrawingKind DrawingKindOf(std::string_view extension);

// Which of the seven save and convert items suit an open drawing of that kind, in the order
// MnuFileSaveSame, MnuFileSaveV420, MnuFileSaveRpath, MnuFileSaveQDX, MnuFileQDXtoJWW,
// MnuFileJWCtoJWW, MnuFileJWCtoJWS.
std::array<bool, 7> FileItemStatesFor(TDrawingKind kind);
// What status panel 1 says of a file that cannot be opened at all: missing, a drawing the user may
// not read, or no drawing (a folder, a pipe, an empty file, a file of no known kind or of the wrong
// signature).
std::string WhyNotOpened(const std::string& path);

// ---- Pens and line types taken from a JWW or QDX drawing ----------------------------------------

// The pens of the drawing's screen set (source 1) or printer set (source 2) into `attributes`, and
// the background scheme that a nearly black or nearly white background entry asks for (any source
// from 1 on); `backgroundMode` takes the scheme chosen. Values from the file are held to what the
// settings file accepts: colours 24 bits, widths 0..500 mm, point sizes 0.01..500 mm.
void ApplyJwwPensTo(const TJwwData& doc, int32_t source, double unit, int32_t& backgroundMode,
                    TgraAttribute& attributes);
// The line types of the drawing's screen set (source 1) or printer set (source 2) into `attributes`;
// any other source changes nothing.
void ApplyJwwLineTypesTo(const TJwwData& doc, int32_t source, double unit, TgraAttribute& attributes);

// The folder part of a path held in a setting, with its separator ("/", "\\" or ":"); empty when
// it has none.
std::string SettingFolderPart(const std::string& path);

// The settings dialog's fields from the settings and the drawing attributes, and back (the grey
// colour and the auxiliary and base-point switches also into the attributes). The document and the
// page are the caller's to set.
TForm2Fields SettingsDialogFieldsOf(const TMainSettings& settings, const TgraAttribute& attributes);
void TakeSettingsDialogFields(const TForm2Fields& fields, TMainSettings& settings, TgraAttribute& attributes);

// ---- Reference strings -----------------------------------------------------------------------

// The reference file named in Jw_cad's settings file, upper-cased, and as it is written there (this
// system's file names differ by case); false when the settings file has no REF_FILE line before its
// END line or cannot be read.
bool ReadRefFileNameFrom(const std::string& jwfPath, std::string& upperCased, std::string& asWritten);
// Appends the pairs of a reference file that count (a "%%" name without blanks, a tab, the value).
void ReadRefStrings(const std::string& path, std::vector<TRefStrList>& pairs);

// Where a block insert lies: its insertion point, its extents box and its definition name.
struct TBlockInsertPlace {
    double X = 0;
    double Y = 0;
    double MinX = 0;
    double MinY = 0;
    double MaxX = 0;
    double MaxY = 0;
    std::string Name;
};

// ---- The main window -------------------------------------------------------------------------

class TForm1 : public QMainWindow, public TMainWindowServices {
    Q_OBJECT

public:
    // `arguments`: the command line after the program name, as the system passed it (UTF-8).
    explicit TForm1(std::vector<std::string> arguments, QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- Life cycle (Unit1.cpp) ----

    // The start-up sequence; runs once, when the window is first shown.
    void FormShow();
    // The shut-down sequence; `allowed` false keeps the window open (a pass is running).
    void FormClose(bool& allowed);
    // Empties JwwDoc and deletes the images unpacked from the drawing it held.
    void ClearJwwDocument();
    // Empties every document before another file is read.
    void ClearAllDocuments();
    // The JWC or JWK document for those kinds; null for the others.
    TLegacyDocument* LegacyDocumentOf(TDrawingKind kind) const;
    // The JWW, QDX, JWS or clipboard document for those kinds; empty for the others.
    std::optional<TJwwFamilyDrawing> JwwFamilyDrawingOf(TDrawingKind kind) const;
    // Deletes the images that the QDX reader extracted, then empties ImageNameMap.
    void DeleteTempImageFiles();
    // Size in bytes and "yyyy/mm/dd hh:mm:ss" of the last write (local time) of an existing file;
    // 0 and an empty text otherwise.
    static void GetFileSizeAndTime(const std::string& path, int64_t& size, std::string& stamp);

    // ---- Menus, status bar and timer (Unit1_menus.cpp) ----

    // Enables an item only when its command exists and `state` asks for it.
    void SetCommandState(QAction* action, bool state);
    // The state last asked for by SetCommandState (the item may still be disabled because its
    // command does not exist yet).
    bool CommandState(const QAction* action) const;
    // Status panel 0 or 1; `now` repaints the status bar at once, so that the text shows during
    // long work.
    void SetStatusText(int panel, const std::string& text, bool now = true);
    const std::string& StatusText(int panel) const { return FStatusTexts[panel == 0 ? 0 : 1]; }
    const std::string& Caption() const { return FCaption; }
    // Panel 1, painted at once: what the dialogs show there.
    void ShowStatusMessage(const std::string& text) override { SetStatusText(1, text); }
    const std::string& CurrentDrawingFile() const override { return CurrentFile; }
    void SetCaption(const std::string& caption);
    // Timer1 keeps its interval; an interval of 0 or less never fires, as if the timer stayed off.
    void SetTimer1Interval(int32_t milliseconds);
    int32_t Timer1Interval() const { return FTimer1Interval; }
    void StartTimer1();
    void StopTimer1();
    bool Timer1Running() const;
    // Interval PollInterval, started: how a command gives the watch back.
    void RestartTimer1();

    // The dialogs' calls; SetDialogCalls gives the items of the dialogs present their commands.
    TDialogCalls Dialogs;
    void SetDialogCalls(TDialogCalls calls);

    // ---- Opening (Unit1_open.cpp) ----

    void MnuFileOpenClick();
    // The thumbnail browser; the file a left click chose is opened when it exists.
    void MnuFileSumOpenClick();
    // Opens the file by its extension. After the call CurrentFile equals `path` only when the file
    // was opened or was the open drawing already.
    void OpenDrawingFile(const std::string& path) override;
    TOpenOutcome OpenDrawing(const std::string& path) override;
    int32_t BmpColorMode() const override { return Settings.BmpColorMode; }
    // The opening sequence of a ".1" clipboard file alone: its layout test, then the reading and the
    // drawing. False, with nothing changed, when the file is refused.
    bool OpenJwwClipFile(const std::string& path);
    // The pen and line-type steps of the opening sequences and their reloads.
    void InitPensOnJwcOpen();
    void InitLineTypesOnJwcOpen();
    void InitPensOnJwsOpen();
    void InitLineTypesOnJwsOpen();
    void ApplyJwwPens();
    void ApplyJwwLineTypes();
    // RefFileName from Jw_cad's settings file beside JwCadProgram.
    void ReadRefFileName();
    // RefStrings from the reference file, a bare name taken from the open drawing's folder.
    void LoadRefStrList();

    // ---- File watch (Unit1_watch.cpp) ----

    void Timer1Timer();

    // ---- Drawing pass and view (Unit1_draw.cpp) ----

    void DrawDocument(const std::string& extension);
    // The open document drawn on `canvas` with the current view, by the kind of `extension` and
    // DrawOrder: the pass and every picture export draw through it. Any other kind draws nothing.
    void DrawOpenDocument(TCanvas& canvas, const std::string& extension);
    // The window's repaint: the background and the back buffer, no drawing pass.
    void FormPaint();
    // The paint box's picture was made anew at another size: a grown one is drawn for its new size
    // with the view kept, a smaller one shows what the back buffer holds.
    void PaintBoxResized();
    void RedrawView();
    // The view transform that fits DrawingExtents into the paint box at 0.9 of the tighter
    // direction, times ZoomFactor.
    void FitDrawingToView();
    void ShowFitZoomed(const std::string& path);
    void CancelRubberBand();
    void DrawRubberBox();
    void DrawRubberLine();

    // ---- Trees (Unit1_layertree.cpp, Unit1_blocktree.cpp) ----

    void UpdateLayerTreeView();
    // kind 0: the JWW document (".JWW", ".QDX"), 1 the JWS document, 2 the clipboard document.
    void FillBlockTreeView(int kind);
    // Layer tree node by its absolute index: group g at 17 g, layer l of group g at 17 g + 1 + l.
    QTreeWidgetItem* LayerTreeNode(int absoluteIndex) const;
    // The state picture of a layer node: 1 shown, 2 grey, 3 hidden (0 for a group node).
    static int LayerNodeState(const QTreeWidgetItem* node);
    void SetLayerNodeState(QTreeWidgetItem* node, int state) const;

    // ---- View and navigation (Unit1_view.cpp) ----

    // The view operations: each computes the window, then runs a drawing pass.
    // ZoomAtPoint takes a point on the screen (it need not lie on the paint box).
    void ZoomAtPoint(int32_t screenX, int32_t screenY, double factor);
    void ZoomToBox(double x1, double y1, double x2, double y2);
    void ZoomOutAroundBox(double x1, double y1, double x2, double y2);
    void ShowPaperRange();
    // n = 1 ... 8.
    void ShowJumpPosition(int n);
    void PanToPoint(double x, double y);
    // The XOR pick circle of 5 pixels at a drawing point; drawn twice it is gone.
    void DrawPickCircle(double x, double y);
    // True when the key was handled; it then goes no further.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void FormMouseWheelDown(int32_t screenX, int32_t screenY);
    void FormMouseWheelUp(int32_t screenX, int32_t screenY);
    void PaintBox1MouseDown(const QMouseEvent& event, bool doubleClick);
    void PaintBox1MouseMove(const QMouseEvent& event);
    void PaintBox1MouseUp(const QMouseEvent& event);
    // MnuViewBai1Click ... MnuViewBai9Click and MnuViewMJ1Click ... MnuViewMJ8Click.
    void MnuViewBaiClick(int n);
    void MnuViewMJClick(int n);

    // ---- Reports (Unit1_report.cpp) ----

    // Writes the lines as the whole new "tempo.txt" of the work folder with the file watch
    // stopped, then loads it into the memo window and shows that. False when the file could not be
    // written: the previous report stays, the memo window is left alone and status panel 1 says so.
    bool WriteReport(const std::vector<std::string>& lines);
    // View > "メモ画面(&N)".
    void MnuViewMemoClick();

    // ---- Statistics reports (Unit1_statistics.cpp) ----

    void MnuViewZdataClick();
    void MnuViewLGdataClick();
    void MnuViewLdataClick();
    void MnuViewCdataClick();
    void MnuViewTdataClick();
    void MnuViewMdataClick();
    void MnuViewTotalMojiClick();
    void MnuViewTotalMojiSunpoClick();
    void MnuViewTotalBlockClick();

    // ---- Element information (Unit1_elementinfo.cpp) ----

    void MnuViewElementClick();
    // Click mode 1, with the drawing point where the button went down.
    void ShowElementInfo(double x, double y);

    // ---- Picks and measurement (Unit1_clicks.cpp) ----

    void MnuViewPosOrgIniClick();
    void MnuViewPosOrgClick();
    void MnuViewPosClick();
    void MnuViewDistClick();
    // Click modes 2, 3, 10 and 11; `rightButton` asks for the nearest end point.
    void PickAtClick(double x, double y, bool rightButton);
    // The characteristic point of an element nearest to (x, y) within the pick distance, in drawing
    // and real units with the scale of the element's own layer; the element is highlighted.
    bool FindNearestEndPoint(double x, double y, double& px, double& py, double& realX, double& realY,
                             double& scale);
    // The coordinate report of a point against the relative origin.
    void ShowPosInfo(double px, double py, double realX, double realY);
    // The distance report from the stored start point to this end point.
    void ShowDistInfo(double px, double py, double realX, double realY);

    // ---- Layer tree handlers (Unit1_layertree_events.cpp) ----

    void TreeView1Click();
    void TreeView1MouseDown();
    void Button1Click();
    void Button9Click();
    void Label2DblClick();
    // The absolute index of a layer tree node (17 g for group g, 17 g + 1 + l for its layer l); -1
    // for none.
    int LayerTreeIndexOf(const QTreeWidgetItem* node) const;

    // ---- Block tree handlers (Unit1_blocktree_events.cpp) ----

    void TreeView2Click();
    void TreeView2DblClick();

    // ---- Settings command (Unit1_setcommand.cpp) ----

    // MnuSet1Click ... MnuSet5Click.
    void MnuSetClick(int page);
    void ShowSettingsDialog(int page);

    // ---- Rounding and block explosion (Unit1_edit.cpp) ----

    void MnuEditMarumeClick();
    void MnuEditExplodeClick();
    // Explodes every block insert of the open document, then takes its layers, extents and trees
    // again and redraws; false when the document refused (it is then as it was).
    bool ExplodeDrawingBlocks();

    // ---- Starting Jw_cad (Unit1_jwcad.cpp) ----

    void MnuViewJWWClick();

    // ---- Print and batch commands (Unit1_print.cpp) ----

    void MnuFilePrintSetClick();
    void MnuFilePrintClick();
    void MnuFilePrint2Click();
    void MnuFilePrint3Click();
    // MnuFileMultiSaveV420Click ... MnuFileMultiSaveRpathClick by their batch kind.
    void MnuFileMultiClick(int batchKind);
    void MnuFileMultiPrintClick();
    void MnuFileExitClick();

    // ---- Conversions of JWC drawings and JWK symbols (Unit1_convert.cpp) ----

    // "JWC/JWK→JWW/JWS変換": the open JWC drawing into a JWW drawing, the open JWK symbol into a
    // JWS symbol, under the name chosen in the save dialog (whatever its extension).
    void MnuFileJWCtoJWWClick();
    // The workers of the conversion commands and of batch processing: each fills a document that
    // is not the open one, writes it at version 420 and empties it again; false when the conversion
    // or the write failed (nothing is written then).
    bool SaveJwcAsJww(const std::string& path) override;
    bool SaveJwkAsJws(const std::string& path) override;
    bool SaveJwcAsJws(const std::string& path) override;
    // The rounding settings of the conversions (KETAC, MARUC, LZERO, SEIDC) into the converter.
    void HandRoundingSettingsToConverter();

    // ---- Save dialog and save-target checks (Unit1_savetarget.cpp) ----

    // SaveDialog1 set up by `setup` and shown (or SaveDialogAnswer asked in its place); the chosen
    // path, or nothing when the dialog was cancelled.
    std::optional<std::string> ExecuteSaveDialog(const TSaveDialogSetup& setup);
    // When set, ExecuteSaveDialog asks this instead of showing the dialog (tests answer here).
    std::function<std::optional<std::string>(const TSaveDialogSetup&)> SaveDialogAnswer;

    // The checks every writing command runs on its chosen path, each in the order its command
    // gives. A check that refuses has shown its box and cancelled the save with `cancelText`
    // (CancelSave), and returns false; the command then stops.
    // The open file itself (hard links and, where the file system folds case, other letter case
    // included): the error box.
    bool CheckNotOpenFile(const std::string& path, const std::string& cancelText);
    // The work folder or anything below it: the confirmation box with OK.
    bool CheckNotInWorkFolder(const std::string& path, const std::string& cancelText);
    // Something already at the path: the overwrite question; true for Yes or when nothing is there.
    bool CheckOverwrite(const std::string& path, const std::string& cancelText);
    // After Yes a save keeps the file it replaces under its plain backup name ("plan._JWW") by
    // holding KeepBackupWhenReplacing (foundation/BackupName.h) around its write.
    // Pending messages handled, the file watch restarted, `text` in status panel 1.
    void CancelSave(const std::string& text);
    // "<task>中です..." in status panel 1 while `worker` writes `path`, then "<task>を行いました。"
    // or "<task>出来ませんでした。" by its result.
    void RunWriterWithStatus(const std::string& task, bool (TForm1::*worker)(const std::string&),
                             const std::string& path);

    // ---- Save commands (Unit1_save.cpp) ----

    void MnuFileSaveSameClick();
    void MnuFileSaveV420Click();
    void MnuFileSaveRpathClick();
    // The open drawing as version 420, the document chosen by the path's extension (".JWW" with its
    // bound images copied beside it, ".JWS", ".1"); false, with nothing written, for any other. No
    // checks and no questions: the batch run may pass the drawing's own path.
    bool SaveAsV420(const std::string& path) override;
    // The open JWW drawing with its placed images copied into the path's folder (or ImageSubfolder
    // below it) and its image texts naming those copies; shows its own success text. True when the
    // drawing was written.
    bool SaveWithRelativeImagePaths(const std::string& path) override;

    // ---- QDX commands (Unit1_qdx.cpp) ----

    void MnuFileSaveQDXClick();
    void MnuFileQDXtoJWWClick();

    // ---- Coordinate files and conversions (Unit1_coord.cpp) ----

    void MnuFileSaveZahyoClick();
    // The open drawing's coordinate text, comma-separated with quoted texts (Csv) or TAB-separated
    // (Txt), by the open file's kind; false for no drawing and when the export failed.
    bool SaveZahyoCsv(const std::string& path) override;
    bool SaveZahyoTxt(const std::string& path) override;
    // "JWC/JWW→JWS変換": the open JWC, JWW or QDX drawing as a JWS symbol.
    void MnuFileJWCtoJWSClick();
    // The open JWW or QDX drawing copied into JwsDoc and written as a version-420 symbol; JwsDoc is
    // emptied again whatever happened, so the open drawing and the screen stay as they were. False
    // when another kind is open.
    bool SaveJwwAsJws(const std::string& path) override;

    // ---- JWW clipboard exchange (Unit1_clipboard.cpp) ----

    // File > "JWWクリップボードから開く(&C)": the JWW data on the clipboard opened as a clipboard
    // file ("current.1" of ClipFolder). Data that is not a clipboard file changes nothing, the work
    // files included.
    void MnuFileClipInClick();
    // Edit > "JWWクリップボード形式でコピー(&J)".
    void MnuEditCopy3Click();
    // The open drawing onto the clipboard as JWW clipboard data ("DataObject", "Jw_win" and
    // "Ole Private Data"); false, with the clipboard as it was, when the drawing could not be
    // converted or written or a work file cannot be read.
    bool CopyToJwwClipboard() override;
    // The ids of the three formats; 0 until registered.
    uint32_t CfDataObject = 0;
    uint32_t CfJwWin = 0;
    uint32_t CfOlePrivateData = 0;

    // ---- Image export and picture copies (Unit1_image.cpp) ----

    // The picture of the open drawing in the current view, or refitted to the settings' image size
    // (ImageSizeMode not 0), as a BMP of the colour mode `formatIndex` (BmpColorMode's values).
    // False, with nothing written and an existing file as it was, when the size is refused, the
    // rendering is cut short (ESC) or the file cannot be written.
    bool SaveBitmapFile(int32_t formatIndex, const std::string& path) override;
    // The BMP `source` converted with the image settings; false leaves `target` as it was.
    bool ConvertBmpToGif(const std::string& source, const std::string& target) override;
    bool ConvertBmpToPng(const std::string& source, const std::string& target) override;
    bool ConvertBmpToJpeg(const std::string& source, const std::string& target) override;
    bool ConvertBmpToTiff(const std::string& source, const std::string& target) override;
    bool ConvertBmpToFpx(const std::string& source, const std::string& target) override;
    bool ConvertBmpToPcx(const std::string& source, const std::string& target) override;
    // kind 0 a WMF, 1 an EMF, sized as SaveBitmapFile; the same failures.
    bool SaveMetafile(int32_t kind, const std::string& path) override;
    // The paint box's picture in the current view onto the clipboard, as a bitmap or as an EMF
    // (background always filled); false, with the clipboard as it was, when the rendering is cut
    // short.
    bool CopyBitmapToClipboard();
    bool CopyMetafileToClipboard();
    void MnuEditCopy1Click();
    void MnuEditCopy2Click();
    // File > "画像ファイルとして保存(&I)..." (Unit1_imagefile.cpp).
    void MnuFileSaveImageClick();

    // ---- Settings and state (names as the settings file and the other units know them) ----

    TMainSettings Settings;
    std::string IniFileName;
    std::string CurrentFile;
    // The file's modification time when it was opened or last reloaded; 0 no file, -1 a
    // command-line file waiting to be opened.
    int64_t CurrentFileAge = 0;
    std::string RefFileName;
    std::unique_ptr<TJwcData> JwcDoc;
    std::unique_ptr<TJwkData> JwkDoc;
    std::unique_ptr<TJwwData> JwwDoc;
    std::unique_ptr<TJwsData> JwsDoc;
    std::unique_ptr<TJcfData> JcfDoc; // ".1" clipboard files
    // The converter between the documents; the callers set its source and target before each call.
    std::unique_ptr<TJwTrans> Converter;
    double ZoomFactor = 1.0;
    int32_t ClickMode = 0;
    double RelOriginX = 0, RelOriginY = 0, RelOriginRealX = 0, RelOriginRealY = 0;
    double DistStartX = 0, DistStartY = 0, DistStartRealX = 0, DistStartRealY = 0;
    double DistStartScale = 1.0;
    // The paint box's picture after the last pass; null before the first one.
    QImage BackBuffer;
    // Called each time a pass has filled BackBuffer, before the paint box shows it (the opening
    // benchmark times the opening up to this point).
    std::function<void()> BackBufferFilled;
    // Called with each text a status panel is given (tests follow the progress texts of long work).
    std::function<void(int, const std::string&)> StatusTextShown;
    // Called after each draw of the pick circle, with its drawing point (tests count the XOR draws).
    std::function<void(double, double)> PickCircleDrawn;
    QImage DragBitmap;
    bool DragBitmapValid = false;

    // Gestures on the paint box: buttons and keys seen at the presses (1 left, 2 right, 4 middle,
    // 8 double click, 16 Shift, 32 Alt, 64 Ctrl), where the gesture began, and the XOR shapes on
    // screen (the box in pixels, the line in drawing units).
    int32_t MouseButtons = 0;
    int32_t DragStartX = 0, DragStartY = 0;
    bool RubberBoxShown = false;
    int32_t RubberBoxX1 = 0, RubberBoxY1 = 0, RubberBoxX2 = 0, RubberBoxY2 = 0;
    bool RubberLineShown = false;
    double RubberLineX1 = 0, RubberLineY1 = 0, RubberLineX2 = 0, RubberLineY2 = 0;

    // ---- Components ----

    TPaintBox* PaintBox1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QWidget* Panel2 = nullptr;
    QWidget* Panel3 = nullptr;
    QWidget* Panel4 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button9 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QSplitter* Splitter2 = nullptr;
    QWidget* Panel5 = nullptr;
    QWidget* Panel6 = nullptr;
    QLabel* Label3 = nullptr;
    QTreeView* TreeView2 = nullptr;
    BlockTreeModel* BlockTreeNodes = nullptr; // TreeView2's nodes
    QFileDialog* OpenDialog1 = nullptr;
    QFileDialog* SaveDialog1 = nullptr; // every writing command's
    // The layer tree's state pictures: 0 none, 1 shown, 2 grey, 3 hidden.
    std::array<QIcon, 4> ImageList1;
    QTimer* Timer1 = nullptr;

    QAction* MnuFileOpen = nullptr;
    QAction* MnuFileSumOpen = nullptr;
    QAction* MnuFileClipIn = nullptr;
    QAction* MnuFileSaveSame = nullptr;
    QAction* MnuFileSaveV420 = nullptr;
    QAction* MnuFileSaveRpath = nullptr;
    QAction* MnuFileSaveImage = nullptr;
    QAction* MnuFileSaveZahyo = nullptr;
    QAction* MnuFileSaveQDX = nullptr;
    QAction* MnuFileQDXtoJWW = nullptr;
    QAction* MnuFileJWCtoJWW = nullptr;
    QAction* MnuFileJWCtoJWS = nullptr;
    QAction* MnuFilePrintSet = nullptr;
    QAction* MnuFilePrint = nullptr;
    QAction* MnuFilePrint2 = nullptr;
    QAction* MnuFilePrint3 = nullptr;
    QAction* MnuFileMultiSaveV420 = nullptr;
    QAction* MnuFileMultiSaveRpath = nullptr;
    QAction* MnuFileMultiSaveImage = nullptr;
    QAction* MnuFileMultiSaveZahyo = nullptr;
    QAction* MnuFileMultiJWCtoJWW = nullptr;
    QAction* MnuFileMultiJWCtoJWS = nullptr;
    QAction* MnuFileMultiPrint = nullptr;
    QAction* MnuFileExit = nullptr;
    QAction* MnuEditCopy1 = nullptr;
    QAction* MnuEditCopy2 = nullptr;
    QAction* MnuEditCopy3 = nullptr;
    QAction* MnuEditMarume = nullptr;
    QAction* MnuEditExplode = nullptr;
    std::array<QAction*, 9> MnuViewBai{}; // MnuViewBai1 ... MnuViewBai9
    std::array<QAction*, 8> MnuViewMJ{};  // MnuViewMJ1 ... MnuViewMJ8
    QAction* MnuViewJWW = nullptr;
    QAction* MnuViewZdata = nullptr;
    QAction* MnuViewLGdata = nullptr;
    QAction* MnuViewLdata = nullptr;
    QAction* MnuViewCdata = nullptr;
    QAction* MnuViewTdata = nullptr;
    QAction* MnuViewMdata = nullptr;
    QAction* MnuViewTotalMoji = nullptr;
    QAction* MnuViewTotalMojiSunpo = nullptr;
    QAction* MnuViewTotalBlock = nullptr;
    QAction* MnuViewElement = nullptr;
    QAction* MnuViewPosOrgIni = nullptr;
    QAction* MnuViewPosOrg = nullptr;
    QAction* MnuViewPos = nullptr;
    QAction* MnuViewDist = nullptr;
    QAction* MnuViewMemo = nullptr;
    QAction* MnuSet1 = nullptr;
    QAction* MnuSet2 = nullptr;
    QAction* MnuSet3 = nullptr;
    QAction* MnuSet4 = nullptr;
    QAction* MnuSet5 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Keys and wheel turns anywhere in the window, and the double click on "Layer".
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The start of the commands that work on the open drawing (saves, reports, picks, edits):
    // nothing while a pass runs, the rubber band away, the request for a drawing when none is
    // open; false when the command goes no further.
    bool BeginDrawingCommand();
    // True when a drawing is open; otherwise false, with the request for one in the status bar.
    bool HasOpenDrawing();
    // The watch stopped and the save dialog shown in the open file's folder with filter index 1.
    std::optional<std::string> ChooseSaveTarget(const std::string& filter, const std::string& defaultExt,
                                                const std::string& fileName);
    std::optional<std::string> ChooseSameKindTarget(const TSaveKindTexts& texts, const std::string& notSaved);
    // The chosen path after a dialog whose cancel only restarts the watch; nothing when cancelled.
    std::optional<std::string> TakeChosenPath(const std::optional<std::string>& chosen);
    // Steps 5 to 7 of the QDX-to-JWW command on the chosen path.
    void SaveQdxAsJww(const std::string& path);
    // The coordinate text of the open drawing by its kind: tabs 0 comma-separated, else TAB.
    bool ExportOpenCoordText(int32_t tabs, const std::string& path);

    // The picture size of an export: the paint box's, or the settings' image size with the view
    // refitted (the caller's guard puts the view back); false when that size is refused or gives
    // no view.
    bool PrepareExportView(bool paintBoxSize, int32_t& width, int32_t& height);
    // The open document on a new canvas of that size, background filled; nothing when the pass was
    // cut short.
    std::optional<QImage> RenderBitmap(int32_t width, int32_t height);
    // The open document recorded as a metafile of that size; nothing when the pass was cut short
    // or the recording failed.
    std::optional<std::string> RenderMetafile(bool emf, int32_t width, int32_t height, bool fillBackground);
    // CfDataObject, CfJwWin and CfOlePrivateData registered; false when one is still 0.
    bool RegisterJwwClipFormats();
    // The three (format, work file) entries of a transfer.
    std::vector<TClipbrdList> JwwClipEntries() const;
    // The open drawing written as "current.1" by its kind; false when it was not.
    bool WriteJwwClipFile(const std::string& path);
    // The frame of the two picture copies around `copy`, with their texts.
    void RunPictureCopy(const std::string& working, const std::string& done, const std::string& failed,
                        bool (TForm1::*copy)());

    // The frame of the print and batch commands: nothing while a pass runs, the rubber band away,
    // the open-file and printer tests with their messages, then the watch stopped and held; false
    // when the command goes no further.
    bool BeginDialogCommand(bool needsFile, bool needsPrinter);
    // The hold released and the watch restarted.
    void EndDialogCommand();
    // The five documents, lent to the printing dialogs.
    TPrintDocuments LentDocuments() const;
    // The explosion's question; true for Yes.
    bool AskExplodeAll();

    // Layout and menus (Unit1_menus.cpp).
    void CreateComponents();
    void CreateMenus();
    void CreateStateImages();
    // Connects a menu item to its command; only connected items can be enabled.
    void ConnectCommand(QAction* action, void (TForm1::*command)());
    void ConnectCommand(QAction* action, std::function<void()> command);
    void BuildLayerTree();
    void ApplyFormPlaces();
    void StoreFormPlaces();
    // The seven save and convert items by `states` (FileItemStatesFor); the coordinate file item,
    // which serves every kind, by whether a drawing is open.
    void SetFileItemStates(const std::array<bool, 7>& states, bool drawingOpen);

    // Opening (Unit1_open.cpp).
    static bool AcceptsDrawingFile(TDrawingKind kind, const std::string& path);
    // False when the file was read only in part.
    bool RunOpeningSequence(TDrawingKind kind, const std::string& path);
    // Reads the file into its document; false when the reader stopped part-way.
    bool ReadDrawing(TDrawingKind kind, const std::string& path);
    void TakePensAndLineTypes(TDrawingKind kind);
    void ApplyLayersAndExtents(TDrawingKind kind);
    void FillTrees(TDrawingKind kind);
    // After a pass of a freshly read drawing: say so when the reader replaced characters.
    void ReportReplacedCharacters();

    // File watch (Unit1_watch.cpp).
    void ReloadInPlace();

    // View and trees (Unit1_view.cpp, Unit1_layertree_events.cpp, Unit1_blocktree_events.cpp).
    void ConnectNavigation();
    void ConnectLayerTree();
    void ConnectBlockTree();
    // Steps 1 to 4 of a view change: false (and the request for a drawing) when none is open.
    bool BeginViewChange(const std::string& text);
    // Steps 5 to 7: the window, the pass, the file watch again.
    void EndViewChange(const TViewWindow& window);
    // The paper frame of the open drawing's kind.
    TFrame PaperFrameOf(TDrawingKind kind) const;
    // The table index that the selected block tree node names; false for none.
    bool SelectedBlockIndex(int32_t& index) const;
    // Where insert `index` of the open document lies; false when its kind has no block inserts.
    bool BlockInsertOf(int32_t index, TBlockInsertPlace& place) const;
    void FlashBlockInsert(const TBlockInsertPlace& place);

    // Reports, element information and picks.
    void ConnectReports();
    // The frame of a statistics report: the open drawing's kind, or None when it stops (no drawing;
    // a JWC or JWK drawing and `legacyRefusal`, which it then shows). Otherwise the file watch is
    // stopped and, for a `listing`, NameTally emptied.
    TDrawingKind BeginStatisticsReport(const std::string& legacyRefusal, bool listing);
    // The two text reports: every text, with or without the dimension texts of the JWW family.
    void WriteTextTotalReport(bool withDimensionTexts);
    // Enters a click mode with its request, or asks for a drawing.
    void EnterClickMode(int32_t mode, const std::string& request);
    // The scale of a free point: that of the layer group selected in the layer tree (group 0 when
    // none is).
    double FreePointScale() const;
    // Draws a picked element (`draw` with a colour override) in the selection colour, holds it
    // 300 ms, then draws it in its own colours; `circle` adds the XOR pick circle at (x, y) for that
    // time.
    void FlashPick(const std::function<void(TCanvas&, int32_t)>& draw, bool circle, double x, double y);
    // The hit test and the snap search of the open JWW, QDX, JWS or clipboard document; false for
    // the other kinds.
    bool FindJwwFamilyElementAt(TDrawingKind kind, double x, double y, double tolerance,
                                TJwwPick& pick) const;
    bool FindJwwFamilySnapPointAt(TDrawingKind kind, double x, double y, double tolerance, TJwwPick& pick,
                                  double& snapX, double& snapY) const;

    std::vector<std::string> FArguments;
    bool FStarted = false;
    bool FClosed = false;
    ProcessTempFolder FTempFolder;
    std::array<std::string, 2> FStatusTexts;
    std::array<QLabel*, 2> FStatusPanels{};
    std::string FCaption;
    // RefFileName as Jw_cad's settings file writes it, for finding the file.
    std::string FRefFilePath;
    int32_t FTimer1Interval = 0;
    // Bound images that the last SaveAsV420 could not copy beside its file.
    int FBoundImageCopyFailures = 0;
    // Set while a print or batch dialog is shown: the watch stays stopped, whoever starts it.
    bool FTimer1Held = false;
    std::unordered_set<const QAction*> FCommands;
    std::unordered_map<const QAction*, bool> FCommandStates;
    // Wheel turns below a whole notch, kept until they add up to one.
    int FWheelRest = 0;
};

// The main window, created by the main block.
inline TForm1* Form1 = nullptr;

} // namespace karvo
