// The block tree's nodes over damaged and nested tables, and the place of a node in the whole tree.
#include "mainwindow/BlockTreeModel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace karvo;

namespace {

// Turns short lists of parent and name pairs into block tables, fills a BlockTreeModel from them
// and compares the tree with an expected outline or with absolute indices. Table makes the
// records, Fill takes them with a count, and Outline reads the filled model back through rowCount
// and index. A record's position in the table is its number: Parent refers to it, -1 stands for
// the top level, and the node's text ends with it after the underscore.
std::vector<TEntJwwBlockTree> Table(const std::vector<std::pair<int32_t, std::string>>& entries) {
    std::vector<TEntJwwBlockTree> table;
    for (const auto& [parent, name] : entries) {
        TEntJwwBlockTree entry;
        entry.Parent = parent;
        entry.Name = name;
        table.push_back(entry);
    }
    return table;
}

// Every node's text, depth first, indented by level.
std::string Outline(const BlockTreeModel& model, const QModelIndex& parent = {}, int level = 0) {
    std::string outline;
    // The default parent index stands for the root, and the recursion ends at nodes without rows.
    // A cycle among the nodes would keep it from ending.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex node = model.index(row, 0, parent);
        outline += std::string(static_cast<size_t>(2 * level), ' ') + model.NodeText(node) + "\n";
        outline += Outline(model, node, level + 1);
    }
    return outline;
}

TEST(BlockTreeModel, ContainersThatNeverReachTheTopLevelShowNothing) {
    // 1 and 2 contain each other, 3 names a container beyond the table, 4 contains itself.
    const auto table = Table({{-1, "top"}, {2, "x"}, {1, "y"}, {40, "far"}, {4, "self"}, {0, "in top"}});
    BlockTreeModel model;
    model.Fill(table, static_cast<int32_t>(table.size()));
    EXPECT_EQ(Outline(model), "top     _0\n  in top     _5\n");
}

TEST(BlockTreeModel, OnlyTheFirstRecordsTakePartAsNodesAndAsContainers) {
    const auto table = Table({{-1, "a"}, {2, "under c"}, {-1, "c"}, {0, "under a"}});
    BlockTreeModel model;
    // Count 3 takes records 0 to 2. Record 3 is left out although its container 0 is present,
    // while record 1 finds its container 2 further down the table.
    model.Fill(table, 3);
    EXPECT_EQ(Outline(model), "a     _0\nc     _2\n  under c     _1\n");
    model.Fill(table, 99); // a count beyond the table takes the whole table
    EXPECT_EQ(Outline(model), "a     _0\n  under a     _3\nc     _2\n  under c     _1\n");
}

TEST(BlockTreeModel, TheAbsoluteIndexCountsEveryNodeAboveDownThroughAllLevels) {
    // Depth first the order is a, b, d, e, c, which differs from the table's order: d is record 3
    // but has index 2, and c is record 2 but has index 4.
    const auto table = Table({{-1, "a"}, {0, "b"}, {-1, "c"}, {1, "d"}, {0, "e"}});
    BlockTreeModel model;
    model.Fill(table, 5);
    const QModelIndex a = model.index(0, 0);
    const QModelIndex b = model.index(0, 0, a);
    const QModelIndex d = model.index(0, 0, b);
    const QModelIndex e = model.index(1, 0, a);
    const QModelIndex c = model.index(1, 0);
    EXPECT_EQ(model.AbsoluteIndexOf(a), 0);
    EXPECT_EQ(model.AbsoluteIndexOf(b), 1);
    EXPECT_EQ(model.AbsoluteIndexOf(d), 2);
    EXPECT_EQ(model.AbsoluteIndexOf(e), 3);
    EXPECT_EQ(model.AbsoluteIndexOf(c), 4);
    EXPECT_EQ(model.parent(d), b);
    EXPECT_EQ(model.parent(c), QModelIndex());
    EXPECT_EQ(model.AbsoluteIndexOf(QModelIndex()), -1);
}

TEST(BlockTreeModel, NamesAreCopiedAndClearLeavesNoNode) {
    auto table = Table({{-1, "door"}});
    BlockTreeModel model;
    model.Fill(table, 1);
    table.clear(); // the document's table goes with a reload
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("door     _0"));
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::DecorationRole).isValid());
    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.index(0, 0).isValid());
}

} // namespace
