// The printer helpers: millimetres from printer pixels, job titles cut for the spooler, the printer's
// name before and after a set-up.
#include "dialogs/UnitPrint.h"

#include "platform/Cp932.h"
#include "platform/PrinterDevice.h"
#include "platform/RecordingPrinter.h"
#include "support/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace karvo {
namespace {

using namespace literals;

struct MmCase {
    int32_t px;
    int32_t dpi;
    double mm;
};

class PixelsToMmTest : public testing::TestWithParam<MmCase> {};

// The results are compared exactly, so rounding must end at the double nearest to the two-decimal
// number: 4961 * 25.4 / 600 = 210.0157 becomes 210.02. A resolution of 0 gives 0 instead of a
// division by zero.
TEST_P(PixelsToMmTest, RoundsHalfUpToHundredths) {
    EXPECT_EQ(PixelsToMm(GetParam().px, GetParam().dpi), GetParam().mm);
}

INSTANTIATE_TEST_SUITE_P(Cases, PixelsToMmTest,
                         testing::Values(MmCase{4961, 600, 210.02}, MmCase{2480, 300, 209.97},
                                         MmCase{4677, 600, 197.99}, MmCase{4800, 600, 203.2},
                                         // 2^31 - 1 pixels: the product needs 64 bits.
                                         MmCase{2147483647, 600, 90910141.06}, MmCase{4961, 0, 0}),
                         [](const testing::TestParamInfo<MmCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so they are built from the two whole numbers and leave
                             // out the millimetres.
                             return std::to_string(info.param.px) + "px_at_" + std::to_string(info.param.dpi);
                         });

TEST(PrintJobTitleTest, KeepsAtMost31BytesAndNeverHalfACharacter) {
    // 30 single bytes, then "あ" (two bytes) across bytes 31 and 32, then more.
    const std::string split = std::string(30, 'a') + "あ"_sjis + std::string(8, 'b');
    // 30 + 2 + 8 bytes. This makes sure that "あ" really takes two bytes, since otherwise the cut
    // would not fall inside it.
    ASSERT_EQ(split.size(), 40u);
    EXPECT_EQ(PrintJobTitle(split), std::string(30, 'a'));
    const std::string single = std::string(31, 'a') + "あ"_sjis + std::string(7, 'b');
    // Here the two-byte character starts at byte 32, so all 31 bytes before it stay.
    EXPECT_EQ(PrintJobTitle(single), std::string(31, 'a'));
    EXPECT_EQ(PrintJobTitle(""), "");
    EXPECT_EQ(PrintJobTitle("KARVO-x.jww"), "KARVO-x.jww");
}

class PrinterHelpersTest : public testing::Test {
protected:
    void SetUp() override {
        test::EnsureWidgetApp();
        // The resolutions differ on purpose. Were the height worked out at 600 dpi, 3508 pixels
        // would give 148.51 mm and not 297.01.
        auto owned = std::make_unique<TRecordingPrinter>(
            "Office", TRecordingPrinterSize{600, 300, 4961, 3508, 4800, 3400});
        // SetCurrentPrinter takes the ownership. This plain pointer is for looking at the jobs and
        // is valid until TearDown replaces the printer.
        printer = owned.get();
        SetCurrentPrinter(std::move(owned));
    }
    void TearDown() override {
        SetPrinterSetupDialog({});
        SetCurrentPrinter(nullptr);
    }
    TRecordingPrinter* printer = nullptr;
};

TEST_F(PrinterHelpersTest, SizesComeFromTheCurrentPrinterEachAxisAtItsOwnResolution) {
    EXPECT_EQ(PrinterDpiX(), 600);
    EXPECT_EQ(PrinterDpiY(), 300);
    EXPECT_EQ(PrinterPhysicalWidthPx(), 4961);
    EXPECT_EQ(PrinterPaperWidthMm(), 210.02);
    EXPECT_EQ(PrinterPaperHeightMm(), 297.01); // 3508 at 300 dpi
    EXPECT_EQ(PrinterPageWidthMm(), 203.2);
    EXPECT_EQ(PrinterPageHeightMm(), 287.87);
}

TEST_F(PrinterHelpersTest, TheNameIsTheStandardPrinterUntilASetupIsConfirmed) {
    EXPECT_EQ(GetPrinterName(), "<標準プリンタ>"_sjis);
    // The function stands in for the set-up dialog, and its result says whether the user
    // confirmed. Only a confirmed set-up makes the device's own name appear.
    SetPrinterSetupDialog([](TPrinterDevice&, QWidget*) { return false; });
    RunPrinterSetup(nullptr);
    EXPECT_EQ(GetPrinterName(), "<標準プリンタ>"_sjis);
    SetPrinterSetupDialog([](TPrinterDevice&, QWidget*) { return true; });
    RunPrinterSetup(nullptr);
    EXPECT_EQ(GetPrinterName(), "Office");
}

TEST_F(PrinterHelpersTest, AJobGetsTheCutTitle) {
    PrinterBeginDoc(std::string(40, 'x'));
    ASSERT_NE(PrinterCanvas(), nullptr);
    PrinterNewPage();
    PrinterEndDoc();
    // There is a canvas between begin and end of a job, and none after it.
    EXPECT_EQ(PrinterCanvas(), nullptr);
    ASSERT_EQ(printer->Jobs().size(), 1u);
    EXPECT_EQ(printer->Jobs()[0].Title, std::string(31, 'x'));
    // Beginning the job opens the first page and PrinterNewPage adds the second.
    EXPECT_EQ(printer->Jobs()[0].Pages.size(), 2u);
}

} // namespace
} // namespace karvo
