#pragma once
// How the main window shows its dialogs: one replaceable call per dialog, which takes the dialog's
// transfer fields, shows the dialog modally and leaves in the fields what the dialog handed back.
// The main block sets the calls of the dialogs that exist; a command whose call is empty keeps its
// menu item disabled. Tests put fakes in their place.

#include "dialogs/Form10Fields.h"
#include "dialogs/Form2Fields.h"
#include "dialogs/Form3Fields.h"
#include "dialogs/Form5Fields.h"
#include "dialogs/Form6Fields.h"
#include "dialogs/Form7Fields.h"
#include "dialogs/Form8Fields.h"
#include "mainwindow/Unit4.h"
#include "mainwindow/Unit9.h"

#include <functional>

namespace karvo {

struct TDialogCalls {
    std::function<void(TForm2Fields&)> Settings;    // TForm2
    std::function<void(TForm3Fields&)> Print;       // TForm3
    std::function<void(TForm5Fields&)> SplitPrint;  // TForm5
    std::function<void(TForm10Fields&)> IndexPrint; // TForm10
    std::function<void(TForm6Fields&)> Batch;       // TForm6
    std::function<void(TForm7Fields&)> BatchPrint;  // TForm7
    std::function<void(TForm8Fields&)> Browser;     // TForm8
    std::function<void(TForm9Fields&)> Rounding;    // TForm9
    std::function<void(TForm4Fields&)> Password;    // TForm4
};

} // namespace karvo
