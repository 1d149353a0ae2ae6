// The Edit menu's rounding and block explosion on the open drawing: the refusals, the dialog and
// the question, what is redrawn and taken again afterwards, and a refused explosion that keeps an
// unsaved rounding.
#include "mainwindow/Unit1.h"

#include "clipfile/jclfunit.h"
#include "foundation/DrawingPath.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "mainwindow/BlockTreeModel.h"
#include "platform/Beep.h"
#include "platform/Cp932.h"
#include "support/ClipFixture.h"
#include "support/JwsFixture.h"
#include "support/JwwFixture.h"
#include "support/JwwQueryFixture.h"
#include "support/MainWindowFixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <functional>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// A line at x = 0.123456 and an insert of a definition that places itself: the block tree is cut
// at loading, and the explosion refuses such a tree.
std::string SelfPlacingBlockDrawing() {
    // Header and body must agree on this number, which the body builder gets as well.
    FixtureHeader header;
    header.Version = 600;
    JwwBodyBuilder body(600);
    // Two top-level elements: the line and one placement of definition 1.
    body.Count(2).Line(BaseOn(0, 0), 0.123456, 0, 10, 0).Block(BaseOn(0, 0), 0, 0, 1, 1, 0, 1);
    // One definition holding two elements; the second of them places definition 1 again at x = 5,
    // so following the placements would never end.
    body.Count(1).Definition(BaseOn(0, 0), 1, 1, 0, "self", 2);
    body.Line(BaseOn(0, 0), 0, 0, 1, 1).Block(BaseOn(0, 0), 5, 0, 1, 1, 0, 1);
    return FixtureHeaderBytes(header) + body.Data();
}

// A drawing of scaled placements, as scaffolding drawings are: one definition, a line from (0, 0) to
// (1000.3, 500.2), placed at 0.01, -0.01, 0.15 with floating noise and 0.7; an ellipse of flatness 0.4
// at the top and a point symbol of scale 0.5 at the bottom. The coordinates have tenths.
std::string ScaledBlocksBody() {
    JwwBodyBuilder body(600);
    FixturePoint symbol;
    symbol.Base = BaseOn(0, 0, 100);
    symbol.X = 400.6;
    symbol.Y = -200.4;
    symbol.Code = 1;
    symbol.Scale = 0.5;
    // Six elements: four placements, the ellipse and the point symbol. The factors are chosen so
    // that rounding them to whole units would ruin the drawing: 0.01 would become 0 and 0.7 would
    // become 1.
    body.Count(6)
        .Block(BaseOn(0, 0), 100.4, 50.6, 0.01, 0.01, 0, 1)
        .Block(BaseOn(0, 0), 200.6, 50.4, -0.01, -0.01, 0, 1)
        .Block(BaseOn(0, 0), -100.4, -50.6, 0.15000000000000005, 0.15000000000000005, 0, 1)
        .Block(BaseOn(0, 0), 300.4, -50.4, 0.7, 0.7, 0, 1)
        .Arc(BaseOn(0, 0), 0.4, 400.6, 50, 0, 0, 0, 0.4, 1)
        .Point(symbol);
    body.Count(1).Definition(BaseOn(0, 0), 1, 1, 0, "scaffold", 1).Line(BaseOn(0, 0), 0, 0, 1000.3, 500.2);
    return body.Data();
}

class EditCommandTest : public MainWindowTest {
protected:
    // A fake rounding dialog that records the values handed in and answers with `params`, or
    // cancels when there are none.
    void FakeRounding(std::optional<std::array<int32_t, 9>> params) {
        TDialogCalls calls;
        // params is captured by value because the lambda runs long after this call has returned;
        // handedIn_ is reached through the fixture.
        calls.Rounding = [this, params](TForm9Fields& fields) {
            // Recorded before the answer overwrites the same fields.
            handedIn_.push_back(fields.RoundParams);
            // An empty params leaves the values alone and reports a cancel.
            fields.OkPressed = params.has_value();
            if (params) fields.RoundParams = *params;
        };
        // The call goes to the window itself, so tests use this helper after Start and again for
        // each new window.
        Window().SetDialogCalls(std::move(calls));
    }
    int Questions() const {
        int n = 0;
        // Only the explosion question counts, so an error or another message cannot pass for it.
        for (const auto& [kind, text] : messages_)
            if (kind == TMessageKind::YesNo && text == "ブロック図形を全て分解します。よろしいですか？"_sjis)
                ++n;
        return n;
    }
    // One entry per opened dialog; empty means that the command ended before it.
    std::vector<std::array<int32_t, 9>> handedIn_;
};

TEST_F(EditCommandTest, RoundingRefusesWithoutADrawingAndForJwcAndJwkWithoutTheDialog) {
    TForm1& w = Start();
    // Even a dialog opened by mistake would cancel, but it would leave an entry in handedIn_,
    // which the end of the test checks.
    FakeRounding(std::nullopt);
    const std::pair<std::string, std::string> cases[] = {
        {"", "ファイルを開いて下さい。"_sjis},
        {"/drawings/old.jwc", "このファイル形式は丸め処理出来ません。"_sjis},
        {"/drawings/SYMBOL.JWK", "このファイル形式は丸め処理出来ません。"_sjis},
    };
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(file);
        // Only the name is set and no file is opened: the refusal is decided from the path, in
        // upper or lower case.
        w.CurrentFile = file;
        w.MnuEditMarumeClick();
        EXPECT_EQ(w.StatusText(1), message);
    }
    EXPECT_TRUE(handedIn_.empty());
}

TEST_F(EditCommandTest, RoundingKeepsTheViewAndTheExtents) {
    TForm1& w = Start();
    const std::string path = DrawingPath("rounding.jww");
    WriteTestFile(path, SelfPlacingBlockDrawing());
    w.OpenDrawingFile(path);
    ASSERT_EQ(w.CurrentFile, path);
    // The view is moved away from the one set at opening, so a command that fits the drawing again
    // would be noticed.
    ViewScale *= 2;
    const double scale = ViewScale, left = ViewLeft, top = ViewTop;
    const TExtents extents = DrawingExtents;
    // A value other than the usual 12, to show that the dialog gets the current settings and that
    // its answer replaces them.
    RoundingSettings.TextDecimals = 20;
    int passes = 0;
    w.BackBufferFilled = [&] { ++passes; };

    // One decimal with method 1: the start at 0.123456 becomes 0.1.
    FakeRounding(std::array<int32_t, 9>{1, 1, 12, 12, 0, 12, 0, 12, 0});
    w.MnuEditMarumeClick();
    ASSERT_EQ(handedIn_.size(), 1u);
    // Slot 0 holds the coordinate decimals, slot 1 their method and slot 7 the text decimals, here
    // the 20 set above.
    EXPECT_EQ(handedIn_[0], (std::array<int32_t, 9>{12, 0, 12, 12, 0, 12, 0, 20, 0}));
    EXPECT_EQ(RoundingSettings.CoordDecimals, 1);
    EXPECT_EQ(RoundingSettings.CoordMethod, 1);
    EXPECT_EQ(RoundingSettings.TextDecimals, 12);
    EXPECT_NEAR(w.JwwDoc->Lines[0].StartX, 0.1, 1e-12);
    // Exactly one pass: the rounded drawing must be shown, but not drawn twice.
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(ViewScale, scale);
    EXPECT_EQ(ViewLeft, left);
    EXPECT_EQ(ViewTop, top);
    EXPECT_EQ(DrawingExtents.MinX, extents.MinX);
    EXPECT_EQ(w.StatusText(1), "丸め処理を行いました。"_sjis);
    EXPECT_TRUE(w.Timer1Running());
    EXPECT_EQ(w.Timer1Interval(), w.Settings.PollInterval);
}

TEST_F(EditCommandTest, CancelInTheRoundingDialogChangesNothing) {
    // The sink is shared by the whole process, so it is silenced for the real dialog and put back
    // at the end.
    SetBeepSink([] {});
    TForm1& w = Start();
    w.OpenDrawingFile(CopyTestData("Test1.jww", "test1.jww"));
    TForm9 dialog;
    TDialogCalls calls;
    calls.Rounding = [&dialog](TForm9Fields& fields) {
        // Execute blocks until the dialog closes, so the clicks are queued first and run inside
        // its event loop.
        QTimer::singleShot(0, &dialog, [&dialog] {
            // A value is changed before the cancel; otherwise a dialog that ignored the cancel
            // would hand back the old values and go unnoticed.
            dialog.ComboBoxes[0]->setCurrentIndex(2);
            dialog.Button2->click();
        });
        dialog.Execute(fields);
    };
    w.SetDialogCalls(std::move(calls));
    // A copy, since RoundingSettings is the global that the command would change.
    const TRoundingSettings before = RoundingSettings;
    const double x = w.JwwDoc->Lines[0].StartX;
    w.MnuEditMarumeClick();
    EXPECT_EQ(RoundParamsOf(RoundingSettings), RoundParamsOf(before));
    EXPECT_EQ(w.JwwDoc->Lines[0].StartX, x);
    EXPECT_EQ(w.StatusText(1), "");
    EXPECT_TRUE(w.Timer1Running());
    SetBeepSink({});
}

TEST_F(EditCommandTest, ExplodingEmptiesTheBlockTreeAndShowsTheDrawingsOwnLayerStates) {
    TForm1& w = Start();
    w.OpenDrawingFile(CopyTestData("2blocks.jww", "2blocks.jww"));
    // Without rows and inserts at the start, the empty tree and the zero count after the explosion
    // would say nothing.
    ASSERT_GT(w.BlockTreeNodes->rowCount(), 0);
    const int32_t inserts = w.JwwDoc->BlockInsertCount;
    ASSERT_GT(inserts, 0);
    const int32_t ownState = GraAttribute->GetLayerState(0);
    // The chosen state always differs from the drawing's own: 3 turns into 1 and anything else
    // into 3. The explosion must undo it.
    GraAttribute->SetLayerState(0, ownState == 3 ? 1 : 3); // as "適用" does from the layer tree

    // No keeps everything.
    answer_ = TMessageAnswer::No;
    w.MnuEditExplodeClick();
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(w.StatusText(1), "ブロック図形を分解しませんでした。"_sjis);
    EXPECT_EQ(w.JwwDoc->BlockInsertCount, inserts);

    answer_ = TMessageAnswer::Yes;
    int passes = 0;
    // Set after the declined run, so only the accepted explosion is counted.
    w.BackBufferFilled = [&] { ++passes; };
    w.MnuEditExplodeClick();
    EXPECT_EQ(Questions(), 2);
    EXPECT_EQ(w.StatusText(1), "ブロック図形を分解しました。"_sjis);
    EXPECT_EQ(w.JwwDoc->BlockInsertCount, 0);
    EXPECT_EQ(w.BlockTreeNodes->rowCount(), 0);
    // The state comes from the drawing again, and the layer tree must show the same one as the
    // attributes.
    EXPECT_EQ(GraAttribute->GetLayerState(0), ownState);
    EXPECT_EQ(TForm1::LayerNodeState(w.LayerTreeNode(1)), ownState);
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(w.Timer1Running());

    // Nothing is left to explode, and nothing is asked.
    w.MnuEditExplodeClick();
    // The count stays at 2, so the missing blocks are noticed before the question.
    EXPECT_EQ(Questions(), 2);
    EXPECT_EQ(w.StatusText(1), "ブロック図形は存在しません。"_sjis);

    // An empty CurrentFile is what the command takes for no open drawing, although the document is
    // still loaded.
    w.CurrentFile.clear();
    w.MnuEditExplodeClick();
    EXPECT_EQ(w.StatusText(1), "ファイルを開いて下さい。"_sjis);
}

TEST_F(EditCommandTest, ARefusedExplosionKeepsAnUnsavedRounding) {
    TForm1& w = Start();
    const std::string path = DrawingPath("self.jww");
    WriteTestFile(path, SelfPlacingBlockDrawing());
    w.OpenDrawingFile(path);
    // The cut noted at loading is the ground for the later refusal; the tree still has rows, so
    // the command does not stop at a lack of blocks.
    ASSERT_TRUE(w.JwwDoc->BlockTreeCut);
    ASSERT_GT(w.BlockTreeNodes->rowCount(), 0);
    FakeRounding(std::array<int32_t, 9>{1, 0, 12, 12, 0, 12, 0, 12, 0});
    // The result is not saved: the document now has 0.1 while the file still has 0.123456, so
    // restoring by reading the file again would be seen.
    w.MnuEditMarumeClick();
    ASSERT_NEAR(w.JwwDoc->Lines[0].StartX, 0.1, 1e-12);

    answer_ = TMessageAnswer::Yes;
    w.MnuEditExplodeClick();
    EXPECT_EQ(w.StatusText(1), "ブロック図形が分解出来ませんでした。"_sjis);
    // The document is as it was before the command, not as the file holds it.
    EXPECT_NEAR(w.JwwDoc->Lines[0].StartX, 0.1, 1e-12);
    // Only the top-level placement is counted; the one inside the definition is not.
    EXPECT_EQ(w.JwwDoc->BlockInsertCount, 1);
    EXPECT_GT(w.BlockTreeNodes->rowCount(), 0);
    EXPECT_TRUE(w.Timer1Running());
}

} // namespace

// A JWS symbol and a ".1" file are rounded and exploded in their own documents, not only told so.
TEST_F(EditCommandTest, SymbolsAndClipboardFilesAreRoundedAndExplodedInTheirOwnDocuments) {
    const std::string sample = std::string(KARVO_TEST_DATA) + "/2blocks.jww";
    for (const bool jws : {true, false}) {
        // Each kind gets a window of its own, closed at the end of the round, so no document of
        // the first kind is left to hide a mistake in the second.
        TForm1& w = Start();
        const std::string path = DrawingPath(jws ? "blocks.jws" : "blocks.1");
        // Both files hold the elements of the same JWW sample behind a different frame.
        WriteTestFile(path, jws ? JwsFramedDrawing(sample, JwsHeaderOf(600))
                                : ClipFramedDrawing(sample, ClipHeadOf()));
        w.OpenDrawingFile(path);
        ASSERT_EQ(w.CurrentFile, path);
        // The two documents have different types, so one side is cast to the shared base and the
        // other then converts to it. Working on the wrong document would leave this one unchanged.
        TEntJwwElementLists& doc = jws ? static_cast<TEntJwwElementLists&>(*w.JwsDoc) : *w.JcfDoc;
        ASSERT_GT(doc.BlockInsertCount, 0);
        ASSERT_GT(w.BlockTreeNodes->rowCount(), 0);

        FakeRounding(std::array<int32_t, 9>{0, 0, 12, 12, 0, 12, 0, 12, 0});
        w.MnuEditMarumeClick();
        EXPECT_EQ(w.StatusText(1), "丸め処理を行いました。"_sjis);
        // With no decimals each start must equal its own floor, whatever value it had before.
        for (int32_t i = 0; i < doc.LineCount; ++i)
            EXPECT_EQ(doc.Lines[i].StartX, std::floor(doc.Lines[i].StartX)) << i;

        answer_ = TMessageAnswer::Yes;
        w.MnuEditExplodeClick();
        EXPECT_EQ(w.StatusText(1), "ブロック図形を分解しました。"_sjis);
        EXPECT_EQ(doc.BlockInsertCount, 0);
        EXPECT_EQ(w.BlockTreeNodes->rowCount(), 0);
        ASSERT_TRUE(Close());
    }
}

// Rounding coordinates to whole units keeps the factors of a drawing (insert scales, flatness, point
// scales), only without their floating noise: the drawing keeps its shape and its extents within one
// step, in every document of the family and by either method.
TEST_F(EditCommandTest, RoundingToWholeUnitsKeepsScalesAndFlatness) {
    // One row per document kind and method; the extension of the file selects the document.
    struct Case {
        const char* file;
        int32_t method;
        double insertX, insertY, symbolX, lineEndX, ellipseY; // the coordinates, rounded as ever
        double bigScale;                                      // 0.7 to the twelfth decimal
    };
    // Method 0 rounds to the nearest and method 1 cuts off: 50.6 gives 51 or 50, and 400.6 gives
    // 401 or 400, while 100.4 and 1000.3 come out the same. The double for 0.7 lies just below it,
    // so cutting after twelve decimals gives 0.699999999999.
    const Case cases[] = {
        {"blocks.jww", 0, 100, 51, 401, 1000, 401, 0.7},
        {"blocks.jww", 1, 100, 50, 400, 1000, 400, 0.699999999999},
        {"blocks.jws", 0, 100, 51, 401, 1000, 401, 0.7},
        {"blocks.jws", 1, 100, 50, 400, 1000, 400, 0.699999999999},
        {"blocks.1", 0, 100, 51, 401, 1000, 401, 0.7},
        {"blocks.1", 1, 100, 50, 400, 1000, 400, 0.699999999999},
    };
    const std::string body = ScaledBlocksBody();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " method " + std::to_string(c.method));
        TForm1& w = Start();
        const std::string path = DrawingPath(c.file);
        const std::string extension = UpperCaseExtension(path);
        if (extension == ".JWW") {
            FixtureHeader header;
            WriteTestFile(path, FixtureHeaderBytes(header) + body);
        } else if (extension == ".JWS") {
            WriteTestFile(path, FixtureJwsHeaderBytes(JwsHeaderOf(600)) + body);
        } else {
            WriteTestFile(path, ClipFileBytes(ClipHeadOf(), body));
        }
        w.OpenDrawingFile(path);
        ASSERT_EQ(w.CurrentFile, path);
        TEntJwwElementLists* doc = w.JwwDoc.get();
        TEntJwwElementLists* def = nullptr;
        // CalcExtents is called on the concrete document, so each branch stores its own call
        // beside the base pointers.
        std::function<void()> calcExtents;
        if (extension == ".JWW") {
            def = &w.JwwDoc->BlockDefs.at(0);
            calcExtents = [&w] { w.JwwDoc->CalcExtents(); };
        } else if (extension == ".JWS") {
            doc = w.JwsDoc.get();
            def = &w.JwsDoc->BlockDefs.at(0);
            calcExtents = [&w] { w.JwsDoc->CalcExtents(); };
        } else {
            doc = w.JcfDoc.get();
            def = &w.JcfDoc->BlockDefs.at(0);
            calcExtents = [&w] { w.JcfDoc->CalcExtents(); };
        }
        // The four placements are indexed below, so a body read wrongly must end the test here.
        ASSERT_EQ(doc->BlockInsertCount, 4);
        calcExtents();
        // CalcExtents writes to the global DrawingExtents, so the old extents must be copied
        // before the second call.
        const TExtents before = DrawingExtents;

        // The real dialog: coordinate decimals "０" and the method of the case, the rest as they stand.
        TForm9 dialog;
        TDialogCalls calls;
        // The references are good only within this round, so each round makes its own dialog and
        // sets the call anew.
        calls.Rounding = [&dialog, &c](TForm9Fields& fields) {
            QTimer::singleShot(0, &dialog, [&dialog, &c] {
                dialog.ComboBoxes[0]->setCurrentIndex(0);
                dialog.ComboBoxes[1]->setCurrentIndex(c.method);
                dialog.Button1->click();
            });
            dialog.Execute(fields);
        };
        w.SetDialogCalls(std::move(calls));
        w.MnuEditMarumeClick();
        // These confirm that the choices in the dialog reached the settings before the document is
        // judged by them.
        ASSERT_EQ(RoundingSettings.CoordDecimals, 0);
        ASSERT_EQ(RoundingSettings.CoordMethod, c.method);
        ASSERT_EQ(RoundingSettings.RadiusDecimals, 12);
        EXPECT_EQ(w.StatusText(1), "丸め処理を行いました。"_sjis);

        // Twelve decimals remove the noise of 0.15000000000000005, and cutting leaves 0.01 and
        // 0.15 intact because their stored values lie just above.
        const double scales[] = {0.01, -0.01, 0.15, c.bigScale};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(doc->BlockInserts[i].ScaleX, scales[i]) << i;
            EXPECT_EQ(doc->BlockInserts[i].ScaleY, scales[i]) << i;
        }
        EXPECT_EQ(doc->Arcs[0].Flatness, 0.4);
        EXPECT_EQ(doc->Points[0].Scale, 0.5);
        EXPECT_EQ(doc->BlockInserts[0].X, c.insertX);
        EXPECT_EQ(doc->BlockInserts[0].Y, c.insertY);
        EXPECT_EQ(doc->Points[0].X, c.symbolX);
        // The line inside the definition is rounded as well, from 1000.3 to 1000, not only the
        // elements at the top level.
        EXPECT_EQ(def->Lines[0].EndX, c.lineEndX);
        EXPECT_EQ(doc->Arcs[0].CenterY, c.ellipseY);

        calcExtents();
        // One unit is enough if the factors survive: the right end, 300.4 + 0.7 * 1000.3 =
        // 1000.61, moves to about 300 + 700 = 1000. With 0.7 rounded to 1 it would lie at 1300.
        EXPECT_NEAR(DrawingExtents.MinX, before.MinX, 1);
        EXPECT_NEAR(DrawingExtents.MinY, before.MinY, 1);
        EXPECT_NEAR(DrawingExtents.MaxX, before.MaxX, 1);
        EXPECT_NEAR(DrawingExtents.MaxY, before.MaxY, 1);
        ASSERT_TRUE(Close());
    }
}
