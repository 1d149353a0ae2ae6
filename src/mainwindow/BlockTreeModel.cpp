/*
 * Turns a table of inserts, each naming its container by index, into the rows of a Qt tree view.
 * Fill flattens the table into nodes_ and keeps the names at the same positions in names_. A
 * node's position there is also the internal id of its model index, so the Qt overrides reach a
 * node through NodeOf by lookup, not by search. nodes_, names_ and topCount_ change only inside a
 * model reset, in Fill and Clear.
 */
#include "mainwindow/BlockTreeModel.h"

#include "platform/Cp932.h"
#include "platform/SjisBytes.h"

#include <algorithm>
#include <string_view>

namespace karvo {

namespace {

constexpr std::string_view kIndexSeparator = "     _";

// The position is found in the upper-cased copy and applied to the original, so UpperCaseSjis must
// keep byte offsets. "DOOR@@SfigorgFlag@@2" is shown as "DOOR", and a name that begins with the
// marker becomes empty. Names without an '@' byte skip the copy.
std::string ShownName(const std::string& name) {
    // The marker is found without regard to case; the name keeps its letters.
    const size_t marker =
        name.find('@') == std::string::npos ? std::string::npos : UpperCaseSjis(name).find("@@SFIGORGFLAG");
    return marker == std::string::npos ? name : name.substr(0, marker);
}

// Most block names are plain ASCII, which reads the same in Shift-JIS.
QString Label(const std::string& text) {
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()))
                 : Cp932ToQString(text);
}

} // namespace

void BlockTreeModel::Fill(const std::vector<TEntJwwBlockTree>& table, int32_t count) {
    beginResetModel();
    nodes_.clear();
    names_.clear();
    const auto n = static_cast<size_t>(std::clamp<int32_t>(count, 0, static_cast<int32_t>(table.size())));

    // The inserts each insert contains, in table order, as one flat list: an insert names its
    // container, so one pass counts the children of each and a second one places them.
    auto containerOf = [&](size_t j) {
        // A parent at or past n gives -1 here but is not below 0 in the table, so such a record
        // becomes neither a child nor a top-level node.
        const int32_t parent = table[j].Parent;
        return parent >= 0 && static_cast<size_t>(parent) < n ? parent : -1;
    };
    // Counts go in one slot late, so the running sum turns first[p] into the start of p's children
    // and first[p + 1] into their end. Parents -1, 0, 0, 1 give counts 0 2 1 0 0, then first 0 2 3
    // 3 3 and contained 1 2 3.
    std::vector<int32_t> first(n + 1, 0);
    for (size_t j = 0; j < n; ++j)
        if (const int32_t parent = containerOf(j); parent >= 0) ++first[static_cast<size_t>(parent) + 1];
    for (size_t i = 1; i <= n; ++i)
        first[i] += first[i - 1];
    std::vector<int32_t> contained(static_cast<size_t>(first[n]));
    {
        std::vector<int32_t> next(first.begin(), first.end() - 1);
        for (size_t j = 0; j < n; ++j)
            if (const int32_t parent = containerOf(j); parent >= 0)
                contained[static_cast<size_t>(next[static_cast<size_t>(parent)]++)] = static_cast<int32_t>(j);
    }

    // The top level, then each node's children after all nodes before it: every record is reached
    // at most once, through its one container, so this ends however the indexes are damaged.
    for (size_t j = 0; j < n; ++j)
        if (table[j].Parent < 0)
            nodes_.push_back(Node{static_cast<int32_t>(j), -1, static_cast<int32_t>(nodes_.size()), 0, 0, 1});
    topCount_ = static_cast<int32_t>(nodes_.size());
    for (size_t i = 0; i < nodes_.size(); ++i) {
        // A copy, since push_back below can move the nodes and leave a reference dangling. nodes_
        // is also the queue of this loop and grows while it runs.
        const Node node = nodes_[i];
        nodes_[i].FirstChild = static_cast<int32_t>(nodes_.size());
        // A node at the last level shown keeps ChildCount 0, so the view sees a leaf even if its
        // record contains inserts.
        if (node.Level >= kShownLevels) continue;
        const auto from = static_cast<size_t>(first[static_cast<size_t>(node.Record)]);
        const auto to = static_cast<size_t>(first[static_cast<size_t>(node.Record) + 1]);
        for (size_t k = from; k < to; ++k)
            nodes_.push_back(Node{contained[k], static_cast<int32_t>(i), static_cast<int32_t>(k - from), 0, 0,
                                  node.Level + 1});
        nodes_[i].ChildCount = static_cast<int32_t>(to - from);
    }
    names_.reserve(nodes_.size());
    for (const Node& node : nodes_)
        names_.push_back(ShownName(table[static_cast<size_t>(node.Record)].Name));
    endResetModel();
}

void BlockTreeModel::Clear() {
    beginResetModel();
    nodes_.clear();
    names_.clear();
    // Left at its old value, this would make rowCount report rows that nodes_ no longer holds.
    topCount_ = 0;
    endResetModel();
}

// Null for an invalid index, another model's index or an id past the nodes. An index kept from
// before a reset can still pass and name a different node, so indexes must not be kept across Fill
// or Clear; nor must the returned pointer.
const BlockTreeModel::Node* BlockTreeModel::NodeOf(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this || index.internalId() >= nodes_.size()) return nullptr;
    return &nodes_[static_cast<size_t>(index.internalId())];
}

std::string BlockTreeModel::NodeText(const QModelIndex& index) const {
    const Node* node = NodeOf(index);
    if (node == nullptr) return {};
    std::string text = names_[static_cast<size_t>(node - nodes_.data())];
    text += kIndexSeparator;
    text += std::to_string(node->Record);
    return text;
}

int32_t BlockTreeModel::AbsoluteIndexOf(const QModelIndex& index) const {
    const Node* target = NodeOf(index);
    if (target == nullptr) return -1;
    // Depth first, as the tree lists its nodes from top to bottom with every level open.
    int32_t position = 0;
    std::vector<int32_t> pending;
    // Pushed in reverse so that the first row is popped first. For parents -1, 0, 0, 1, nodes_
    // holds records 0 1 2 3 but the walk visits 0 1 3 2, so record 2 has position 3.
    for (int32_t k = topCount_ - 1; k >= 0; --k)
        pending.push_back(k);
    while (!pending.empty()) {
        const int32_t i = pending.back();
        pending.pop_back();
        if (&nodes_[static_cast<size_t>(i)] == target) return position;
        ++position;
        const Node& node = nodes_[static_cast<size_t>(i)];
        for (int32_t k = node.ChildCount - 1; k >= 0; --k)
            pending.push_back(node.FirstChild + k);
    }
    return -1;
}

QModelIndex BlockTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    int32_t container = -1;
    if (parent.isValid()) {
        const Node* node = NodeOf(parent);
        if (node == nullptr) return {};
        container = static_cast<int32_t>(node - nodes_.data());
    }
    if (row >= CountOf(container)) return {};
    return createIndex(row, 0, static_cast<quintptr>(FirstOf(container)) + static_cast<quintptr>(row));
}

QModelIndex BlockTreeModel::parent(const QModelIndex& child) const {
    const Node* node = NodeOf(child);
    if (node == nullptr || node->Parent < 0) return {};
    const Node& container = nodes_[static_cast<size_t>(node->Parent)];
    // The row must be the container's own, or this index would not compare equal to the one
    // index() makes for the same node.
    return createIndex(container.Row, 0, static_cast<quintptr>(node->Parent));
}

int BlockTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return topCount_;
    const Node* node = NodeOf(parent);
    return node == nullptr || parent.column() != 0 ? 0 : node->ChildCount;
}

int BlockTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant BlockTreeModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole) return {};
    const Node* node = NodeOf(index);
    return node == nullptr ? QVariant() : QVariant(Label(NodeText(index)));
}

} // namespace karvo
