#pragma once
// TForm9, the rounding dialog: nine lists choose how the JWW-family documents round coordinates,
// radii, angles and text sizes. The caller fills RoundParams, shows the dialog modally and reads
// RoundParams back only when OkPressed is set. The lists keep their selections for the whole run.

#include "foundation/UnitGval.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QComboBox;
class QPushButton;

namespace karvo {

// The dialog's transfer fields. RoundParams holds item indices, in the order of the fields of
// TRoundingSettings.
struct TForm9Fields {
    bool OkPressed = false;
    std::array<int32_t, 9> RoundParams{};
};

std::array<int32_t, 9> RoundParamsOf(const TRoundingSettings& settings);
TRoundingSettings RoundingSettingsOf(const std::array<int32_t, 9>& params);

class TForm9 : public QDialog, public TForm9Fields {
    Q_OBJECT

public:
    explicit TForm9(QWidget* parent = nullptr);

    // Copies `fields` in, shows the dialog modally and copies the fields back.
    void Execute(TForm9Fields& fields);

    void FormShow();
    void Button1Click(); // OK
    void Button2Click(); // Cancel

    std::array<QComboBox*, 9> ComboBoxes{}; // ComboBox1 ... ComboBox9
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

// The rounding dialog, created once by the main block.
inline TForm9* Form9 = nullptr;

} // namespace karvo
