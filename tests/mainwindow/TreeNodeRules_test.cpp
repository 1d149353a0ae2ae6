// The layer state steps, the scale readout and the texts of the block tree, apart from the widgets.
#include "mainwindow/TreeNodeRules.h"

#include "platform/Cp932.h"

#include <gtest/gtest.h>

namespace karvo {
namespace {

using namespace karvo::literals;

TEST(NextLayerState, CyclesShownGreyHidden) {
    EXPECT_EQ(NextLayerState(1), 2);
    EXPECT_EQ(NextLayerState(2), 3);
    EXPECT_EQ(NextLayerState(3), 1);
    // A group node's empty picture, or a value no state has, starts the cycle.
    EXPECT_EQ(NextLayerState(0), 1);
    EXPECT_EQ(NextLayerState(7), 1);
}

TEST(LayerScaleText, RoundsHalfUpToFiveDecimalsInTheGeneralForm) {
    EXPECT_EQ(LayerScaleText(1.0), "Scale:1");
    EXPECT_EQ(LayerScaleText(1 / 50.0), "Scale:0.02");
    EXPECT_EQ(LayerScaleText(1 / 3.0), "Scale:0.33333");
    EXPECT_EQ(LayerScaleText(2 / 3.0), "Scale:0.66667");
    EXPECT_EQ(LayerScaleText(0.000004), "Scale:0");
    EXPECT_EQ(LayerScaleText(0.000005), "Scale:1E-5");
    EXPECT_EQ(LayerScaleText(250), "Scale:250");
}

TEST(BlockIndexOfNodeText, ReadsTheIndexAfterTheSeparator) {
    EXPECT_EQ(BlockIndexOfNodeText("BLK     _12", 3), 12);
    EXPECT_EQ(BlockIndexOfNodeText("A     _0     _7", 3), 0); // the first separator counts
    // Without a separator the node's place in the tree is taken.
    EXPECT_EQ(BlockIndexOfNodeText("BLK _12", 3), 3);
    // Empty or invalid text gives 0; at most ten characters are read.
    EXPECT_EQ(BlockIndexOfNodeText("BLK     _", 3), 0);
    EXPECT_EQ(BlockIndexOfNodeText("BLK     _1z", 3), 0);
    EXPECT_EQ(BlockIndexOfNodeText("BLK     _12345678901", 3), 1234567890);
}

TEST(BlockInsertText, NamesTheInsertAndItsPosition) {
    EXPECT_EQ(BlockInsertText(3, "BLK@@SFIGORGFLAG1", 1.5, -2), "No.3：BLK@@SFIGORGFLAG1　X:1.5　Y:-2"_sjis);
    EXPECT_EQ(BlockInsertText(0, "", 0.1 + 0.2, 1e-5), "No.0：　X:0.3　Y:1E-5"_sjis);
}

} // namespace
} // namespace karvo
