#pragma once
// The lines of the nine statistics reports of the View menu, in Shift-JIS. The builders read the
// document's header, counts and listings and, for the group and layer names and scales, the
// attribute object the document filled when it was opened. Every number is written with "," and
// "." whatever the locale.
//
// The count blocks of the JWW family: counters 1..15 of a layer count (TJwwLayerCounts) as seven
// paired lines (outside TAB inside blocks) and the insert line; with the dimension parts of a colour
// or line-type count (TJwwAttributeCounts) sixteen lines.

#include "jww/JwwStatistics.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace karvo {

class TJcfData;
class TJwcData;
class TJwkData;
class TLegacyDocument;
class TJwsData;
class TJwwData;
struct TEntJwwColorExNo;
struct TEntJwwLineTypeExNo;

using TReportLines = std::vector<std::string>;

// ---- Pieces shared by the documents' reports ----

void AppendJwwCountBlock(TReportLines& lines, const TJwwLayerCounts& counts);
void AppendJwwPartsCountBlock(TReportLines& lines, const TJwwAttributeCounts& counts);
// The counts of a JWC drawing or JWK symbol in the order of its counting services: lines, arcs,
// points, virtual points, texts; as five single lines, or four for a symbol (no virtual points).
using TLegacyCounts = std::array<int32_t, 5>;
void AppendLegacyCountBlock(TReportLines& lines, const TLegacyCounts& counts, bool symbol);
// "ファイル名　　：" and the two "図形範囲" lines of DrawingExtents.
void AppendFileAndExtentLines(TReportLines& lines, const std::string& file);
// The paper lines of a JWW paper code (none for 5 to 7, negative codes and codes above 14).
void AppendPaperLines(TReportLines& lines, int32_t paperCode);
// The pen-width line; `jww` false gives the line of the kinds that have no pen-width setting.
std::string LineWidthLine(bool jww, int32_t lineWidthMode, int32_t dotMode);
// "0°", "90°", "-90°" or "－" for the units digit of a print setting; the base position
// ("[左下]" ... "[右上]", or nothing) for its tens digit.
std::string PrintRotationText(int32_t printSettings);
std::string PrintBasePositionText(int32_t printSettings);
// The four "Ｌグループ尺度" lines of the group scales.
void AppendGroupScaleLines(TReportLines& lines);
// The seven "…の数" count lines of a JWW-family drawing.
void AppendJwwElementCountLines(TReportLines& lines, int32_t lines_, int32_t arcs, int32_t points,
                                int32_t texts, int32_t dimensions, int32_t solids, int32_t inserts);

// The pen colours of the colour report's 266 headings (1..9, then 100..356) and the line types
// of the line-type report's 53 headings (0..19, then 30..62).
const std::vector<int32_t>& ColorReportPens();
const std::vector<int32_t>& LineTypeReportValues();

// ---- The reports ----

TReportLines JwwDrawingDataReport(const TJwwData& doc, const std::string& file);
// The drawing data of a JWS symbol (its range from the last four HeaderReals) and of a clipboard
// file: no paper, print or pen-width settings, no text kinds.
TReportLines JwsDrawingDataReport(const TJwsData& doc, const std::string& file);
TReportLines ClipDrawingDataReport(const TJcfData& doc, const std::string& file);
TReportLines JwcDrawingDataReport(const TJwcData& doc, const std::string& file);
TReportLines JwkDrawingDataReport(const TJwkData& doc, const std::string& file);
// The layer-group and layer reports: the headings, each followed by the count block that `block`
// appends for that group and layer (-1 for the whole group).
using TCountBlockWriter = std::function<void(TReportLines&, int32_t group, int32_t layer)>;
TReportLines LayerGroupReport(const TCountBlockWriter& block);
TReportLines LayerReport(const TCountBlockWriter& block);
TReportLines LayerGroupReport(const TJwwLayerTally& tally);
TReportLines LayerReport(const TJwwLayerTally& tally);
TReportLines LegacyLayerGroupReport(const TLegacyDocument& doc, bool symbol);
TReportLines LegacyLayerReport(const TLegacyDocument& doc, bool symbol);
// Colours 1 to 6 and line types 0 to 19 of a JWC drawing or JWK symbol.
TReportLines LegacyColorReport(const TLegacyDocument& doc, bool symbol);
TReportLines LegacyLineTypeReport(const TLegacyDocument& doc, bool symbol);
// counts[i] for ColorReportPens()[i]; `names` the drawing's SXF colour table, or null for a kind
// that has none.
TReportLines ColorReport(const std::vector<TJwwAttributeCounts>& counts,
                         const std::vector<TEntJwwColorExNo>* names);
TReportLines LineTypeReport(const std::vector<TJwwAttributeCounts>& counts,
                            const std::vector<TEntJwwLineTypeExNo>* names);
// The listing reports over NameTally as the document's listing left it.
TReportLines FontReport(const std::function<bool(const std::string&)>& installed);
TReportLines TextTotalReport();
TReportLines BlockTotalReport();

// True when a font family of that name (Shift-JIS) is on the system, compared without regard to
// case. A Windows face that the program only maps to another font counts as not installed.
bool IsFontInstalled(const std::string& name);

} // namespace karvo
