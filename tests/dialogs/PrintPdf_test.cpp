// A whole drawing printed through the Qt printer into a PDF file, read back with poppler's tools:
// the page count, the document title and the first page's picture.
#include "dialogs/Unit3.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"
#include "platform/PrinterDevice.h"
#include "support/GoldenImage.h"
#include "support/MainWindowFixture.h"
#include "support/ScratchFolder.h"

#include <QImage>
#include <QPrinterInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace karvo {
namespace {

// The tool's standard output; fails the test when it does not run or reports an error.
QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // waitForFinished gives false both when the tool cannot be started and when it is still
    // running after 60000 ms, so a missing tool lands here too. The exit code has a meaning only
    // after a normal exit, so the exit status is tested first.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        // ADD_FAILURE does not end the test, so the caller goes on with an empty string.
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Takes the first line that begins with the key and its colon: "Pages:   3" gives "3" for the key
// "Pages". A key that is not there gives an empty string.
QString InfoLine(const QString& info, const QString& key) {
    for (const QString& line : info.split('\n'))
        if (line.startsWith(key + ":")) return line.mid(key.size() + 1).trimmed();
    return {};
}

TEST(PrintPdfTest, Test1PrintsFittedIntoAPdfOfOneA4PagePerLayerGroup) {
    test::EnsureWidgetApp();
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a print server";
    test::ScratchFolder folder;
    const std::string pdf = folder / "out.pdf";
    SetCurrentPrinter(nullptr);
    SetPdfFileNameSource([&](std::string_view) { return pdf; });
    GraAttribute = std::make_unique<TgraAttribute>();

    TJwwData doc;
    ASSERT_TRUE(doc.LoadFromFile(std::string(KARVO_TEST_DATA) + "/Test1.jww"));
    doc.ApplyLayerAttributes();
    doc.CalcExtents();
    const std::unique_ptr<TPrintDocument> printable = PrintDocumentOf(".JWW", {&doc});
    // The expected page count comes from the drawing itself, one page for each of the 16 layer
    // groups with something printable. It must be above 0, because an empty pdfinfo answer also
    // converts to 0 and would then match.
    int groups = 0;
    for (int32_t group = 0; group < 16; ++group)
        if (printable->PrintableCount(group) > 0) ++groups;
    ASSERT_GT(groups, 0);

    TForm3 form;
    form.Fields.CurrentFile = "/drawings/Test1.jww";
    form.Fields.JwwDoc = &doc;
    form.Fields.PrintStyle = 1;
    form.Fields.PrintPerLayerGroup = 1;
    form.Fields.PrintAsOneDocument = 1;
    form.FormShow();
    form.Button2Click();
    form.FormClose();

    const QString file = QString::fromStdString(pdf);
    const QString info = RunTool("pdfinfo", {file});
    EXPECT_EQ(InfoLine(info, "Title"), "KARVO-Test1.jww");
    EXPECT_EQ(InfoLine(info, "Pages").toInt(), groups);
    // A4 upright in points: 210 / 25.4 x 72 is 595.3 and 297 / 25.4 x 72 is 841.9.
    EXPECT_TRUE(InfoLine(info, "Page size").startsWith("595 x 842"))
        << InfoLine(info, "Page size").toStdString();

    const QString prefix = QString::fromStdString(folder / "page");
    // With -singlefile the tool adds no page number to the name, so the picture is found at
    // exactly prefix + ".png". At 40 dpi an A4 page is about 331 x 468 pixels.
    RunTool("pdftoppm", {"-r", "40", "-f", "1", "-l", "1", "-png", "-singlefile", file, prefix});
    const QImage page(prefix + ".png");
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(test::CompareWithGolden(page.convertToFormat(QImage::Format_RGB32), "print-test1-page1"), "");

    SetPdfFileNameSource({});
    SetCurrentPrinter(nullptr);
    GraAttribute.reset();
}

} // namespace
} // namespace karvo
