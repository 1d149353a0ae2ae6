// Saving ".1" clipboard files: the head and the version carried by the declarations. The body rules
// the clipboard file shares with a JWS symbol are tested over both (tests/jww/JwwFamily_write_test).
#include "clipfile/jclfunit.h"

#include "support/FamilySaveFixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace karvo;
using namespace karvo::test;
using namespace std::string_literals;

namespace {

class ClipWriteTest : public FamilySaveTest<ClipDoc> {};

} // namespace

TEST_F(ClipWriteTest, TheRequestedVersionIsTheSchemaOfTheFirstDeclaration) {
    Start(420).BasePoint = {3.5, -2};
    doc_.LayerGroups[7].Scale = 20;
    ListBuilder(doc_).Line(BaseOn(0, 0), 0, 0, 1, 1);
    struct Case {
        int32_t requested;
        std::string schema;
    };
    for (const Case& c : {Case{220, "\xE6\x00"s}, Case{230, "\xE6\x00"s}, Case{231, "\xE7\x00"s},
                          Case{300, "\x5F\x01"s}, Case{420, "\xA4\x01"s}}) {
        const std::string bytes = Save(c.requested);
        // the object count, then the declaration's tag and schema
        ASSERT_GT(bytes.size(), TJcfData::HeadSize + 6);
        EXPECT_EQ(bytes.substr(TJcfData::HeadSize + 4, 2), c.schema) << c.requested;
        TJcfData& back = ReadBack();
        EXPECT_EQ(back.Version, BasePointSaveVersion(c.requested));
        EXPECT_EQ(back.BasePoint.X, 3.5);
        EXPECT_EQ(back.BasePoint.Y, -2);
        EXPECT_EQ(back.LayerGroups[7].Scale, 20);
        EXPECT_EQ(doc_.Version, 420) << "a save leaves the model's version";
    }
}

TEST_F(ClipWriteTest, AnEmptyDocumentIs148BytesWithScalesOfOne) {
    doc_.Clear();
    const std::string bytes = Save(420);
    ASSERT_EQ(bytes.size(), 148u);
    double scale = 0;
    std::memcpy(&scale, bytes.data() + 16 + 8 * 15, 8);
    EXPECT_EQ(scale, 1.0);
    EXPECT_EQ(bytes.substr(144), "\0\0\0\0"s);
    EXPECT_FALSE(TJcfData::IsValidFile(path_)) << "the layout test refuses a file without objects";
}
