// Printing the board to a PDF file.
#include "tests/view/ViewHarness.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quendric::test {
namespace {

int CountOccurrences(const QByteArray& data, const QByteArray& what) {
    int n = 0;
    for (qsizetype at = data.indexOf(what); at >= 0; at = data.indexOf(what, at + 1)) ++n;
    return n;
}

TEST(Print, PrintingToPdfMakesOnePage) {
    ViewHarness h;
    h.Drag("e2", "e4");
    h.view.FlipBoardCommand();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("board.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    h.view.PrintTo(printer);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Every page object says "/Type /Page"; the page tree says "/Type /Pages".
    EXPECT_EQ(CountOccurrences(pdf, "/Type /Page") - CountOccurrences(pdf, "/Type /Pages"), 1);
    EXPECT_GT(pdf.size(), 2000) << "a board with pieces, not an empty page";
}

}  // namespace
}  // namespace quendric::test
