#pragma once
// The body shared by JWW, QDX, JWS and ".1" files: the object list in the serialization format of
// MFC archives, then the block-definition list, each definition with an object list of its own.
// A document reads and writes its own header or frame and hands the archive to these classes.
//
// Objects are tagged with class references: 0xFFFF declares a new class (16-bit schema number,
// 16-bit name length, the name), 0x7FFF is followed by a 32-bit reference (bit 31 set), any other
// tag is 0x8000 + class index. One index counter, starting at 1, numbers every declared class and
// every object of the file in order; class indexes are shared by all lists of one file.

#include "foundation/jwwtype_records.h"
#include "jww/JwwArchive.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace karvo {

class JwwBlockNumberMap;

// Class names as stored, by kind 1..8 (index 0 unused).
extern const std::array<std::string_view, 9> JwwClassNames;

struct JwwBodyReadOptions {
    // Selects the stored base (13 bytes before version 351, 15 from 351) and the dimension's SXF
    // parts (420 and later).
    int32_t Version = 0;
    // ".1" files carry no version: the schema number of the first class declaration sets it.
    bool VersionFromFirstDeclaration = false;
    // Font names and texts (of texts and of dimensions) keep at most this many bytes, cut on a
    // character boundary; 0 keeps them whole.
    size_t MaxTextBytes = 0;
    // Called for each text of a list after it was read (not for the value texts of dimensions).
    std::function<void(std::string& text)> RewriteText;
    // A limited read: the number of class tags that may be read in all lists together; negative
    // for no limit.
    int64_t TagBudget = -1;
};

class JwwBodyReader {
public:
    JwwBodyReader(JwwArchiveReader& in, JwwBodyReadOptions options);

    // A list count: the stored one, or the number of objects the bytes left can hold when that is
    // smaller, so that nothing is sized from a count the file cannot back.
    int32_t ReadListCount();
    // The objects of a list of `count` into `lists` (sized from empty): OrderList gets `count`
    // entries, and those of objects not read keep kind 0. The arrays are cut to their counts, also
    // when the data ends (JwwEndOfData passes on).
    void ReadObjects(TEntJwwElementLists& lists, int32_t count, bool insideBlockDef);
    // Reads the block-definition list; returns the number of definitions (the stored count, or what
    // the bytes left can hold). Definitions left unread by a limited read stay empty.
    int32_t ReadBlockDefList(std::vector<TEntJwwBlockDef>& defs);

    // A limited read has budget left (always true without a limit).
    bool BudgetLeft() const { return options_.TagBudget != 0; }
    // A list or the definition list stopped because the budget was used up.
    bool StoppedByBudget() const { return stoppedByBudget_; }
    int32_t Version() const { return options_.Version; }

    // The element base in the stored form of the current version.
    void ReadEntityBase(TEntJwwBase& base);

private:
    // Reads one class tag of a list; returns its kind 1..7, or 0 when it names no element class.
    int32_t ReadObjectTag();
    void ReadDefinitionTag();
    void ReadDeclaration(bool rememberClass, int32_t& kind);
    size_t BaseSize() const { return options_.Version >= 351 ? 15 : 13; }

    const char* ReadBaseAnd(TEntJwwBase& base, size_t moreBytes);
    void ReadLine(TEntJwwSen& line);
    void ReadPoint(TEntJwwTen& point, double defaultScale);
    void ReadTextFields(TEntJwwMoji& text);
    void ReadArc(TEntJwwEnko& arc);
    void ReadDimension(TEntJwwSunpo& dim);
    void ReadSolid(TEntJwwSolid& solid);
    void ReadBlock(TEntJwwBlock& block);
    std::string ReadLimitedString();

    JwwArchiveReader& in_;
    JwwBodyReadOptions options_;
    std::array<int64_t, 8> classIndex_{-1, -1, -1, -1, -1, -1, -1, -1};
    int64_t indexCounter_ = 1;
    bool stoppedByBudget_ = false;
};

struct JwwBodyWriteOptions {
    int32_t Version = 0;      // the target version
    int32_t ModelVersion = 0; // the document's own version: SXF dimensions of a model of 420 or later
                              // written below 420 are expanded into lines and points
    int32_t DefaultLineType = 1;
    int32_t DefaultColor = 1;
    // The text to store for a text (dimensionText false) or a dimension's value text, after
    // StripCaretM; empty function = as it is.
    std::function<std::string(std::string_view text, bool dimensionText)> TextToWrite;
};

class JwwBodyWriter {
public:
    JwwBodyWriter(JwwArchiveWriter& out, JwwBodyWriteOptions options, const JwwBlockNumberMap& numbers);

    // The count and the objects, in the order of OrderList; entries of kind 0, or whose index is
    // not that of an element, write nothing.
    void WriteObjectList(const TEntJwwElementLists& lists);
    // The definitions flagged ReferencedInTree among the first defCount, in list order.
    void WriteBlockDefList(const std::vector<TEntJwwBlockDef>& defs, int32_t defCount);

    // Objects a list writes: its valid entries, plus six per SXF dimension written below 420.
    int64_t ObjectsToWrite(const TEntJwwElementLists& lists) const;

private:
    void WriteClassTag(int32_t kind);
    void WriteObject(const TEntJwwElementLists& lists, TEntJwwOrderItem item);
    void WriteBase(const TEntJwwBase& base, int32_t kind);
    void WriteLineBody(const TEntJwwSen& line);
    void WritePointBody(const TEntJwwTen& point, int32_t temporary);
    void WriteTextBody(const TEntJwwMoji& text, bool dimensionText);
    bool ExpandsSxf(const TEntJwwSunpo& dim) const;

    JwwArchiveWriter& out_;
    JwwBodyWriteOptions options_;
    const JwwBlockNumberMap& numbers_;
    std::array<int64_t, 9> classIndex_{};
    int64_t indexCounter_ = 1;
};

// The element base for target version `version` with the checks of the target: line types and pen
// colours mapped below 420, invalid numbers replaced, layer and group above 15 written as 0, a pen
// width above 30000 as 0; the pen width is stored only from version 351. Kinds 7 (inserts) and 8
// (definition heads) get only the layer, group and width checks.
void WriteJwwEntityBase(JwwArchiveWriter& out, int32_t version, const TEntJwwBase& base, int32_t kind,
                        int32_t defaultLineType, int32_t defaultColor);

} // namespace karvo
