// Layer states, scales and names of a JWW drawing into the attribute object.
#include "jww/JwwLayers.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "support/JwwQueryFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace karvo;
using namespace karvo::test;

namespace {

// The expected values read as 1 shown, 2 greyed, 3 hidden. Stored state 0 hides and 1 greys, on
// the group or on the layer; other numbers, negative ones included, count as shown. So the result
// is no plain minimum: group -4 with layer 1 gives 2, and group 7 with layer -1 gives 1.
TEST(JwwLayers, DisplayStateFromGroupAndLayerStates) {
    struct Case {
        int32_t group, layer, expected;
    };
    const Case cases[] = {
        {0, 0, 3}, {0, 1, 3}, {0, 2, 3}, {0, 7, 3}, // a hidden group hides every layer
        {1, 0, 3}, {1, 1, 2}, {1, 2, 2}, {1, 3, 2}, // a greyed group greys every layer it shows
        {2, 0, 3}, {2, 1, 2}, {2, 2, 1}, {3, 3, 1}, {-4, 1, 2}, {7, -1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JwwDisplayState(c.group, c.layer), c.expected) << c.group << "/" << c.layer;
}

TEST(JwwLayers, LayerScaleIsTheInverseOfAUsableGroupScale) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double group, expected;
    };
    // A scale of 50 gives 1 / 50 = 0.02. Zero, negative and non-finite scales fall back to 1, so
    // no layer gets a scale of zero, below zero or without a number.
    const Case cases[] = {
        {50, 0.02},  {1, 1},   {0.5, 2},  {-50, 1},
        {0, 1},      {inf, 1}, {-inf, 1}, {std::numeric_limits<double>::quiet_NaN(), 1},
        {1e-320, 1}, // 1 / a denormal is infinite
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(JwwLayerScale(c.group), c.expected) << c.group;
}

class ApplyLayerAttributesTest : public ::testing::Test {
protected:
    // Loads the drawing without applying it, so a test can first change the states and scales in
    // doc_. A failed load here keeps the test body from running.
    void SetUp() override {
        GraAttribute = std::make_unique<TgraAttribute>();
        FixtureHeader header;
        header.GroupScale = 50;
        header.GroupNames = {"ground", "", "", "", "", "", "", "", "", "", "roof"};
        // Layer names sit in one flat table at group * 16 + layer, so 10 * 16 + 15 is layer 15 of
        // group 10. Group names have one entry per group, which puts "roof" at group 10.
        header.LayerNames.assign(256, "");
        header.LayerNames[1] = "walls";
        header.LayerNames[10 * 16 + 15] = "tiles";
        JwwBodyBuilder body(600);
        body.Count(0).Count(0);
        ASSERT_TRUE(LoadJwwFixture(doc_, body.Data(), header));
    }
    void TearDown() override { GraAttribute.reset(); }

    TJwwData doc_;
};

TEST_F(ApplyLayerAttributesTest, SetsStatesScalesAndNamesOfAll256Layers) {
    // Group 0 is greyed, so its layer 1 with state 5 comes out as 2, while its layer 0, hidden by
    // itself, stays 3.
    doc_.LayerGroups[0].State = 1;
    doc_.Layers[0].State = 0;
    doc_.Layers[1].State = 5;
    doc_.LayerGroups[2].State = 0;
    doc_.LayerGroups[3].Scale = -50;
    doc_.LayerGroups[4].Scale = 0;
    doc_.ApplyLayerAttributes();
    const TgraAttribute& a = *GraAttribute;
    EXPECT_EQ(a.GetLayerState(0), 3);
    EXPECT_EQ(a.GetLayerState(1), 2);
    EXPECT_EQ(a.GetLayerState(2 * 16 + 4), 3);
    EXPECT_EQ(a.GetLayerState(5 * 16 + 4), 1); // group 2, layer 2 as the fixture stores them
    EXPECT_DOUBLE_EQ(a.GetLayerScale(0), 0.02);
    EXPECT_DOUBLE_EQ(a.GetLayerScale(255), 0.02);
    EXPECT_DOUBLE_EQ(a.GetLayerScale(3 * 16), 1.0);
    EXPECT_DOUBLE_EQ(a.GetLayerScale(4 * 16 + 15), 1.0);
    EXPECT_EQ(a.GetGroupName(1), "[0] ground");
    EXPECT_EQ(a.GetLayerName(1), "(1) walls");
    // The numbers in the names are single hexadecimal digits: index 175 is group 10, written A,
    // and layer 15, written F. A layer without a name keeps the bare prefix with its trailing
    // space.
    EXPECT_EQ(a.GetGroupName(10 * 16 + 15), "[A] roof");
    EXPECT_EQ(a.GetLayerName(10 * 16 + 15), "(F) tiles");
    EXPECT_EQ(a.GetLayerName(255), "(F) ");
}

TEST_F(ApplyLayerAttributesTest, PutsTheDrawingsStatesBackOverTheUsersChanges) {
    // Indices 17 and 18 are layers 1 and 2 of group 1. Applying must overwrite both the state and
    // the scale 7 set here.
    GraAttribute->SetLayerState(17, 3);
    GraAttribute->SetLayerStateScale(18, 2, 7);
    doc_.ApplyLayerAttributes();
    EXPECT_EQ(GraAttribute->GetLayerState(17), 1);
    EXPECT_EQ(GraAttribute->GetLayerState(18), 1);
    EXPECT_DOUBLE_EQ(GraAttribute->GetLayerScale(18), 0.02);
}

TEST_F(ApplyLayerAttributesTest, AnEmptyDocumentHidesEveryLayerAtScaleOne) {
    TJwwData empty;
    empty.ApplyLayerAttributes();
    for (int32_t i : {0, 100, 255}) {
        EXPECT_EQ(GraAttribute->GetLayerState(i), 3);
        EXPECT_DOUBLE_EQ(GraAttribute->GetLayerScale(i), 1.0);
    }
}

// This uses no fixture, because the fixture would create the object whose absence is tested.
// Applying must neither fail nor create one.
TEST(JwwLayersWithoutAttributes, ApplyingDoesNothingBeforeTheAttributeObjectExists) {
    GraAttribute.reset();
    TJwwData doc;
    doc.ApplyLayerAttributes();
    EXPECT_EQ(GraAttribute, nullptr);
}

TEST_F(ApplyLayerAttributesTest, GroupScalesAloneShowEveryLayerWithDefaultNames) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<TEntJwwLayerGroup> groups(4);
    groups[0].Scale = 2;
    groups[1].Scale = 0;
    groups[2].Scale = -3;
    groups[3].Scale = nan;
    groups[0].State = 0; // stored states and names play no part
    groups[0].Name = "ground";
    // Layer 3 is hidden beforehand to prove that the call sets states back to 1 instead of leaving
    // them alone.
    GraAttribute->SetLayerState(3, 3);
    ApplyGroupScaleLayerAttributes(groups, *GraAttribute);
    const TgraAttribute& a = *GraAttribute;
    // 63 is the last layer of the fourth and last group given, and 64 is the first layer beyond
    // the list.
    for (int32_t i : {0, 3, 15, 16, 40, 63, 64, 255})
        EXPECT_EQ(a.GetLayerState(i), 1) << i;
    EXPECT_DOUBLE_EQ(a.GetLayerScale(0), 0.5);
    EXPECT_DOUBLE_EQ(a.GetLayerScale(15), 0.5);
    EXPECT_DOUBLE_EQ(a.GetLayerScale(16), 1.0);
    EXPECT_DOUBLE_EQ(a.GetLayerScale(2 * 16), 1.0);
    EXPECT_DOUBLE_EQ(a.GetLayerScale(3 * 16), 1.0);
    EXPECT_DOUBLE_EQ(a.GetLayerScale(4 * 16), 1.0); // a group the drawing does not hold
    EXPECT_EQ(a.GetGroupName(0), "[0] ");
    EXPECT_EQ(a.GetLayerName(1), "(1) ");
}

} // namespace
