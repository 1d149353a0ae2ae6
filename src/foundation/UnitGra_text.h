#pragma once
// The text renderer: text elements (and the value texts of dimensions) laid out in world units and
// written on the canvas one character at a time.
//
// World units are drawing millimetres with y up; angles are radians, counter-clockwise. Heights,
// widths and spacings may be negative: the font takes their absolute values, a negative width runs
// the characters backwards and a negative height hangs the cells below the run. The width is that of
// a two-byte character; a one-byte character takes half of it, and half of the spacing after it.
//
// Font flags: 1 bold, 2 italic, 4 underline, 8 strike-out.
//
// Face names: "@@" in front writes each character turned half a turn, from a start point moved by
// the character's width along the run and its height across it. A single "@" in front is the
// vertical form of the face: the canvas font keeps the "@" and the canvas turns each two-byte
// character a quarter turn against the run.

#include "platform/TCanvas.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace karvo {

// Which point of a character cell lies on the given point.
enum TGlyphPosition : int32_t {
    GlyphBottomLeft = 0,
    GlyphBottomCenter = 1,
    GlyphBottomRight = 2,
    GlyphMiddleLeft = 3,
    GlyphMiddleCenter = 4,
    GlyphMiddleRight = 5,
    GlyphTopLeft = 6,
    GlyphTopCenter = 7,
    GlyphTopRight = 8,
};

// Makes the canvas font for the run (the pen colour becomes the text colour, the brush clear) and
// writes the characters from (x, y) along the angle, each culled by its own cell.
void GraTextRun(TCanvas& canvas, int32_t fontFlags, std::string_view face, double x, double y, double angle,
                double height, double width, double spacing, std::string_view text);

// Writes one character with the canvas's current font when any corner of its cell lies inside the
// view. A position code outside 0..8 counts as bottom left.
void GraGlyph(TCanvas& canvas, int32_t position, double x, double y, double height, double width,
              double angle, std::string_view character);

// Draws one text element along the line from its start to its end point: a 3-pixel bar instead
// when it would be illegibly small or absurdly large on screen; the trailing spacing codes, the
// whole-text field tokens and the inline "^" codes are honoured. The caller has set the pen (its
// colour is the text colour) and GroupScale.
void GraTextEntity(TCanvas& canvas, int32_t fontFlags, std::string_view face, double x1, double y1, double x2,
                   double y2, double height, double width, double spacing, std::string_view text);
// True when GraTextEntity would draw nothing of the text: it is empty, or its bar lies wholly beyond
// one edge of the view. A drawer tests this before it sets the text's pen.
bool GraTextEntityDrawsNothing(double x1, double y1, double x2, double y2, double height, double width,
                               std::string_view text);

// Writes a text that carries inline "^" codes (style switches, colours, placed characters) from
// (x, y) along the angle.
void GraTextWithCodes(TCanvas& canvas, int32_t fontFlags, std::string_view face, double x, double y,
                      double angle, double height, double width, double spacing, std::string_view text);

// When the whole text is a field token ("$F", "%d", "%SS" ...), its current value; a text that begins
// with "%%" is a token whose value is the text itself. False for any other text.
bool ExpandTextToken(std::string_view text, std::string& value);

} // namespace karvo
