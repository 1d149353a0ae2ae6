// The Settings menu: the settings dialog on one of its five pages, its transfer fields filled from
// the settings and, after OK, taken back with what the drawing attributes hold of them.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "foundation/jwwtype.h"
#include "jww/jwwunit.h"
#include "legacy/jwctype.h"
#include "platform/Files.h"
#include "platform/MessagePump.h"

namespace karvo {

// Gathers the dialog's values from three places: the settings, the drawing attributes and
// program-wide variables. TakeSettingsDialogFields is its mirror, so a field added to one must be
// added to the other; otherwise the user's change is lost or an unfilled field overwrites a
// setting.
TForm2Fields SettingsDialogFieldsOf(const TMainSettings& s, const TgraAttribute& attributes) {
    TForm2Fields f;
    f.ColorSettingsFile = s.ColorSettingsFile;
    f.LineTypeSettingsFile = s.LineTypeSettingsFile;
    // The setting is a thousand times the dialog's number: 5000 is shown as 5, and the way back
    // multiplies by 1000 again.
    f.PollSeconds = s.PollInterval / 1000;
    f.DisplayMode = s.DisplayMode;
    f.BackgroundMode = s.BackgroundMode;
    f.WheelReverse = s.WheelReverse;
    f.WheelZoomRatio = s.WheelZoomRatio;
    f.DrawOrder = s.DrawOrder;
    // The gray has no counterpart in TMainSettings; it is read from the attributes here and goes
    // back there.
    f.GrayColor = attributes.GetGrayColor();
    f.ShowAuxLines = s.ShowAuxLines;
    f.JwCadProgram = s.JwCadProgram;
    f.PickSize = s.PickSize;
    f.SelectColor = s.SelectColor;
    f.Use300Dpi = s.Use300Dpi;
    f.RoundDigits = s.RoundDigits;
    f.RoundTruncate = s.RoundTruncate;
    f.KeepZeroLength = s.KeepZeroLength;
    f.SnapTolerance = s.SnapTolerance;
    f.ThumbMaxElements = ThumbnailMaxElements;
    f.ShowBasePoint = s.ShowBasePoint;
    f.WheelCancelsDraw = WheelCancelsDraw;
    f.JwwPenSource = s.JwwPenSource;
    f.ResetPensOnJwc = s.ResetPensOnJwc;
    f.ResetPensOnJws = s.ResetPensOnJws;
    f.LineTypeUnit = s.LineTypeUnit;
    f.JwwLineTypeSource = s.JwwLineTypeSource;
    f.ResetLineTypesOnJwc = s.ResetLineTypesOnJwc;
    f.ResetLineTypesOnJws = s.ResetLineTypesOnJws;
    f.ImageSizeMode = s.ImageSizeMode;
    f.ImageWidth = s.ImageWidth;
    f.ImageHeight = s.ImageHeight;
    f.BmpColorMode = s.BmpColorMode;
    f.ColorReduction = s.ColorReduction;
    f.DitherOnReduction = s.DitherOnReduction;
    f.ImageMonoThreshold = s.ImageMonoThreshold;
    f.GifInterlace = s.GifInterlace;
    f.GifTransparent = s.GifTransparent;
    f.JpegProgressive = s.JpegProgressive;
    f.JpegQuality = s.JpegQuality;
    f.TiffCompression = s.TiffCompression;
    f.FpxMode = s.FpxMode;
    f.FpxQuality = s.FpxQuality;
    f.MetafileFillBack = s.MetafileFillBack;
    f.ImagesToSubfolder = s.ImagesToSubfolder;
    f.ImageSubfolder = s.ImageSubfolder;
    f.QdxLock = s.QdxLock;
    f.QdxBindBmp = s.QdxBindBmp;
    f.QdxPassword = s.QdxPassword;
    // From here to the end the values are program-wide variables, not members of the settings, and
    // a copy of TMainSettings does not carry them.
    f.IrregularColorJwc = JwcDefaultColor;
    f.IrregularLineTypeJwc = JwcDefaultLineType;
    f.IrregularColorJww = DefaultJwwColor;
    f.IrregularLineTypeJww = DefaultJwwLineType;
    f.ExpandRefStrings = RefStringsEnabled;
    return f;
}

// Runs after OK only. It changes the settings, the attributes and the program-wide variables in
// memory, and neither redraws nor writes the settings file; ShowSettingsDialog does the redraw.
void TakeSettingsDialogFields(const TForm2Fields& f, TMainSettings& s, TgraAttribute& attributes) {
    s.ColorSettingsFile = f.ColorSettingsFile;
    s.LineTypeSettingsFile = f.LineTypeSettingsFile;
    s.PollInterval = f.PollSeconds * 1000;
    s.DisplayMode = f.DisplayMode;
    s.BackgroundMode = f.BackgroundMode;
    s.WheelReverse = f.WheelReverse;
    s.WheelZoomRatio = f.WheelZoomRatio;
    s.DrawOrder = f.DrawOrder;
    attributes.SetGrayColor(f.GrayColor);
    s.ShowAuxLines = f.ShowAuxLines;
    // This switch is held twice, in the settings for the file and in the attributes for drawing.
    // Both are set here so that they cannot disagree; ShowBasePoint below is handled the same way.
    attributes.SetShowAux(f.ShowAuxLines);
    s.JwCadProgram = f.JwCadProgram;
    s.PickSize = f.PickSize;
    s.SelectColor = f.SelectColor;
    s.Use300Dpi = f.Use300Dpi;
    s.RoundDigits = f.RoundDigits;
    s.RoundTruncate = f.RoundTruncate;
    s.KeepZeroLength = f.KeepZeroLength;
    s.SnapTolerance = f.SnapTolerance;
    ThumbnailMaxElements = f.ThumbMaxElements;
    s.ShowBasePoint = f.ShowBasePoint;
    attributes.SetShowBasePoint(f.ShowBasePoint);
    WheelCancelsDraw = f.WheelCancelsDraw;
    s.JwwPenSource = f.JwwPenSource;
    s.ResetPensOnJwc = f.ResetPensOnJwc;
    s.ResetPensOnJws = f.ResetPensOnJws;
    s.LineTypeUnit = f.LineTypeUnit;
    s.JwwLineTypeSource = f.JwwLineTypeSource;
    s.ResetLineTypesOnJwc = f.ResetLineTypesOnJwc;
    s.ResetLineTypesOnJws = f.ResetLineTypesOnJws;
    s.ImageSizeMode = f.ImageSizeMode;
    s.ImageWidth = f.ImageWidth;
    s.ImageHeight = f.ImageHeight;
    s.BmpColorMode = f.BmpColorMode;
    s.ColorReduction = f.ColorReduction;
    s.DitherOnReduction = f.DitherOnReduction;
    s.ImageMonoThreshold = f.ImageMonoThreshold;
    s.GifInterlace = f.GifInterlace;
    s.GifTransparent = f.GifTransparent;
    s.JpegProgressive = f.JpegProgressive;
    s.JpegQuality = f.JpegQuality;
    s.TiffCompression = f.TiffCompression;
    s.FpxMode = f.FpxMode;
    s.FpxQuality = f.FpxQuality;
    s.MetafileFillBack = f.MetafileFillBack;
    s.ImagesToSubfolder = f.ImagesToSubfolder;
    s.ImageSubfolder = f.ImageSubfolder;
    s.QdxLock = f.QdxLock;
    s.QdxBindBmp = f.QdxBindBmp;
    s.QdxPassword = f.QdxPassword;
    JwcDefaultColor = f.IrregularColorJwc;
    JwcDefaultLineType = f.IrregularLineTypeJwc;
    DefaultJwwColor = f.IrregularColorJww;
    DefaultJwwLineType = f.IrregularLineTypeJww;
    RefStringsEnabled = f.ExpandRefStrings;
}

// Ignored while DrawBusy is set. A rubber band in progress is cancelled before the dialog opens.
void TForm1::MnuSetClick(int page) {
    if (DrawBusy != 0) return;
    CancelRubberBand();
    ShowSettingsDialog(page);
}

// Fills the fields, runs the dialog on the given page and takes the fields back if OK was pressed.
// The timer is stopped for that whole time and restarted on both outcomes.
void TForm1::ShowSettingsDialog(int page) {
    StopTimer1();
    // The fields are a separate copy of the values. If the dialog ends without OK the copy is
    // dropped and nothing is taken back from it.
    TForm2Fields fields = SettingsDialogFieldsOf(Settings, *GraAttribute);
    // A borrowed pointer: the form keeps owning the document, and the fields go away at the end of
    // this method.
    fields.JwwDoc = JwwDoc.get();
    fields.SettingsPage = page;
    Dialogs.Settings(fields);
    ProcessPendingMessages();
    if (fields.OkPressed) {
        TakeSettingsDialogFields(fields, Settings, *GraAttribute);
        // The scheme alone: the pens keep the colours the dialog left them (its own buttons reset
        // them). Without a drawing open the next one shows in these.
        GraAttribute->SetDrawMode(Settings.DisplayMode != 0 ? 1 : 0);
        // ApplyDisplaySettings makes these same two calls but also resets the pen colours, so it
        // cannot stand in for them here.
        GraAttribute->SetBackMode(Settings.BackgroundMode);
        // The redraw is skipped not only without an open drawing but also when its file is gone
        // from disk; the new settings are in force all the same.
        if (!CurrentFile.empty() && FileExists(CurrentFile)) RedrawView();
    }
    RestartTimer1();
}

} // namespace karvo
