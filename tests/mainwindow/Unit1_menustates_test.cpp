// The menu bar as the user meets it: with no drawing and with a drawing of each kind open, every
// item of every menu and submenu is enabled exactly when it serves that state.
#include "mainwindow/Unit1.h"

#include "platform/Clipboard.h"
#include "support/ClipFixture.h"
#include "support/JwcFixture.h"
#include "support/JwsFixture.h"
#include "support/JwwFixture.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <map>
#include <set>

using namespace karvo;
using namespace karvo::test;

namespace {

// What is open; ClipIn is the ".1" work file that File > JWWクリップボードから開く opens.
enum class Opened { None, Jww, Qdx, Jws, Clip, Jwc, Jwk, ClipIn };

const char* NameOf(Opened opened) {
    static const char* const names[] = {"none", "JWW", "QDX", "JWS", ".1", "JWC", "JWK", "clip-in"};
    return names[static_cast<int>(opened)];
}

// The items that depend on the open kind; every other item is always enabled (its command tells
// the user when it needs a drawing or another kind).
const std::map<std::string, std::set<Opened>>& ItemsByKind() {
    using enum Opened;
    static const std::map<std::string, std::set<Opened>> items{
        {"MnuFileSaveSame", {Jwc, Jwk, Jww, Jws, Clip}},
        {"MnuFileSaveV420", {Jww, Jws, Clip}},
        {"MnuFileSaveRpath", {Jww}},
        {"MnuFileSaveQDX", {Jww}},
        {"MnuFileQDXtoJWW", {Qdx}},
        {"MnuFileJWCtoJWW", {Jwc, Jwk}},
        {"MnuFileJWCtoJWS", {Jwc, Jww, Qdx}},
        // Coordinate files are written for every kind.
        {"MnuFileSaveZahyo", {Jww, Qdx, Jws, Clip, Jwc, Jwk, ClipIn}},
    };
    return items;
}

std::vector<std::string> AlwaysEnabledItems() {
    std::vector<std::string> items{
        "MnuFileOpen",
        "MnuFileSumOpen",
        "MnuFileClipIn",
        "MnuFileSaveImage",
        "MnuFilePrintSet",
        "MnuFilePrint",
        "MnuFilePrint2",
        "MnuFilePrint3",
        "MnuFileMultiSaveV420",
        "MnuFileMultiSaveRpath",
        "MnuFileMultiSaveImage",
        "MnuFileMultiSaveZahyo",
        "MnuFileMultiJWCtoJWW",
        "MnuFileMultiJWCtoJWS",
        "MnuFileMultiPrint",
        "MnuFileExit",
        "MnuEditCopy1",
        "MnuEditCopy2",
        "MnuEditCopy3",
        "MnuEditMarume",
        "MnuEditExplode",
        "MnuViewJWW",
        "MnuViewZdata",
        "MnuViewLGdata",
        "MnuViewLdata",
        "MnuViewCdata",
        "MnuViewTdata",
        "MnuViewMdata",
        "MnuViewTotalMoji",
        "MnuViewTotalMojiSunpo",
        "MnuViewTotalBlock",
        "MnuViewElement",
        "MnuViewPosOrgIni",
        "MnuViewPosOrg",
        "MnuViewPos",
        "MnuViewDist",
        "MnuViewMemo",
        "MnuSet1",
        "MnuSet2",
        "MnuSet3",
        "MnuSet4",
        "MnuSet5",
    };
    for (int n = 1; n <= 9; ++n)
        items.push_back("MnuViewBai" + std::to_string(n));
    for (int n = 1; n <= 8; ++n)
        items.push_back("MnuViewMJ" + std::to_string(n));
    return items;
}

std::map<std::string, bool> ExpectedStates(Opened opened) {
    std::map<std::string, bool> states;
    for (const std::string& item : AlwaysEnabledItems())
        states[item] = true;
    for (const auto& [item, kinds] : ItemsByKind())
        states[item] = kinds.contains(opened);
    return states;
}

// Whether each item among `actions` can be chosen: it is enabled and so is every submenu above it.
// Items without a name are recorded under their caption, so that an item missing from the
// expected table shows.
void CollectStates(const QList<QAction*>& actions, bool reachable, std::map<std::string, bool>& states) {
    for (const QAction* action : actions) {
        if (action->isSeparator()) continue;
        const bool enabled = reachable && action->isEnabled() && action->isVisible();
        if (QMenu* submenu = action->menu()) {
            CollectStates(submenu->actions(), enabled, states);
            continue;
        }
        const QString name = action->objectName().isEmpty() ? action->text() : action->objectName();
        states[name.toStdString()] = enabled;
    }
}

class MenuStateTest : public MainWindowTest {
protected:
    // The window as the program starts it: every dialog is there.
    TForm1& StartWithDialogs() {
        TForm1& w = Start();
        TDialogCalls calls;
        calls.Settings = [](TForm2Fields&) {};
        calls.Print = [](TForm3Fields&) {};
        calls.SplitPrint = [](TForm5Fields&) {};
        calls.IndexPrint = [](TForm10Fields&) {};
        calls.Batch = [](TForm6Fields&) {};
        calls.BatchPrint = [](TForm7Fields&) {};
        calls.Browser = [](TForm8Fields&) {};
        calls.Rounding = [](TForm9Fields&) {};
        calls.Password = [](TForm4Fields&) {};
        w.SetDialogCalls(std::move(calls));
        return w;
    }

    std::map<std::string, bool> MenuBarStates() {
        std::map<std::string, bool> states;
        CollectStates(Window().menuBar()->actions(), true, states);
        return states;
    }

    // Opens a drawing of that kind as the user would and checks that it is open.
    void Open(Opened opened) {
        TForm1& w = Window();
        std::string path;
        switch (opened) {
        case Opened::None:
            return;
        case Opened::Jww:
            path = CopyTestData("Test1.jww", "plan.jww");
            break;
        case Opened::Qdx:
            path = WriteDrawing("plan.qdx", OneLineQdxBytes());
            break;
        case Opened::Jws:
            path = WriteDrawing("symbol.jws", JwsFramedDrawing(TestData("Test1.jww"), JwsHeaderOf(600)));
            break;
        case Opened::Clip:
            path = WriteDrawing("data.1", ClipFramedDrawing(TestData("Test1.jww"), ClipHeadOf()));
            break;
        case Opened::Jwc: {
            JwcFixture drawing;
            drawing.Lines.push_back({0, 0, 200, 100});
            path = DrawingPath("plan.jwc");
            drawing.WriteTo(path);
            break;
        }
        case Opened::Jwk: {
            JwkFixture symbol;
            symbol.Lines.push_back({0, 0, 50, 50});
            path = DrawingPath("part.jwk");
            symbol.WriteTo(path);
            break;
        }
        case Opened::ClipIn: {
            const std::string jwWin = ClipFramedDrawing(TestData("Test1.jww"), ClipHeadOf());
            ASSERT_TRUE(WriteClipboard({{WindowsClipboardMime("DataObject"), "object"},
                                        {WindowsClipboardMime("Jw_win"), jwWin},
                                        {WindowsClipboardMime("Ole Private Data"), "ole"}},
                                       QString("text")));
            w.MnuFileClipIn->trigger();
            ASSERT_EQ(w.CurrentFile, ClipFolder + "current.1");
            return;
        }
        }
        w.OpenDrawingFile(path);
        ASSERT_EQ(w.CurrentFile, path);
    }

private:
    static std::string TestData(const std::string& name) { return std::string(KARVO_TEST_DATA) + "/" + name; }

    std::string WriteDrawing(const std::string& name, const std::string& bytes) {
        std::string path = DrawingPath(name);
        WriteTestFile(path, bytes);
        return path;
    }
};

} // namespace

TEST_F(MenuStateTest, EveryItemIsEnabledExactlyWhenTheOpenDrawingUsesIt) {
    StartWithDialogs();
    // One window opens each kind in turn, so that every item is also seen to change with the kind.
    for (const Opened opened : {Opened::None, Opened::Jww, Opened::Qdx, Opened::Jws, Opened::Clip,
                                Opened::Jwc, Opened::Jwk, Opened::ClipIn, Opened::Jww}) {
        SCOPED_TRACE(NameOf(opened));
        Open(opened);
        if (HasFatalFailure()) return;
        const std::map<std::string, bool> expected = ExpectedStates(opened);
        const std::map<std::string, bool> actual = MenuBarStates();
        for (const auto& [item, enabled] : actual) {
            const auto found = expected.find(item);
            if (found == expected.end())
                ADD_FAILURE() << item << " is in the menu bar but has no rule";
            else
                EXPECT_EQ(enabled, found->second) << item;
        }
        for (const auto& [item, enabled] : expected)
            EXPECT_TRUE(actual.contains(item)) << item << " is missing from the menu bar";
    }
    EXPECT_TRUE(notices_.empty());
}
