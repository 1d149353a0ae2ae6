// The block tree lists the block inserts of the open drawing as they nest, five levels deep at most.
// A node's text ends in "     _" and the insert's index in the document's block-tree table, which
// the tree's click handlers read back.
#include "mainwindow/Unit1.h"

#include "jww/jwwunit.h"
#include "platform/Cp932.h"
#include "platform/SjisBytes.h"
#include "platform/SteadyClock.h"

#include <QTreeWidget>

#include <algorithm>
#include <vector>

namespace karvo {

using namespace karvo::literals;

namespace {

constexpr int32_t kMaxShownInserts = 20000;
constexpr int kShownLevels = 5;
constexpr std::string_view kIndexSeparator = "     _";
// The progress text changes every 100 inserts; the status bar shows it at most this often, since
// one repaint costs as much as a few hundred nodes.
constexpr uint64_t kProgressRepaintMs = 100;

std::string NodeText(const TEntJwwBlockTree& entry, int32_t index) {
    // The name is cut before the marker, found without regard to case; the name keeps its letters.
    const size_t marker = entry.Name.find('@') == std::string::npos
                              ? std::string::npos
                              : UpperCaseSjis(entry.Name).find("@@SFIGORGFLAG");
    std::string text = marker == std::string::npos ? entry.Name : entry.Name.substr(0, marker);
    text += kIndexSeparator;
    text += std::to_string(index);
    return text;
}

// Most block names are plain ASCII, which reads the same in Shift-JIS.
QString NodeLabel(const std::string& text) {
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()))
                 : Cp932ToQString(text);
}

class BlockTreeBuilder {
public:
    BlockTreeBuilder(const std::vector<TEntJwwBlockTree>& table, int32_t n)
        : table_(table), children_(size_t(n)) {
        // The inserts each insert contains, in table order: an insert names its container, so one
        // pass over the table finds them all.
        for (int32_t j = 0; j < n; ++j) {
            const int32_t parent = table[static_cast<size_t>(j)].Parent;
            if (parent >= 0 && parent < n) children_[static_cast<size_t>(parent)].push_back(j);
        }
    }

    QTreeWidgetItem* Node(int32_t i, int level) const {
        auto* node = new QTreeWidgetItem(QStringList(NodeLabel(NodeText(table_[static_cast<size_t>(i)], i))));
        if (level < kShownLevels)
            for (const int32_t j : children_[static_cast<size_t>(i)])
                node->addChild(Node(j, level + 1));
        return node;
    }

private:
    const std::vector<TEntJwwBlockTree>& table_;
    std::vector<std::vector<int32_t>> children_;
};

} // namespace

void TForm1::FillBlockTreeView(int kind) {
    SetStatusText(1, "ブロックツリーを表示中です。"_sjis);
    TreeView2->clear();
    TreeView2->setUpdatesEnabled(false);
    TreeView2->setSortingEnabled(false);

    // Only the JWW document is part of the program yet; the other kinds have no table to show.
    static const std::vector<TEntJwwBlockTree> kNoTable;
    const bool jww = kind == 0 && JwwDoc;
    const std::vector<TEntJwwBlockTree>& table = jww ? JwwDoc->BlockTree : kNoTable;
    int32_t n = std::clamp<int32_t>(jww ? JwwDoc->BlockTreeCount : 0, 0, static_cast<int32_t>(table.size()));
    if (n > kMaxShownInserts) {
        SetStatusText(1, "ブロックツリーが大きすぎるので最大"_sjis + std::to_string(kMaxShownInserts) +
                             "まで表示します。"_sjis);
        n = kMaxShownInserts;
    }

    const BlockTreeBuilder builder(table, n);
    QList<QTreeWidgetItem*> topLevel;
    uint64_t repainted = SteadyMilliseconds();
    for (int32_t i = 0; i < n; ++i) {
        if (i % 100 == 0) {
            const bool repaint = i == 0 || SteadyMilliseconds() - repainted >= kProgressRepaintMs;
            SetStatusText(1,
                          "ブロックツリーを表示中です。("_sjis + std::to_string(i) + "／"_sjis +
                              std::to_string(n) + ")",
                          repaint);
            if (repaint) repainted = SteadyMilliseconds();
        }
        if (table[static_cast<size_t>(i)].Parent < 0) topLevel.append(builder.Node(i, 1));
    }
    TreeView2->addTopLevelItems(topLevel);
    TreeView2->setUpdatesEnabled(true);
    TreeView2->repaint();
}

} // namespace karvo
