// The JWW clipboard exchange of the main window: opening the JWW data on the clipboard as a
// clipboard file, and copying the open drawing there as JWW clipboard data. The three formats pass
// through the work files "current.0" ... "current.2" of ClipFolder, this program's own folder, so
// that two running programs never overwrite each other's.
#include "mainwindow/Unit1.h"

#include "clipfile/jclfunit.h"
#include "foundation/UnitGval.h"
#include "foundation/jwwtype.h"
#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "legacy/jwcunit.h"
#include "legacy/jwkunit.h"
#include "legacy/jwtrans.h"
#include "mainwindow/clipboards.h"
#include "platform/Cp932.h"
#include "platform/FileTime.h"
#include "platform/Files.h"

namespace karvo {

using namespace karvo::literals;

namespace {

std::string WorkFile(int n) {
    return ClipFolder + "current." + std::to_string(n);
}

// The transfer's list for the time of one call, emptied afterwards whatever happens.
class TClipbrdListScope {
public:
    explicit TClipbrdListScope(std::vector<TClipbrdList> entries) { SetClipbrdList(std::move(entries)); }
    ~TClipbrdListScope() { ClearClipbrdList(); }
    TClipbrdListScope(const TClipbrdListScope&) = delete;
    TClipbrdListScope& operator=(const TClipbrdListScope&) = delete;
};

} // namespace

bool TForm1::RegisterJwwClipFormats() {
    CfDataObject = RegisterClipFormat("DataObject");
    CfJwWin = RegisterClipFormat("Jw_win");
    CfOlePrivateData = RegisterClipFormat("Ole Private Data");
    return CfDataObject != 0 && CfJwWin != 0 && CfOlePrivateData != 0;
}

std::vector<TClipbrdList> TForm1::JwwClipEntries() const {
    return {{CfDataObject, WorkFile(0)}, {CfJwWin, WorkFile(1)}, {CfOlePrivateData, WorkFile(2)}};
}

void TForm1::MnuFileClipInClick() {
    if (DrawBusy != 0) return;
    CancelRubberBand();
    StopTimer1();
    SetStatusText(1, "JWWクリップボードにデータがありません。"_sjis);
    if (GetClipboardFormatCount() > 2 && !ClipFolder.empty() && RegisterJwwClipFormats()) {
        const std::string path = WorkFile(1);
        bool accepted = false;
        {
            const TClipbrdListScope list(JwwClipEntries());
            SaveClipboardFormatsToFiles();
            // The dumped bytes replace the work files only when they are a clipboard file: the open
            // drawing may be an earlier "current.1", which must not change under it.
            const std::string pending = PendingClipFile(path);
            accepted = FileExists(pending) && TJcfData::IsValidFile(pending);
            if (accepted)
                CommitClipboardFormatFiles();
            else
                DiscardClipboardFormatFiles();
        }
        if (accepted && TJcfData::IsValidFile(path)) {
            DeleteTempImageFiles();
            CurrentFile = path;
            CurrentFileAge = FileAge(path);
            FileDate = FileTimeToTimePoint(CurrentFileAge);
            OpenJwwClipFile(path);
            SetCaption("KARVO - " + path + " (V" + std::to_string(JcfDoc->Version) + ")");
            // The saves and conversions stay off for the work file; its coordinates can be written.
            SetFileItemStates({}, true);
            SetTimer1Interval(Settings.PollInterval);
        }
    }
    StartTimer1();
}

void TForm1::MnuEditCopy3Click() {
    if (!BeginDrawingCommand()) return;
    StopTimer1();
    SetStatusText(1, "JWWクリップボード形式でコピー中です..."_sjis);
    SetStatusText(1, CopyToJwwClipboard() ? "JWWクリップボード形式でコピーしました。"_sjis
                                          : "JWWクリップボード形式でコピー出来ませんでした。"_sjis);
    RestartTimer1();
}

bool TForm1::WriteJwwClipFile(const std::string& path) {
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    if (kind == TDrawingKind::Clip) return JcfDoc->SaveToFile(path, JcfDoc->Version);
    Converter->JcfDoc = JcfDoc.get();
    bool converted = false;
    if (kind == TDrawingKind::Jwc) {
        Converter->JwcDoc = JwcDoc.get();
        converted = Converter->ConvertJwcToClip();
    } else if (kind == TDrawingKind::Jwk) {
        Converter->JwkDoc = JwkDoc.get();
        converted = Converter->ConvertJwkToClip();
    } else if (kind == TDrawingKind::Jww || kind == TDrawingKind::Qdx) {
        Converter->JwwDoc = JwwDoc.get();
        converted = Converter->CopyJwwToClip();
    } else if (kind == TDrawingKind::Jws) {
        Converter->JwsDoc = JwsDoc.get();
        converted = Converter->CopyJwsToClip();
    } else {
        return false;
    }
    // A conversion that failed writes nothing: an older "current.1" must not go out as this one.
    const bool written = converted && JcfDoc->SaveToFile(path, JcfDoc->Version);
    JcfDoc->ClearAll();
    return written;
}

bool TForm1::CopyToJwwClipboard() {
    if ((CfDataObject == 0 || CfJwWin == 0 || CfOlePrivateData == 0) && !RegisterJwwClipFormats())
        return false;
    if (ClipFolder.empty() || CurrentFile.empty()) return false;
    // A "current.0" or "current.2" dumped from Jw_cad's data is kept; only missing ones are made.
    if (!FileExists(WorkFile(0))) WriteDefaultDataObjectFile(WorkFile(0));
    if (!FileExists(WorkFile(2))) WriteDefaultOlePrivateDataFile(WorkFile(2));
    Converter->SetRoundDigits(Settings.RoundDigits);
    Converter->SetTruncate(Settings.RoundTruncate);
    Converter->SetKeepTiny(Settings.KeepZeroLength);
    Converter->SetSnapTolerance(Settings.SnapTolerance);
    const std::string path = WorkFile(1);
    if (!WriteJwwClipFile(path)) return false;
    if (!FileExists(WorkFile(0)) || !FileExists(path) || !FileExists(WorkFile(2))) return false;
    // After a clip-in the open drawing is "current.1" itself: the watch must not reload what was
    // just written over the user's layer states.
    if (CurrentFile == path) {
        CurrentFileAge = FileAge(path);
        FileDate = FileTimeToTimePoint(CurrentFileAge);
    }
    const TClipbrdListScope list(JwwClipEntries());
    return LoadClipboardFormatsFromFiles();
}

} // namespace karvo
