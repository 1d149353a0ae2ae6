// The heads the conversions of JWC drawings and JWK symbols give their clipboard and JWS targets,
// and the converted models written by the target's writer and read back.
#include "legacy/jwtrans.h"

#include "clipfile/jclfunit.h"
#include "jws/jwsunit.h"
#include "legacy/jwcunit.h"
#include "legacy/jwkunit.h"
#include "support/CaseName.h"
#include "support/JwTransFixture.h"
#include "support/JwcModelBuilder.h"
#include "support/JwwFixture.h"
#include "support/JwwModelCompare.h"

#include <gtest/gtest.h>

using namespace karvo;
using namespace karvo::test;

namespace {

// Converts small JWC and JWK models and checks the head that each target gets: base point,
// version, group scales and header numbers. The constructor prepares jwc_, a test changes what it
// needs, and trans_ then fills clip_ or jws_. Several tests first put junk into the target,
// because a conversion has to reset it. The base point depends on the pair: paper centre for a
// drawing into the clipboard, centre of the extents for a drawing into JWS, origin for a symbol
// into JWS. The last test sends both targets through their writers and compares what comes back.
class ConvertHeadTest : public JwTransTest {
protected:
    ConvertHeadTest() { PrepareDrawing(jwc_); }
};

// A paper code and the centre expected for it, half the sheet's width and height in millimetres.
struct PaperCase {
    int32_t code;
    double x, y;
};

// WithParamInterface adds GetParam to the prepared drawing, so the parameterised test starts from
// the same state as the others.
class PaperBaseTest : public ConvertHeadTest, public ::testing::WithParamInterface<PaperCase> {};

} // namespace

TEST_P(PaperBaseTest, TheClipboardBasePointIsThePapersCentre) {
    jwc_.Header.PaperCode() = GetParam().code;
    ASSERT_TRUE(trans_.ConvertJwcToClip());
    EXPECT_EQ(clip_.BasePoint.X, GetParam().x);
    EXPECT_EQ(clip_.BasePoint.Y, GetParam().y);
}

// Code 3 is a 420 x 297 sheet and code 4 a 297 x 210 one. Code 0 gives half of 1189 x 841, and 5,
// 6, 7, 15 and -1 fall back to that same centre.
INSTANTIATE_TEST_SUITE_P(Table, PaperBaseTest,
                         ::testing::Values(PaperCase{3, 210, 148.5}, PaperCase{4, 148.5, 105},
                                           PaperCase{0, 594.5, 420.5}, PaperCase{5, 594.5, 420.5},
                                           PaperCase{6, 594.5, 420.5}, PaperCase{7, 594.5, 420.5},
                                           PaperCase{15, 594.5, 420.5}, PaperCase{-1, 594.5, 420.5}),
                         [](const ::testing::TestParamInfo<PaperCase>& info) {
                             // gtest allows only letters, digits and underscores in a case name,
                             // so the minus of -1 cannot go in as it is.
                             return "code_" + CaseName(std::to_string(info.param.code));
                         });

TEST_F(ConvertHeadTest, ADrawingIntoTheClipboardKeepsItsGroupScalesAndNothingElseOfItsHeader) {
    for (size_t g = 0; g < 16; ++g)
        jwc_.LayerGroups[g] = {static_cast<float>(g + 1) * 10, 1, 1, 3, "name"};
    // Carried over as 1, as checked below, so that no group ends up with a scale of zero.
    jwc_.LayerGroups[2].Scale = 0; // a damaged scale
    clip_.BasePoint = {1, 1};
    // The list and its count are both set, as a leftover in either would show that the target was
    // not reset.
    clip_.Lines.resize(3);
    clip_.LineCount = 3;
    ASSERT_TRUE(trans_.ConvertJwcToClip());
    EXPECT_EQ(clip_.Version, 420);
    ASSERT_EQ(clip_.LayerGroups.size(), 16u);
    EXPECT_EQ(clip_.LayerGroups[0].Scale, 10);
    // Group 15 was given (15 + 1) * 10.
    EXPECT_EQ(clip_.LayerGroups[15].Scale, 160);
    EXPECT_EQ(clip_.LayerGroups[2].Scale, 1);
    EXPECT_EQ(clip_.LayerGroups[0].Name, "");
    EXPECT_EQ(clip_.LayerGroups[0].State, 0);
    EXPECT_EQ(clip_.LayerGroups[0].WriteLayer, 0);
    EXPECT_EQ(clip_.LineCount, 0) << "the target was reset";
    EXPECT_EQ(clip_.ObjectCount, 0);
}

TEST_F(ConvertHeadTest, ADrawingIntoASymbolIsBasedOnTheCentreOfItsExtents) {
    jwc_.Extents = {10, 20, 110, 220};
    jwc_.LayerGroups[5].Scale = 50;
    // Sevens in the target show that the integers and the first six reals are really set to zero.
    jws_.HeaderInts.fill(7);
    jws_.HeaderReals.fill(7);
    ASSERT_TRUE(trans_.ConvertJwcToJws());
    EXPECT_EQ(jws_.Magic, "JwsData");
    EXPECT_EQ(jws_.Version, 420);
    // (10 + 110) / 2 = 60 and (20 + 220) / 2 = 120.
    EXPECT_EQ(jws_.BasePoint.X, 60);
    EXPECT_EQ(jws_.BasePoint.Y, 120);
    EXPECT_EQ(jws_.HeaderInts, (std::array<int32_t, 6>{}));
    // The extents take the last four reals, in the order left, bottom, right, top.
    EXPECT_EQ(jws_.HeaderReals, (std::array<double, 10>{0, 0, 0, 0, 0, 0, 10, 20, 110, 220}));
    EXPECT_EQ(jws_.LayerGroups[5].Scale, 50);
}

TEST_F(ConvertHeadTest, AnEmptyDrawingIsBasedOnTheOriginNotOnAnEarlierDrawing) {
    jwc_.Extents = {10, 20, 110, 220};
    ASSERT_TRUE(trans_.ConvertJwcToJws());
    // jws_ still holds the first result with its base of 60, 120. After Clear the drawing has no
    // extents, so the second conversion must bring base and extents back to zero.
    jwc_.Clear();
    PrepareDrawing(jwc_);
    ASSERT_TRUE(trans_.ConvertJwcToJws());
    EXPECT_EQ(jws_.BasePoint.X, 0);
    EXPECT_EQ(jws_.BasePoint.Y, 0);
    EXPECT_EQ(jws_.HeaderReals, (std::array<double, 10>{}));
    EXPECT_EQ(jws_.ObjectCount, 0);
    EXPECT_TRUE(jws_.OrderList.empty());
}

TEST_F(ConvertHeadTest, ASymbolIntoASymbolIsBasedOnTheOriginWithItsExtents) {
    jwk_.Header.Scale = 5;
    // The centre of these extents would be 1, 1, so the zero base below cannot come from the rule
    // for drawings.
    jwk_.Extents = {-1, -2, 3, 4};
    ASSERT_TRUE(trans_.ConvertJwkToJws());
    EXPECT_EQ(jws_.Magic, "JwsData");
    EXPECT_EQ(jws_.Version, 420);
    EXPECT_EQ(jws_.BasePoint.X, 0);
    EXPECT_EQ(jws_.BasePoint.Y, 0);
    EXPECT_EQ(jws_.HeaderReals, (std::array<double, 10>{0, 0, 0, 0, 0, 0, -1, -2, 3, 4}));
    // A symbol has one scale for the whole file, and it is given to all the groups.
    for (const TEntJwwLayerGroup& g : jws_.LayerGroups)
        EXPECT_EQ(g.Scale, 5);
}

TEST_F(ConvertHeadTest, ConvertedModelsReadBackFromTheirFilesAsTheyWere) {
    jwc_.Header.PaperCode() = 3;
    jwc_.Extents = {0, 0, 100, 50};
    // The second line starts and ends at 5, 5, so the models also hold an element of no length.
    jwc_.Lines = {LineOf(0, 0, 100, 50), LineOf(5, 5, 5, 5)};
    jwc_.Arcs = {ArcOf(0, 90)};
    jwc_.Texts = {TextOf(1, 2, 30, 2, "text")};
    jwc_.Points.push_back(TEntJwcTen{3, 4, 0x11, 2, 0, 0});
    jwc_.Header.VirtualPointCount() = 1;
    // Virtual points count from 1; with a count of 1 the entry in use is number 1, not 0.
    jwc_.VirtualPoints[1] = TEntJwcTen{7, 8, 0, 0, 0, 0};
    trans_.SetKeepTiny(1);

    ASSERT_TRUE(trans_.ConvertJwcToClip());
    TJcfData clipBack;
    ASSERT_TRUE(SavedAndReadBack(clip_, clip_.Version, "out.1", clipBack));
    EXPECT_EQ(clipBack.Version, 420);
    // The same drawing gets two bases: 210 here from the paper, and 50 in the JWS model from
    // extents that run from 0 to 100.
    EXPECT_EQ(clipBack.BasePoint.X, 210);
    EXPECT_TRUE(SameElementLists(clipBack, clip_));

    ASSERT_TRUE(trans_.ConvertJwcToJws());
    TJwsData jwsBack;
    ASSERT_TRUE(SavedAndReadBack(jws_, jws_.Version, "out.jws", jwsBack));
    EXPECT_EQ(jwsBack.Version, 420);
    EXPECT_EQ(jwsBack.BasePoint.X, 50);
    EXPECT_EQ(jwsBack.HeaderReals[8], 100);
    EXPECT_TRUE(SameElementLists(jwsBack, jws_));
    // The ordinary point comes first and the virtual one after it, marked as temporary.
    EXPECT_EQ(jwsBack.PointCount, 2);
    EXPECT_EQ(jwsBack.Points[1].Temporary, 1);
}
