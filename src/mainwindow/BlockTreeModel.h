#pragma once
// The nodes of the block tree beside the drawing: the inserts of a document's table, nested as they
// are placed inside one another, five levels deep, in table order at every level. A node's text is
// the insert's name cut before "@@SFIGORGFLAG" (found without regard to case), "     _" and the
// insert's index in the table.
//
// The nodes are laid out from the table's parent indexes in a few passes over it, with no object
// per node, and a text is made only when the view shows its row: a tree of thousands of inserts is
// filled in a fraction of a millisecond.

#include "foundation/jwwtype_records.h"

#include <QAbstractItemModel>

#include <cstdint>
#include <string>
#include <vector>

namespace karvo {

class BlockTreeModel final : public QAbstractItemModel {
public:
    static constexpr int kShownLevels = 5;

    using QAbstractItemModel::QAbstractItemModel;

    // The first `count` records of `table` become the nodes; a record whose chain of containers
    // does not reach a top-level insert within the levels shown gets none. The names are copied,
    // since the table may change before the next fill.
    void Fill(const std::vector<TEntJwwBlockTree>& table, int32_t count);
    void Clear();

    // The node's text in Shift-JIS.
    std::string NodeText(const QModelIndex& node) const;
    // The node's place in the whole tree, counted from the first node down through every level;
    // -1 for an index that is not a node.
    int32_t AbsoluteIndexOf(const QModelIndex& node) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Node {
        int32_t Record = 0;     // the insert's index in the table
        int32_t Parent = -1;    // the containing node, -1 at top level
        int32_t Row = 0;        // among its siblings
        int32_t FirstChild = 0; // a node's children lie side by side in nodes_
        int32_t ChildCount = 0;
        int32_t Level = 1; // 1 at top level
    };

    const Node* NodeOf(const QModelIndex& index) const;
    // The children of `parent` (-1: the top level) as a range of nodes_.
    int32_t FirstOf(int32_t parent) const {
        return parent < 0 ? 0 : nodes_[static_cast<size_t>(parent)].FirstChild;
    }
    int32_t CountOf(int32_t parent) const {
        return parent < 0 ? topCount_ : nodes_[static_cast<size_t>(parent)].ChildCount;
    }

    // Top-level nodes first, then level by level; the children of one node are contiguous.
    std::vector<Node> nodes_;
    int32_t topCount_ = 0;
    // By node: the name as shown, cut before the marker.
    std::vector<std::string> names_;
};

} // namespace karvo
