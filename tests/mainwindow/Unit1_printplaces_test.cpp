// The print and split print dialogs, created before the main window starts, take their places from
// [Form] F03 and F05 and give them back at close.
#include "dialogs/Unit3.h"
#include "dialogs/Unit5.h"
#include "mainwindow/Unit1.h"
#include "support/MainWindowFixture.h"

using namespace karvo;
using namespace karvo::test;

namespace {

class PrintPlacesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        print_ = std::make_unique<TForm3>();
        split_ = std::make_unique<TForm5>();
        Form3 = print_.get();
        Form5 = split_.get();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        Form3 = nullptr;
        Form5 = nullptr;
    }
    std::unique_ptr<TForm3> print_;
    std::unique_ptr<TForm5> split_;
};

TEST_F(PrintPlacesTest, TheDialogsArePlacedFromTheSettingsAndStoredBackAtClose) {
    WriteBytes(Home() + "karvo.ini", "[Form]\r\nF03_X=120\r\nF03_Y=130\r\nF05_X=140\r\n");
    const QPoint splitBefore = split_->pos();
    Start();
    EXPECT_EQ(print_->pos(), QPoint(120, 130));
    EXPECT_EQ(split_->pos(), QPoint(140, splitBefore.y()));
    print_->move(50, 60);
    ASSERT_TRUE(Close());
    const std::string text = ReadBytes(Home() + "karvo.ini");
    EXPECT_NE(text.find("F03_X=50\r\nF03_Y=60\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("F05_X=140\r\n"), std::string::npos) << text;
}

// The designed sizes are the least: the controls may need more room with the fonts in use.
TEST_F(PrintPlacesTest, TheDialogsHaveTheirCaptionsAndAtLeastTheirDesignedSizes) {
    EXPECT_EQ(print_->windowTitle(), QString::fromUtf8("印刷"));
    EXPECT_GE(print_->width(), 560);
    EXPECT_GE(print_->height(), 326);
    EXPECT_EQ(split_->windowTitle(), QString::fromUtf8("分割印刷"));
    EXPECT_GE(split_->width(), 560);
    EXPECT_GE(split_->height(), 331);
}

} // namespace
