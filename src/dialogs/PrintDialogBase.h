#pragma once
// The controls and rules that the print dialog and the split print dialog share: the printer's
// information, the placement group, the colour rules, the per-group boxes, the preview and the
// buttons, with the handlers that work alike in both. Each dialog adds its own controls and its
// print and preview.

#include "dialogs/PrintDocument.h"
#include "dialogs/PrintFields.h"
#include "dialogs/PrintRun.h"
#include "dialogs/PrintSettingsControls.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QVBoxLayout;

namespace karvo {

class TUpDownEdit;

class TPrintDialogBase : public QDialog, public TPrintSettingsControls {
public:
    // Runs the printer set-up; when it is confirmed the printer's information is shown afresh.
    void Button1Click();
    // Closes the dialog.
    void Button3Click();
    // Enable or disable the magnification (and, in the print dialog, the angle).
    void RadioButton1Click();
    void RadioButton2Click();

    // Set at show: the upper-cased extension of the open file and the drawing's paper in mm.
    std::string FileExt;
    double PaperWidth = 0;
    double PaperHeight = 0;

    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QLabel* LabelA1;
    QLabel* LabelA2;
    QLabel* LabelA3;
    QLabel* LabelA4;
    QScrollArea* ScrollBox1;
    QLabel* Image1;
    // The preview picture Image1 shows.
    const QImage& PreviewImage() const { return preview_; }

protected:
    // width x height is the designed size: the dialog grows past it where its controls need more.
    TPrintDialogBase(const char* caption, int width, int height, QWidget* parent);

    // What the magnification radio buttons enable beside Label4 and Edit1.
    virtual void SetMagnificationControlsEnabled(bool enabled);

    // The common steps of a show: FileExt, the document, the paper, the normalised fields in the
    // controls. Without the open file's document (not lent, a kind that does not print) the print
    // and the preview do nothing.
    void ShowFields(TPrintFields& fields, const std::string& currentFile, const TPrintDocuments& documents);
    // The common part of the printer information: LabelA1 to LabelA4.
    void ShowPrinterLabels();
    // The preview picture cleared, sized for a width x height target and filled with the background.
    void ClearPreview(int64_t width, int64_t height);
    // Image1 shows the picture as it is now.
    void ShowPreview();
    // The picture cleared and sized for a width x height target, drawn by `draw` (canvas, its width
    // and height) and shown.
    void DrawPreview(int64_t width, int64_t height,
                     const std::function<void(TCanvas& canvas, int32_t width, int32_t height)>& draw);
    // The close: the picture released, the colour rules off, the controls back into the fields.
    void StoreFields(TPrintFields& fields);
    void SetButtonsEnabled(bool enabled);

    const TPrintDocument* Document() const { return document_.get(); }
    TPaperSize Paper() const { return {PaperWidth, PaperHeight}; }

    // Where the dialogs add their own controls.
    QVBoxLayout* LeftColumn;

private:
    std::unique_ptr<TPrintDocument> document_;
    QImage preview_;
};

} // namespace karvo
