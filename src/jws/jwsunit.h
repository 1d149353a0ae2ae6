#pragma once
// TJwsData: the in-memory model of one JWS symbol file of Jw_cad.
//
// A JWS file is a fixed 452-byte header (the signature "JwsData", a version, the base point, the 16
// layer-group scales and sixteen values carried through), then the object list and the
// block-definition list of the JWW family (JwwObjectList.h), and nothing after them. The symbol's
// base point always lies inside its extents; every layer is shown, at the scale of its group.
//
// Loaders never pass an error on: they return false and keep what was read. Saves write to a
// temporary file beside the target and replace the target only when everything was written.

#include "foundation/jwwtype_records.h"
#include "jww/JwwArchive.h"
#include "jww/JwwBasePoint.h"
#include "jww/JwwFamilyDocument.h"
#include "platform/TCanvas.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace karvo {

class TJwsData : public TJwwFamilyDocument<TJwsData> {
public:
    static constexpr size_t HeaderSize = 452;

    TJwsData();
    virtual ~TJwsData();
    TJwsData(const TJwsData&) = delete;
    TJwsData& operator=(const TJwsData&) = delete;

    // ---- Model (the elements, OrderList, layer groups, definitions, block tree and the facts of the
    // last load are TJwwFamilyDocument's) ----

    std::string Magic;   // the first 7 bytes as read
    int32_t Version = 0; // as read; it picks the stored base size and the SXF parts
    TJwwBasePoint BasePoint;
    std::array<int32_t, 6> HeaderInts{};  // carried through
    std::array<double, 10> HeaderReals{}; // carried through; a conversion puts the source's extents
                                          // (min x, min y, max x, max y) into the last four
    int32_t ObjectCount = 0;              // length of OrderList
    int32_t ReferencedDefCount = 0;       // the definitions the writer stores

    // ---- Life cycle ----

    void Clear();
    // Also releases every block definition's nested arrays; ends in the same state as Clear.
    void ClearAll();
    // Rebuilds BlockTree, every definition's ReferencedInTree and NewNumber, and ReferencedDefCount;
    // sets BlockTreeCut.
    void BuildBlockTree();

    // ---- Reading ----

    // A regular file whose first 7 bytes are "JwsData".
    static bool IsValidFile(const std::string& path);
    bool LoadFromFile(const std::string& path);
    // Reads at most `limit` class tags in all lists together (thumbnails); true also when the limit
    // stopped the read.
    bool LoadFromFileLimited(const std::string& path, int32_t limit);
    void ReadHeader(JwwArchiveReader& in);
    void ReadEntityBase(JwwArchiveReader& in, TEntJwwBase& base) const;
    static std::string ReadCleanCString(JwwArchiveReader& in) { return in.ReadCleanCString(); }

    // ---- Writing ----

    // `version` 230 and below is stored as 230, 300 as 351; Version itself stays as it is.
    bool SaveToFile(const std::string& path, int32_t version) const;
    void WriteHeader(JwwArchiveWriter& out, int32_t version) const;
    void WriteBody(JwwArchiveWriter& out, int32_t version) const;
    void WriteEntityBase(JwwArchiveWriter& out, int32_t version, const TEntJwwBase& base, int32_t kind) const;
    static void WriteCString(JwwArchiveWriter& out, std::string_view s) { out.WriteCString(s); }
    static void WriteCount(JwwArchiveWriter& out, int64_t count) { out.WriteCount(count); }
    static void WriteClassRef(JwwArchiveWriter& out, int32_t index) { out.WriteClassRef(index); }
    // The number a definition is stored under (its NewNumber when referenced, the number itself when
    // not); for a number no definition has, ReferencedDefCount, which no written definition gets, so
    // that such an insert again names no definition when read back.
    int32_t MapBlockNumber(int32_t number) const;

    // ---- Queries (jwsunit_queries.cpp) ----

    // Every layer shown, at the layer scale of its group, with the default names, into GraAttribute.
    void ApplyLayerAttributes() const;
    // DrawingExtents over the base point and every element, block contents through the block tree.
    void CalcExtents() const;
    // Counts, listings, searches and the coordinate text: TJwwFamilyDocument.

    // ---- Edits: ExplodeBlocks, the AddTransformed* appenders and RoundValues of TJwwFamilyDocument ----

    // ---- Drawing (jwsunit_draw.cpp; the passes and element drawers of TJwwFamilyDocument) ----

    // The symbol's passes and drawers: Draw and DrawInLayerOrder end with the base-point circle (when
    // shown); DrawForPrint turns the symbol about its base point; image paths are used as stored.
    TJwwPassOptions PassOptions() const;

private:
    friend class TJwwFamilyDocument<TJwsData>;
    // The hooks of the family's edits (jwsunit_edit.cpp): a symbol keeps the new texts of its copies
    // whole; its counter of the stored definitions is ReferencedDefCount.
    TJwwExplodeOptions ExplodeOptions() const;
    void SyncObjectCount();
    void DefinitionsRemoved();

    bool Load(const std::string& path, int32_t limit);
    void ReadBody(JwwArchiveReader& in, int64_t budget);
};

extern template class TJwwFamilyDocument<TJwsData>;

} // namespace karvo
