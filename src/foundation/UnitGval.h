#pragma once
// The state the whole program shares: work folder, facts of the open drawing that texts may show,
// the view transform, the drawing extents, the renderer's point buffers, the attribute object, the
// name tables, the rounding and thumbnail settings, and the flags that stop a running drawing pass.
// One UI thread; no locking.
//
// View transform: drawing coordinates (millimetres, y up) map to pixels of the current surface
// (X right, Y down): X = RoundToInt((x - ViewLeft) * ViewScale),
// Y = ViewHeight - RoundToInt((y - ViewBottom) * ViewScale). Whoever changes the view keeps
// ViewRight = ViewLeft + ViewWidth / ViewScale and ViewTop = ViewBottom + ViewHeight / ViewScale.

#include "foundation/UnitGraAtt.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace karvo {

struct TStr2List {
    std::string Key;
    std::string Value;
};

// A name with four counters; what each counts is set by the listing that fills the table.
struct TStrNList {
    std::string Name;
    int32_t Count1 = 0;
    int32_t Count2 = 0;
    int32_t Count3 = 0;
    int32_t Count4 = 0;
};

struct TExtents {
    double MinX = 0;
    double MinY = 0;
    double MaxX = 0;
    double MaxY = 0;
};

struct TScreenPoint {
    int32_t X = 0;
    int32_t Y = 0;
};

struct TWorldPoint {
    double X = 0;
    double Y = 0;
};

// The rounding dialog's values; method 0 rounds half up, any other truncates; the tolerance step
// of nearly vertical and horizontal lines is 10^-index.
struct TRoundingSettings {
    int32_t CoordDecimals = 12;
    int32_t CoordMethod = 0;
    int32_t ToleranceIndex = 12;
    int32_t RadiusDecimals = 12;
    int32_t RadiusMethod = 0;
    int32_t AngleDecimals = 12;
    int32_t AngleMethod = 0;
    int32_t TextDecimals = 12;
    int32_t TextMethod = 0;
};

using TDateTime = std::chrono::system_clock::time_point;

// Work folder, native separators, ending in "/".
inline std::string ProgramFolder;
inline std::string CurrentFilePath;
inline std::string EditTimeText;
inline std::string MemoLine1;
inline std::string MemoLine2;
inline double GroupScale = 1.0;
inline double PrintMagnification = 1.0;
inline TDateTime FileDate{};

inline double ViewLeft = 0;
inline double ViewBottom = 0;
inline double ViewRight = 0;
inline double ViewTop = 0;
inline double ViewScale = 1.0;
inline int32_t ViewWidth = 0;
inline int32_t ViewHeight = 0;

inline TExtents DrawingExtents;

// Thumbnail browser: 1 "*.jwc", 2 "*.jwk", 3 "*.jww", 4 "*.jws", 5 "*.1", 6 "*.qdx", 7 "ALL".
inline int32_t BrowseFileType = 7;
inline int32_t BrowseColumns = 4;
inline int32_t BrowseRows = 4;
inline int32_t ThumbnailMaxElements = 5000;

// Renderer buffers; the counts say how many entries are in use.
inline std::vector<TScreenPoint> ScreenPoints;
inline int32_t ScreenPointCount = 0;
inline std::vector<TWorldPoint> WorldPoints;
inline int32_t WorldPointCount = 0;

inline std::unique_ptr<TgraAttribute> GraAttribute;

// 1 from the start of a document drawing pass until it completes: 1 afterwards means it was stopped.
inline uint8_t DrawInterrupted = 0;

// The images of a QDX drawing: image file path, name written into the drawing.
inline std::vector<TStr2List> ImageNameMap;
inline int32_t ImageNameCount = 0;

inline std::vector<TStrNList> NameTally;
inline int32_t NameTallyCount = 0;

inline TRoundingSettings RoundingSettings;

// A wheel turn asked the running pass to stop.
inline uint8_t DrawCancel = 0;
// A drawing pass that handles messages is running: handlers that could change the document, the
// view or this state return at once.
inline uint8_t DrawBusy = 0;
// Setting "ホイール操作で画面描画中断" (0 or 1).
inline int32_t WheelCancelsDraw = 0;

// True when Escape is down now, or, with WheelCancelsDraw on during a pass that handles messages,
// when a wheel turn arrived while pending messages were handled.
bool CheckDrawAbort();

// Index of the first of the NameTallyCount entries of NameTally whose name equals `name` byte for
// byte, or -1.
int32_t FindNameIndex(const std::string& name);

// Sets the view centred on the origin at one pixel per millimetre for a surface of the given size.
void ResetViewToOrigin(int32_t width, int32_t height);

} // namespace karvo
