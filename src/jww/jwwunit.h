#pragma once
// TJwwData: the in-memory model of one JWW drawing (Jw_cad for Windows) or one QDX drawing, the
// program's own protected variant of JWW, with its reader (versions 220 and later) and writer.
//
// A JWW file is the header, then the object list and the block-definition list shared by the JWW
// family (JwwObjectList.h) and, from version 700, the images bound into the drawing. A QDX file
// has the magic "QdxDATA.", a lock flag and a password after the header, and the image files that
// its image texts name after the body.
//
// Loaders never pass an error on: they return false and keep what was read. Saves write to a
// temporary file beside the target and replace the target only when everything was written.

#include "foundation/UnitGval.h"
#include "foundation/jwwtype.h"
#include "foundation/jwwtype_records.h"
#include "jww/JwwArchive.h"
#include "jww/JwwFamilyDocument.h"
#include "jww/JwwStatistics.h"
#include "platform/TCanvas.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace karvo {

// Line-type and colour numbers written where the target version has no equal or a stored value
// is invalid (settings DLTJW and DCLJW). A value that does not fit the stored field (8 and 16 bits)
// is written as 1.
inline int32_t DefaultJwwLineType = 1;
inline int32_t DefaultJwwColor = 1;

// The folder the images of an open QDX drawing are extracted into: the "qdx/" folder of this
// program's temporary folder (ProcessTempFolder::QdxImagePath), set beside TempFolder. While it is
// empty no image is extracted.
inline std::string QdxImageFolder;

class TJwwData : public TJwwFamilyDocument<TJwwData> {
public:
    TJwwData();
    virtual ~TJwwData();
    TJwwData(const TJwwData&) = delete;
    TJwwData& operator=(const TJwwData&) = delete;

    // ---- Model (the elements, OrderList, layer groups, definitions, block tree and the facts of the
    // last load are TJwwFamilyDocument's) ----

    TEntJwwHeader Header; // Header.ObjectCount is the length of OrderList
    // The header tables: empty until a header has been read, then (beside the 16 LayerGroups of
    // TJwwFamilyDocument) 256 layers (group x 16 + layer), 10 pens (0 = background), 8, 5 and 4
    // line-type records (types 2..9, 11..15, 16..19), 257 SXF colours, 33 SXF line types and 10 text
    // kinds.
    std::vector<TEntJwwLayer> Layers;
    std::vector<TEntJwwPen> PenSettings;
    std::vector<std::array<int32_t, 4>> LineTypeSettings;
    std::vector<std::array<int32_t, 5>> RandomLineSettings;
    std::vector<std::array<int32_t, 4>> DoubleLineSettings;
    std::vector<TEntJwwColorExNo> SxfColors;
    std::vector<TEntJwwLineTypeExNo> SxfLineTypes;
    std::vector<TEntJwwTextKind> TextKinds;

    int32_t ReferencedBlockDefCount = 0; // the definitions the writer stores
    TExtents DocExtents;
    int32_t WriteMode = 0;
    int32_t LockFlag = 0;     // QDX: non-zero = locked
    std::string LockPassword; // QDX: as stored; never logged or shown
    bool ReadAsQdx = false;

    // ---- Life cycle ----

    void Clear();
    // Also releases every block definition's nested arrays; ends in the same state as Clear.
    void ClearAll();
    // The file's first 8 bytes are "JwwData." / "QdxDATA.".
    static bool IsValidFile(const std::string& path);
    static bool IsQdxFile(const std::string& path);

    // ---- Reading ----

    bool LoadFromFile(const std::string& path);
    // Reads at most `limit` class tags (thumbnails); no bound images.
    bool LoadFromFileLimited(const std::string& path, int32_t limit);
    bool LoadQdxFromFile(const std::string& path);
    bool LoadQdxFromFileLimited(const std::string& path, int32_t limit);
    // Rebuilds BlockTree, every definition's ReferencedInTree and NewNumber, and
    // ReferencedBlockDefCount; sets BlockTreeCut.
    void BuildBlockTree();

    void ReadHeader(JwwArchiveReader& in);
    void ReadBody(JwwArchiveReader& in);
    void ReadBodyLimited(JwwArchiveReader& in, int32_t limit);
    void ReadEntityBase(JwwArchiveReader& in, TEntJwwBase& base) const;

    // ---- Writing ----

    // A mode outside 0..15 is taken as 0.
    void SetWriteMode(int32_t mode);
    bool SaveToFile(const std::string& path, int32_t version);
    // `asBmp`: the image bytes come from the converted BMP files in ProgramFolder; `lock` is
    // written as the lock flag.
    bool SaveAsQdx(const std::string& path, int32_t version, const std::string& password, bool asBmp,
                   int32_t lock);
    // The number a definition is stored under (its NewNumber when referenced, the number itself
    // when not); for a number no definition has, ReferencedBlockDefCount, which no written
    // definition gets, so that such an insert again names no definition when read back.
    int32_t MapBlockNumber(int32_t number) const;

    void WriteHeader(JwwArchiveWriter& out, int32_t version) const;
    void WriteBody(JwwArchiveWriter& out, int32_t version) const;
    void WriteEntityBase(JwwArchiveWriter& out, int32_t version, const TEntJwwBase& base, int32_t kind) const;

    // ---- Queries (jwwunit_queries.cpp; the shared services of JwwLayers and JwwExtents) ----

    // The display state, scale and names of the 256 layers into GraAttribute.
    void ApplyLayerAttributes() const;
    // DrawingExtents over every element, block contents through the block tree; then DocExtents.
    void CalcExtents();
    // Counts, listings, searches and the coordinate text: TJwwFamilyDocument.

    // ---- Edits: ExplodeBlocks, the AddTransformed* appenders and RoundValues of TJwwFamilyDocument ----

    // ---- Drawing (jwwunit_draw.cpp; the passes and element drawers of TJwwFamilyDocument) ----

    // The JWW passes and drawers: no base point; a print turns about the drawing origin and draws
    // the top-level texts and dimension texts with the scales of their own groups.
    TJwwPassOptions PassOptions() const;

private:
    friend class TJwwFamilyDocument<TJwwData>;
    // The hooks of the family's edits (jwwunit_edit.cpp): the copies of an explosion cut their new
    // texts at 255 bytes; the header holds the element count and the definition count as read.
    TJwwExplodeOptions ExplodeOptions() const;
    void SyncObjectCount();
    void DefinitionsRemoved();

    enum class Frame { Jww, Qdx };
    bool Load(const std::string& path, Frame frame, int32_t limit);
    void ReadBodyWith(JwwArchiveReader& in, int64_t budget, bool* reachedEnd);
    // `keep` false: the bound images are only passed over.
    void ReadBoundImages(JwwArchiveReader& in, bool keep);
    void ReadQdxImages(JwwArchiveReader& in, bool ownImages);
    void PublishHeaderValues() const;
    std::string RewriteImageTextForFile(std::string text) const;
    void WriteBoundImages(JwwArchiveWriter& out) const;
    void WriteQdxImages(JwwArchiveWriter& out, bool asBmp) const;
    bool WriteFile(const std::string& path, int32_t version, bool qdx, const std::string& password,
                   bool asBmp, int32_t lock);
    void ReleaseOwnQdxImages();

    // A limited QDX load (thumbnails) extracts into a folder of its own, never into the open
    // drawing's; emptied by the next Clear.
    std::string ownQdxFolder_;
    std::vector<std::string> ownQdxImages_;
    // The folder the image texts of the QDX being read are made to point to.
    std::string qdxTextFolder_;
};

extern template class TJwwFamilyDocument<TJwwData>;

} // namespace karvo
