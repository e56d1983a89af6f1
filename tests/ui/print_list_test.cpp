#include "naming/ui/print_list.h"

#include <gtest/gtest.h>

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <filesystem>

#include "../test_util.h"
#include "shell/text_boundary.h"
#include "ui_test_support.h"

using namespace langhe;
using namespace langhe::ui;

namespace {

// Rows with distinct names 王甲乙, 王甲丙, ... in list order.
std::vector<naming::ReportRow> sampleRows(int n) {
    const QString chars = QStringLiteral("甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥");
    std::vector<naming::ReportRow> rows;
    for (int i = 0; i < n; ++i) {
        const QString name = QStringLiteral("王") + chars[(i / chars.size()) % chars.size()] +
                             chars[i % chars.size()];
        rows.push_back({std::to_string(n - i), toGbk(name), "wang jia yi",
                        toGbk(QStringLiteral("土木火")), "5,13,11,15,3",
                        std::to_string(60 + i % 40)});
    }
    return rows;
}

// The text of each page of a PDF file.
QStringList pdfPages(const std::filesystem::path& pdf) {
    const QString text =
        QString::fromStdString(test::run("pdftotext -layout '" + pdf.string() + "' -"));
    QStringList pages = text.split('\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

class PrintListTest : public ::testing::Test {
  protected:
    void TearDown() override { printServices() = saved_; }
    test::TempFolder out_{"print"};
    PrintServices saved_ = printServices();
};

TEST_F(PrintListTest, EmptyListPrintsTitleAndHeaderOnly) {
    const auto pdf = out_.path() / "empty.pdf";
    ASSERT_TRUE(printRowsToPdf({}, QString::fromStdString(pdf.string())));
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    QStringList lines;
    for (const QString& line : pages[0].split('\n'))
        if (!line.trimmed().isEmpty()) lines << line.simplified();
    ASSERT_EQ(lines.size(), 2) << pages[0].toStdString();
    EXPECT_EQ(lines[0], fromGbk(naming::printTitle()));
    QStringList headers;
    for (const std::string& h : naming::printHeaders()) headers << fromGbk(h);
    EXPECT_EQ(lines[1], headers.join(' '));
}

TEST_F(PrintListTest, LongListRunsOverPagesWithoutRepeatsOrPageNumbers) {
    const std::vector<naming::ReportRow> rows = sampleRows(300);
    const auto pdf = out_.path() / "long.pdf";
    ASSERT_TRUE(printRowsToPdf(rows, QString::fromStdString(pdf.string())));
    const QStringList pages = pdfPages(pdf);
    ASSERT_GT(pages.size(), 3);
    const QString all = pages.join('\f');
    const QString title = fromGbk(naming::printTitle());
    EXPECT_EQ(all.count(title), 1);
    EXPECT_TRUE(pages[0].trimmed().startsWith(title));
    // Every row once, in list order, its cells in column order.
    qsizetype at = 0;
    for (const naming::ReportRow& row : rows) {
        const QString name = fromGbk(row[1]);
        ASSERT_EQ(all.count(name), 1) << name.toStdString();
        const qsizetype next = all.indexOf(name, at);
        ASSERT_GT(next, at - 1) << name.toStdString();
        at = next;
    }
    QRegularExpression line(
        QStringLiteral("^\\s*\\d+\\s+王\\S\\S\\s+wang jia yi\\s+土木火\\s+"
                       "5,13,11,15,3\\s+\\d+\\s*$"));
    int rowLines = 0;
    for (const QString& page : pages) {
        QStringList lines;
        for (const QString& l : page.split('\n'))
            if (!l.trimmed().isEmpty()) lines << l;
        // Each page opens with the header row (after the title on the first)
        // and ends with a list row: no footer, no page number.
        EXPECT_TRUE(lines[page == pages[0] ? 1 : 0].contains(fromGbk(naming::printHeaders()[4])));
        EXPECT_TRUE(line.match(lines.back()).hasMatch()) << lines.back().toStdString();
        for (const QString& l : lines) rowLines += line.match(l).hasMatch();
    }
    EXPECT_EQ(rowLines, 300);
}

TEST_F(PrintListTest, ButtonsAreDisabledWhileTheirDialogIsUp) {
    QPushButton preview(QStringLiteral("打印预览"));
    preview.show();
    const std::vector<naming::ReportRow> rows = sampleRows(12);
    bool opened = false;
    test::whenModalOpens([&](QWidget* dialog) {
        opened = qobject_cast<QPrintPreviewDialog*>(dialog) != nullptr;
        EXPECT_FALSE(preview.isEnabled());
        EXPECT_EQ(preview.text(), fromGbk(naming::printReadyCaption()));
        dialog->close();
    });
    runPrintButton(&preview, rows, true);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(preview.isEnabled());
    EXPECT_EQ(preview.text(), QStringLiteral("打印预览"));

    // A cancelled printer dialog prints nothing.
    QPushButton print(QStringLiteral("打印"));
    const auto pdf = out_.path() / "cancelled.pdf";
    printServices().choosePrinter = [&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        return false;
    };
    runPrintButton(&print, rows, false);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(print.isEnabled());
    EXPECT_EQ(print.text(), QStringLiteral("打印"));
}

}  // namespace
