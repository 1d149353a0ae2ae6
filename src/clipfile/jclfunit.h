#pragma once
// TJcfData: the in-memory model of one JWW clipboard file (".1"), the bytes Jw_cad puts on the
// clipboard as "Jw_win".
//
// A ".1" file is a 144-byte head (the base point, then the 16 layer-group scales), then the object
// list and the block-definition list of the JWW family (JwwObjectList.h); bytes after them are
// ignored. It has no signature and no version field: the schema number of the first class
// declaration is the version of the data. Every layer is shown, at the scale of its group; the base
// point lies inside the extents.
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

class TJcfData : public TJwwFamilyDocument<TJcfData> {
public:
    static constexpr size_t HeadSize = 144;

    TJcfData();
    virtual ~TJcfData();
    TJcfData(const TJcfData&) = delete;
    TJcfData& operator=(const TJcfData&) = delete;

    // ---- Model (the elements, OrderList, layer groups, definitions, block tree and the facts of the
    // last load are TJwwFamilyDocument's) ----

    // The schema number of the first class declaration read (also after a failed read); 0 while
    // empty. It picks the stored base size and the SXF parts of dimensions.
    int32_t Version = 0;
    TJwwBasePoint BasePoint;
    int32_t ObjectCount = 0;             // length of OrderList
    int32_t ReferencedBlockDefCount = 0; // the definitions the writer stores

    // ---- Life cycle ----

    void Clear();
    // Also releases every block definition's nested arrays; ends in the same state as Clear.
    void ClearAll();
    // Rebuilds BlockTree, every definition's ReferencedInTree and NewNumber, and
    // ReferencedBlockDefCount; sets BlockTreeCut.
    void BuildBlockTree();

    // ---- Reading ----

    // The layout test: a regular file of at least 148 bytes whose 16 group scales are all above 0
    // and whose first class tag carries a schema number from 220 to 700.
    static bool IsValidFile(const std::string& path);
    // Empties CurrentFilePath: a clipboard file names no drawing folder.
    bool LoadFromFile(const std::string& path);
    // Reads at most `limit` objects of all lists together (thumbnails); true also when the limit
    // stopped the read.
    bool LoadFromFileLimited(const std::string& path, int32_t limit);
    void ReadHeader(JwwArchiveReader& in);
    void ReadEntityBase(JwwArchiveReader& in, TEntJwwBase& base) const;
    static std::string ReadCleanCString(JwwArchiveReader& in) { return in.ReadCleanCString(); }

    // ---- Writing ----

    // `version` 230 and below is stored as 230, 300 as 351; Version itself stays as it is.
    bool SaveToFile(const std::string& path, int32_t version) const;
    void WriteHeader(JwwArchiveWriter& out) const;
    void WriteBody(JwwArchiveWriter& out, int32_t version) const;
    void WriteEntityBase(JwwArchiveWriter& out, int32_t version, const TEntJwwBase& base, int32_t kind) const;
    static void WriteCString(JwwArchiveWriter& out, std::string_view s) { out.WriteCString(s); }
    static void WriteCount(JwwArchiveWriter& out, int64_t count) { out.WriteCount(count); }
    static void WriteClassRef(JwwArchiveWriter& out, int32_t index) { out.WriteClassRef(index); }
    // The number a definition is stored under (its NewNumber when referenced, the number itself when
    // not); for a number no definition has, ReferencedBlockDefCount, which no written definition
    // gets, so that such an insert again names no definition when read back.
    int32_t MapBlockNumber(int32_t number) const;

    // ---- Queries (jclfunit_queries.cpp) ----

    // Every layer shown, at the layer scale of its group, with the default names, into GraAttribute.
    void ApplyLayerAttributes() const;
    // DrawingExtents over the base point and every element, block contents through the block tree.
    void CalcExtents() const;
    // Counts, listings, searches and the coordinate text: TJwwFamilyDocument.

    // ---- Edits: ExplodeBlocks, the AddTransformed* appenders and RoundValues of TJwwFamilyDocument ----

    // ---- Drawing (jclfunit_draw.cpp; the passes and element drawers of TJwwFamilyDocument) ----

    // The clipboard file's passes and drawers: Draw and DrawInLayerOrder end with the base-point
    // circle (when shown); DrawForPrint turns the drawing about its base point, each top-level text and
    // dimension at the scale of its own group; image paths are used as stored.
    TJwwPassOptions PassOptions() const;

private:
    friend class TJwwFamilyDocument<TJcfData>;
    // The hooks of the family's edits (jclfunit_edit.cpp): the copies of an explosion keep their new
    // texts whole.
    TJwwExplodeOptions ExplodeOptions() const;
    void SyncObjectCount();
    void DefinitionsRemoved();

    bool Load(const std::string& path, int32_t limit);
};

extern template class TJwwFamilyDocument<TJcfData>;

} // namespace karvo
