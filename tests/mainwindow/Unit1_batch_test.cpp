// The batch processing window on the real main window: listed drawings opened and written by the
// main window's own workers into a scratch folder, the outputs read back.
#include "dialogs/BatchListEditor.h"
#include "dialogs/Unit6.h"
#include "mainwindow/Unit1.h"

#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "support/JwcFixture.h"
#include "support/JwwFixture.h"
#include "support/MainWindowFixture.h"

#include <QComboBox>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

class BatchRunTest : public MainWindowTest {
protected:
    std::string WriteJwc(const std::string& name) {
        JwcFixture f;
        f.Block2[11] = "4";
        f.Block2[30] = "297";
        f.Lines.push_back({0, 0, 297, 210});
        f.Lines.push_back({10, 10, 100, 10});
        const std::string path = DrawingPath(name);
        f.WriteTo(path);
        return path;
    }
    std::string WriteJwk(const std::string& name) {
        JwkFixture f;
        f.Scale = "2";
        f.Lines.push_back({10, 0, 30, 0});
        const std::string path = DrawingPath(name);
        f.WriteTo(path);
        return path;
    }
    std::vector<std::string> Run(TForm1& w, int32_t kind, int32_t format, std::vector<std::string> paths) {
        TForm6 form;
        form.Services = &w;
        form.Fields.BatchKind = kind;
        form.List->List().Replace(std::move(paths));
        form.FormShow();
        form.ComboBox1->setCurrentIndex(format);
        form.Button7Click();
        return form.ResultLines;
    }
};

TEST_F(BatchRunTest, JwcAndJwkRowsAreConvertedBesideTheirSourcesAndTheOthersSkipped) {
    TForm1& w = Start();
    const std::string plan = WriteJwc("plan.jwc");
    const std::string mark = WriteJwk("mark.jwk");
    const std::string other = CopyTestData("Test1.jww", "other.jww");
    const std::vector<std::string> lines = Run(w, BatchJwcJwkToJwwJws, 0, {plan, mark, other});
    EXPECT_EQ(lines, (std::vector<std::string>{"JWC→JWW○：1："_sjis + DrawingPath("plan.jww"),
                                               "JWK→JWS○：2："_sjis + DrawingPath("mark.jws")}));
    TJwwData jww;
    ASSERT_TRUE(jww.LoadFromFile(DrawingPath("plan.jww")));
    EXPECT_EQ(jww.Header.Version, 420);
    EXPECT_EQ(jww.LineCount, 2);
    TJwsData jws;
    EXPECT_TRUE(jws.LoadFromFile(DrawingPath("mark.jws")));
    EXPECT_EQ(w.CurrentFile, mark);
}

TEST_F(BatchRunTest, ARowThatIsNoDrawingWritesNothingOverTheDrawingOpenBefore) {
    TForm1& w = Start();
    const std::string plan = WriteJwc("plan.jwc");
    const std::string fake = DrawingPath("fake.jwc");
    WriteTestFile(fake, "plain text");
    const std::vector<std::string> lines = Run(w, BatchJwcJwkToJwwJws, 0, {plan, fake});
    EXPECT_EQ(lines, (std::vector<std::string>{"JWC→JWW○：1："_sjis + DrawingPath("plan.jww"),
                                               "JWC→JWW×：2："_sjis + DrawingPath("fake.jww")}));
    EXPECT_FALSE(PathExists(DrawingPath("fake.jww")));
}

} // namespace
