#include "naming/ui/print_list.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <filesystem>

#include "../test_util.h"
#include "naming/ui/print_preview.h"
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
    if (!test::requireProgram("pdftotext", "poppler-utils")) return {};
    const QString text =
        QString::fromStdString(test::run("pdftotext -layout '" + pdf.string() + "' -"));
    QStringList pages = text.split('\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// The words of each page of a PDF file with their vertical place in points
// from the top of the page (pdftotext -bbox).
struct Word {
    QString text;
    double top, bottom;
};
struct PdfPage {
    double height = 0;
    std::vector<Word> words;
    const Word* find(const QString& text) const {
        for (const Word& w : words)
            if (w.text == text) return &w;
        return nullptr;
    }
};
std::vector<PdfPage> pdfWords(const std::filesystem::path& pdf) {
    if (!test::requireProgram("pdftotext", "poppler-utils")) return {};
    const QString html =
        QString::fromStdString(test::run("pdftotext -bbox '" + pdf.string() + "' -"));
    static const QRegularExpression item(QStringLiteral(
        "<page width=\"[\\d.]+\" height=\"([\\d.]+)\">|"
        "<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">"
        "([^<]*)</word>"));
    std::vector<PdfPage> pages;
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty())
            pages.push_back({m.captured(1).toDouble(), {}});
        else if (!pages.empty())
            pages.back().words.push_back(
                {m.captured(4), m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
    return pages;
}

class PrintListTest : public ::testing::Test {
  protected:
    void TearDown() override {
        printServices() = saved_;
        printPageSetup() = PrintPageSetup{};
    }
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
        opened = qobject_cast<PrintPreviewWindow*>(dialog) != nullptr;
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

// "页面设置" of the preview: margins, header, footer and the gap between the
// title and the table in tenths of a millimetre; "打印" then prints with them.
TEST_F(PrintListTest, PreviewPageSetupPlacesHeaderFooterAndTheGapBelowTheTitle) {
    const std::vector<naming::ReportRow> rows = sampleRows(120);
    const auto base = out_.path() / "base.pdf";
    ASSERT_TRUE(printRowsToPdf(rows, QString::fromStdString(base.string())));

    const auto pdf = out_.path() / "setup.pdf";
    printServices().choosePrinter = [&pdf](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    };
    const PrintPageSetup before = printPageSetup();
    PrintPageSetup asked = before;
    asked.header = 400;
    asked.footer = 600;
    asked.gap = 250;
    bool setUp = false;
    test::whenModalOpens([&](QWidget* modal) {
        auto* preview = qobject_cast<PrintPreviewWindow*>(modal);
        ASSERT_NE(preview, nullptr);
        test::whenModalOpens([&](QWidget* dialog) {
            auto* setup = qobject_cast<PageSetupWindow*>(dialog);
            ASSERT_NE(setup, nullptr);
            EXPECT_EQ(setup->setup(), before);
            setup->box(PageSetupWindow::Header)->setValue(asked.header);
            setup->box(PageSetupWindow::Footer)->setValue(asked.footer);
            setup->box(PageSetupWindow::Gap)->setValue(asked.gap);
            setup->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            setUp = true;
        });
        preview->pageSetupAction()->trigger();
        preview->printAction()->trigger();
    });
    QPushButton button(QStringLiteral("打印预览"));
    runPrintButton(&button, rows, true);
    ASSERT_TRUE(setUp);
    EXPECT_EQ(printPageSetup(), asked);

    const std::vector<PdfPage> was = pdfWords(base), now = pdfWords(pdf);
    ASSERT_GE(was.size(), 2u);
    ASSERT_GE(now.size(), 2u);
    auto points = [](int tenths) { return tenths * 72.0 / 254.0; };
    const QString title = fromGbk(naming::printTitle()).section(' ', 0, 0);
    const QString nameHeader = fromGbk(naming::printHeaders()[1]);
    for (const auto* pages : {&was, &now})
        for (const PdfPage& page : *pages) ASSERT_NE(page.find(nameHeader), nullptr);
    // The header band moves the title down; the gap moves the table further.
    const double header = points(asked.header - before.header);
    const double gap = points(asked.gap - before.gap);
    ASSERT_TRUE(was[0].find(title) && now[0].find(title));
    EXPECT_NEAR(now[0].find(title)->top - was[0].find(title)->top, header, 0.5);
    EXPECT_NEAR(now[0].find(nameHeader)->top - was[0].find(nameHeader)->top, header + gap, 0.5);
    // Later pages open with the header row below the header band, no gap.
    EXPECT_NEAR(now[1].find(nameHeader)->top - was[1].find(nameHeader)->top, header, 0.5);
    // The footer band stays free: each page ends within a row of it.
    const double limit = now[0].height - points(asked.bottom + asked.footer);
    std::vector<double> nameTops;  // the name cells of the first page, row by row
    for (const Word& w : now[0].words)
        if (w.text.size() == 3 && w.text.startsWith(QStringLiteral("王")))
            nameTops.push_back(w.top);
    ASSERT_GE(nameTops.size(), 2u);
    const double pitch = nameTops[1] - nameTops[0];
    ASSERT_GT(pitch, 5);
    for (std::size_t i = 0; i + 1 < now.size(); ++i) {
        double lowest = 0;
        for (const Word& w : now[i].words) lowest = std::max(lowest, w.bottom);
        EXPECT_LE(lowest, limit) << "page " << i + 1;
        EXPECT_GT(lowest, limit - 2 * pitch) << "page " << i + 1;
    }
}

// The preview, as it opens on the whole page, shows the table's right line as
// it shows the left one: a line on or near the edge of the printable area
// fades under the wash the preview lays over the margins.
TEST_F(PrintListTest, PreviewDrawsTheRightLineOfTheTableAsTheLeftOne) {
    // Blank rows: a row of pixels through the table crosses only its lines.
    const std::vector<naming::ReportRow> rows(60, naming::ReportRow{"", "", "", "", "", ""});
    QImage shot;
    printServices().preview = [&shot](QPrinter& printer, QWidget* parent,
                                      const std::function<void(QPrinter*)>& paint) {
        PrintPreviewWindow window(printer, paint, parent);
        window.show();  // the whole page, as it opens
        QCoreApplication::processEvents();
        shot = window.preview()->grab().toImage();
    };
    QPushButton button(QStringLiteral("打印预览"));
    runPrintButton(&button, rows, true);
    ASSERT_FALSE(shot.isNull());

    // The darkness of each vertical line crossed by pixel row y, left to
    // right, on the white page (its edges excluded).
    auto linesAt = [&shot](int y) {
        std::vector<int> lines;
        int first = 0, last = shot.width() - 1;
        while (first < shot.width() && qGray(shot.pixel(first, y)) < 250) ++first;
        while (last > first && qGray(shot.pixel(last, y)) < 250) --last;
        int run = 0;
        for (int x = first + 5; x < last - 5; ++x) {
            const int ink = 255 - qGray(shot.pixel(x, y));
            if (ink > 10) {
                run += ink;
            } else if (run) {
                lines.push_back(run);
                run = 0;
            }
        }
        return lines;
    };
    // Eleven columns merged as the grid merges them: seven vertical lines.
    std::vector<int> lines;
    for (int y = shot.height() / 2; y < shot.height() - 10 && lines.size() != 7; ++y)
        lines = linesAt(y);
    ASSERT_EQ(lines.size(), 7u);
    // Inner lines are drawn by the cells on both sides, the outer ones once:
    // the left and right lines match each other and show at least half as
    // strong as the inner ones.
    const int inner = *std::min_element(lines.begin() + 1, lines.end() - 1);
    EXPECT_GE(lines.back(), lines.front() * 85 / 100)
        << "right line " << lines.back() << ", left line " << lines.front();
    EXPECT_GE(lines.front(), lines.back() * 85 / 100)
        << "left line " << lines.front() << ", right line " << lines.back();
    EXPECT_GE(std::min(lines.front(), lines.back()), inner / 2) << "inner " << inner;
}

}  // namespace
