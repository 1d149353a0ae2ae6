#pragma once
// The coordinate text of a JWW-family drawing: one line per element and per dimension part, ended by
// CR LF, for spreadsheets and other programs. Each line is a keyword, the element's 1-based number
// in its kind's array, the base fields (curve attribute, layer group, layer, pen colour, line type)
// and the fields of its kind, separated by "," (texts, fonts and block names then between double
// quotes, never escaped) or by TAB (no quotes). Only the drawing's own arrays are written, whatever
// the layers' states; block contents are not (each insert is one BLOCK line).
//
// Numbers do not depend on the locale: integers in decimal (the 32-bit fields as unsigned values),
// reals with 15 significant digits, "." as decimal point and no thousands separators.

#include "jww/JwwDrawingView.h"

#include <string>

namespace karvo {

class ByteSink;

// A real as the coordinate text writes it: rounded to 15 significant digits, no trailing zeros and
// no decimal point for whole numbers; plain from 0.0001 up to below 1e15 in magnitude, else
// "d.dddE-x" ("5E-5", "1.5E15"); 0 (also -0) as "0"; "NAN", "INF" and "-INF" for the others.
void AppendCoordReal(std::string& out, double value);

// Writes every line into `sink`; false as soon as a write fails.
bool WriteJwwCoordText(const JwwDrawingView& drawing, bool tabs, ByteSink& sink);

// The whole file or nothing: written to a temporary file beside `path` and renamed over it only when
// complete. False when the file cannot be created or a write fails; a file already at `path` then
// stays as it was.
bool ExportJwwCoordText(const JwwDrawingView& drawing, bool tabs, const std::string& path);

} // namespace karvo
