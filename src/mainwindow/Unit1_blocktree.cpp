// Filling the block tree, which lists the block inserts of the open drawing as they nest (the nodes
// are BlockTreeModel's).
#include "mainwindow/Unit1.h"

#include "clipfile/jclfunit.h"
#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "mainwindow/BlockTreeModel.h"
#include "platform/Cp932.h"
#include "platform/SteadyClock.h"

#include <QTreeView>

#include <algorithm>
#include <vector>

namespace karvo {

using namespace karvo::literals;

namespace {

constexpr int32_t kMaxShownInserts = 20000;
// The progress text changes every 100 inserts; the status bar shows it at most this often, since
// one repaint costs as much as the whole fill of a large tree.
constexpr uint64_t kProgressRepaintMs = 100;

} // namespace

void TForm1::FillBlockTreeView(int kind) {
    SetStatusText(1, "ブロックツリーを表示中です。"_sjis);
    BlockTreeNodes->Clear();
    TreeView2->setUpdatesEnabled(false);
    TreeView2->setSortingEnabled(false);

    // The table of the document of that kind; the documents of the other kinds are not part of the
    // program yet and have no table to show.
    static const std::vector<TEntJwwBlockTree> kNoTable;
    const std::vector<TEntJwwBlockTree>* source = &kNoTable;
    int32_t stored = 0;
    if (kind == 0 && JwwDoc) {
        source = &JwwDoc->BlockTree;
        stored = JwwDoc->BlockTreeCount;
    } else if (kind == 1 && JwsDoc) {
        source = &JwsDoc->BlockTree;
        stored = JwsDoc->BlockTreeCount;
    } else if (kind == 2 && JcfDoc) {
        source = &JcfDoc->BlockTree;
        stored = JcfDoc->BlockTreeCount;
    }
    const std::vector<TEntJwwBlockTree>& table = *source;
    int32_t n = std::clamp<int32_t>(stored, 0, static_cast<int32_t>(table.size()));
    if (n > kMaxShownInserts) {
        SetStatusText(1, "ブロックツリーが大きすぎるので最大"_sjis + std::to_string(kMaxShownInserts) +
                             "まで表示します。"_sjis);
        n = kMaxShownInserts;
    }

    uint64_t repainted = SteadyMilliseconds();
    for (int32_t i = 0; i < n; i += 100) {
        const bool repaint = i == 0 || SteadyMilliseconds() - repainted >= kProgressRepaintMs;
        SetStatusText(
            1, "ブロックツリーを表示中です。("_sjis + std::to_string(i) + "／"_sjis + std::to_string(n) + ")",
            repaint);
        if (repaint) repainted = SteadyMilliseconds();
    }
    BlockTreeNodes->Fill(table, n);
    TreeView2->setUpdatesEnabled(true);
    TreeView2->repaint();
}

} // namespace karvo
