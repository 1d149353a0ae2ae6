// What a single click in the drawing hands on: element information in click mode 1, and the picks
// of the relative origin, the coordinates and the distance in click modes 2, 3, 10 and 11. The
// commands that enter these modes are not part of the program yet; until they are, no click reaches
// these.
#include "mainwindow/Unit1.h"

namespace karvo {

void TForm1::ShowElementInfo(double, double) {}

void TForm1::PickAtClick(double, double, bool) {}

} // namespace karvo
