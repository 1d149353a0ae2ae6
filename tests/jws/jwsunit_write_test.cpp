// Saving JWS symbols: the header and the version stored. The body rules a symbol shares with a
// clipboard file are tested over both (tests/jww/JwwFamily_write_test).
#include "jws/jwsunit.h"

#include "support/FamilySaveFixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace karvo;
using namespace karvo::test;

namespace {

// The bytes are copied because the offset need not be aligned for a 32-bit read. The caller makes
// sure that four bytes exist there.
uint32_t U32At(const std::string& bytes, size_t offset) {
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

class JwsWriteTest : public FamilySaveTest<JwsDoc> {};

} // namespace

TEST_F(JwsWriteTest, TheHeaderHoldsTheStoredVersionAndTheModelsValues) {
    Start(600).BasePoint = {3.5, -2};
    doc_.LayerGroups[7].Scale = 20;
    doc_.HeaderInts = {1, 2, 3, 4, 5, 6};
    doc_.HeaderReals[9] = 9.25;
    struct Case {
        int32_t requested;
        uint32_t stored;
        size_t baseBytes;
    };
    // Requests below 230 are stored as 230, and 300 is raised to 351, which brings the base with
    // the two-byte pen width: 15 bytes instead of 13.
    for (const Case c : {Case{0, 230, 13}, Case{100, 230, 13}, Case{230, 230, 13}, Case{250, 250, 13},
                         Case{300, 351, 15}, Case{420, 420, 15}}) {
        ListBuilder(doc_).Line(BaseOn(0, 0), 0, 0, 1, 1);
        const std::string bytes = Save(c.requested);
        // Only the elements go, so the next round again saves a single line while the header
        // values stay for its checks.
        doc_.ClearElementLists();
        ASSERT_GE(bytes.size(), TJwsData::HeaderSize) << c.requested;
        EXPECT_EQ(bytes.substr(0, 7), "JwsData");
        // The dots fill the header from the signature to the version at byte 200: 200 - 7 = 193.
        EXPECT_EQ(bytes.substr(7, 193), std::string(193, '.'));
        EXPECT_EQ(U32At(bytes, 200), c.stored) << c.requested;
        // count, declaration (2 + 2 + 2 + 8 bytes), base, four doubles, definition count
        EXPECT_EQ(bytes.size(), TJwsData::HeaderSize + 2 + 14 + c.baseBytes + 32 + 2) << c.requested;
        TJwsData& back = ReadBack();
        EXPECT_EQ(back.Version, static_cast<int32_t>(c.stored));
        EXPECT_EQ(back.BasePoint.X, 3.5);
        EXPECT_EQ(back.BasePoint.Y, -2);
        EXPECT_EQ(back.LayerGroups[7].Scale, 20);
        EXPECT_EQ(back.HeaderInts, doc_.HeaderInts);
        EXPECT_EQ(back.HeaderReals, doc_.HeaderReals);
        EXPECT_EQ(doc_.Version, 600) << "a save leaves the model's version";
    }
}

TEST_F(JwsWriteTest, AnEmptyDocumentIsWrittenWithTheSignatureAndScalesOfOne) {
    const std::string bytes = Save(420);
    // The 4 bytes after the header are the two 16-bit counts, both 0.
    ASSERT_EQ(bytes.size(), TJwsData::HeaderSize + 4);
    EXPECT_EQ(bytes.substr(0, 7), "JwsData");
    TJwsData& back = ReadBack();
    for (const TEntJwwLayerGroup& g : back.LayerGroups)
        EXPECT_EQ(g.Scale, 1.0);
}

TEST_F(JwsWriteTest, TwoLinesAtVersion420Make566Bytes) {
    ListBuilder top(Start(420));
    top.Line(BaseOn(0, 0), 0, 0, 1, 1);
    top.Line(BaseOn(0, 0), 1, 1, 2, 2);
    // The header takes 452 bytes and the two counts 4. The first line takes 14 + 15 + 32 = 61 with
    // its class declaration, the second only a two-byte tag instead, 2 + 15 + 32 = 49. Together
    // that is 566.
    EXPECT_EQ(Save(420).size(), 566u);
}
