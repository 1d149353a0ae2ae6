#pragma once
// A fixture for the reads of a JWS symbol or a clipboard document (traits of JwwFamilyDocs.h): bytes
// written as the document's file in a folder of the test's own and read, whole or limited.

#include "foundation/UnitGval.h"
#include "support/JwwFamilyDocs.h"
#include "support/JwwFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace karvo::test {

template <typename Traits> class FamilyReadTest : public ::testing::Test {
protected:
    // Writes `bytes` as the document's file and reads it, whole or (limit 0 or more) limited.
    bool Load(const std::string& bytes, int32_t limit = -1) {
        WriteTestFile(path_, bytes);
        return limit < 0 ? doc_.LoadFromFile(path_) : doc_.LoadFromFileLimited(path_, limit);
    }

    // A head of base point (12.5, -3), group 0 at scale 50, group 15 at 0.5 and the others at 1.
    static FixtureBasePointHead MarkedHead() {
        FixtureBasePointHead h;
        h.BaseX = 12.5;
        h.BaseY = -3;
        h.GroupScales[0] = 50;
        h.GroupScales[15] = 0.5;
        return h;
    }
    // The memo, edit time and print magnification of an earlier drawing, which a read empties.
    static void LeaveEarlierDrawingsValues() {
        EditTimeText = MemoLine1 = MemoLine2 = "left over";
        PrintMagnification = 3;
    }
    // What a read of MarkedHead leaves: its base point and scales in 16 groups that are shown, write
    // on layer 0, are unprotected and unnamed; and the earlier drawing's values emptied.
    void ExpectMarkedHeadRead() const {
        EXPECT_EQ(doc_.BasePoint.X, 12.5);
        EXPECT_EQ(doc_.BasePoint.Y, -3);
        EXPECT_EQ(EditTimeText, "");
        EXPECT_EQ(MemoLine1, "");
        EXPECT_EQ(MemoLine2, "");
        EXPECT_EQ(PrintMagnification, 1);
        ASSERT_EQ(doc_.LayerGroups.size(), 16u);
        EXPECT_EQ(doc_.LayerGroups[0].Scale, 50);
        EXPECT_EQ(doc_.LayerGroups[15].Scale, 0.5);
        for (const TEntJwwLayerGroup& g : doc_.LayerGroups) {
            EXPECT_EQ(g.State, 2);
            EXPECT_EQ(g.WriteLayer, 0);
            EXPECT_EQ(g.Protect, 0);
            EXPECT_TRUE(g.Name.empty());
        }
    }

    JwwTestFolder folder_;
    std::string path_ = folder_.File(std::string("data") + Traits::Extension);
    typename Traits::Doc doc_;
};

} // namespace karvo::test
