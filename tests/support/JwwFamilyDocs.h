#pragma once
// The two files of the JWW family that carry a base point, a JWS symbol (TJwsData) and a ".1"
// clipboard file (TJcfData), for tests written once over both: a traits struct per document says
// what differs (the file's head, its extension, a member's name), JwwFamilyDocs lists them for
// TYPED_TEST_SUITE, and WithFamilyDoc runs a template lambda for a document picked at run time
// (for the value-parameterised tables).

#include "clipfile/jclfunit.h"
#include "jws/jwsunit.h"
#include "support/ClipFixture.h"
#include "support/JwsFixture.h"
#include "support/JwwFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace karvo::test {

struct JwsDoc {
    using Doc = TJwsData;
    static constexpr const char* Name = "Jws";
    static constexpr const char* Extension = ".jws";
    static constexpr size_t HeadSize = TJwsData::HeaderSize; // the bytes before the object list
    // A file of `head` before `body`, its header stating `version`.
    static std::string FileBytes(const FixtureBasePointHead& head, const std::string& body, int32_t version) {
        FixtureJwsHeader h = JwsHeaderOf(version);
        h.Head = head;
        return FixtureJwsHeaderBytes(h) + body;
    }
    static std::string FramedDrawing(const std::string& jwwPath, double baseX, double baseY) {
        return JwsFramedDrawing(jwwPath, JwsHeaderOf(600, baseX, baseY));
    }
    // The definitions the writer stores.
    static int32_t ReferencedDefs(const Doc& d) { return d.ReferencedDefCount; }
    // A model as a read leaves it, before any element.
    static void Start(Doc& d, int32_t version) {
        d.Magic = "JwsData";
        d.Version = version;
    }
};

struct ClipDoc {
    using Doc = TJcfData;
    static constexpr const char* Name = "Clip";
    static constexpr const char* Extension = ".1";
    static constexpr size_t HeadSize = TJcfData::HeadSize;
    // A clipboard file has no version field: its body's declarations carry it.
    static std::string FileBytes(const FixtureBasePointHead& head, const std::string& body, int32_t) {
        return ClipFileBytes(head, body);
    }
    static std::string FramedDrawing(const std::string& jwwPath, double baseX, double baseY) {
        return ClipFramedDrawing(jwwPath, ClipHeadOf(baseX, baseY));
    }
    static int32_t ReferencedDefs(const Doc& d) { return d.ReferencedBlockDefCount; }
    static void Start(Doc& d, int32_t version) { d.Version = version; }
};

using JwwFamilyDocs = ::testing::Types<JwsDoc, ClipDoc>;

// Names the typed tests by their document ("FamilyWriteTest/Jws.…") instead of "/0", "/1".
struct FamilyDocName {
    template <typename Traits> static std::string GetName(int) { return Traits::Name; }
};

// For a table run over both documents: the document of a case, by name.
enum class FamilyDoc { Jws, Clip };
inline const FamilyDoc kFamilyDocs[] = {FamilyDoc::Jws, FamilyDoc::Clip};

inline const char* NameOf(FamilyDoc d) {
    return d == FamilyDoc::Jws ? JwsDoc::Name : ClipDoc::Name;
}

inline void PrintTo(FamilyDoc d, std::ostream* os) {
    *os << NameOf(d);
}

// Calls body.template operator()<Traits>() with the traits of `doc`.
template <typename Body> void WithFamilyDoc(FamilyDoc doc, Body&& body) {
    if (doc == FamilyDoc::Jws)
        body.template operator()<JwsDoc>();
    else
        body.template operator()<ClipDoc>();
}

// The parts of a document a case table's fill function touches: the top-level lists and the
// definitions (AddDefinition and Finish of JwwModelBuilder.h take it as they take a document).
struct FamilyParts {
    TEntJwwElementLists& Top;
    std::vector<TEntJwwBlockDef2>& BlockDefs;
};
template <typename Doc> FamilyParts PartsOf(Doc& d) {
    return {d, d.BlockDefs};
}

} // namespace karvo::test
