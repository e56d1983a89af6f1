#include "naming/ui/print_list.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>

#include "naming/ui/print_preview.h"
#include "shell/fonts.h"
#include "shell/text_boundary.h"

namespace langhe::ui {
namespace {

using naming::PrintGrid;

constexpr int kHeaderRow = 2;  // repeated at the top of every further page
constexpr double kBodyPointSize = 10.5;

// Where each cell of a row starts and how far it reaches; covered cells of a
// merge are absent.
struct Anchor {
    int column = 0, columnSpan = 1, rowSpan = 1;
};

std::vector<std::vector<Anchor>> anchorsOf(const PrintGrid& grid) {
    std::vector<std::vector<bool>> covered(std::size_t(grid.rows),
                                           std::vector<bool>(PrintGrid::kColumns, false));
    std::vector<std::vector<Anchor>> spans(std::size_t(grid.rows),
                                           std::vector<Anchor>(PrintGrid::kColumns));
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < PrintGrid::kColumns; ++c) spans[r][c] = {c, 1, 1};
    for (const naming::GridMerge& m : grid.merges) {
        if (m.row < 0 || m.row >= grid.rows || m.column < 0 || m.column >= PrintGrid::kColumns)
            continue;
        const int rowEnd = std::min(grid.rows, m.row + m.rowSpan);
        const int colEnd = std::min(PrintGrid::kColumns, m.column + m.columnSpan);
        for (int r = m.row; r < rowEnd; ++r)
            for (int c = m.column; c < colEnd; ++c) covered[r][c] = true;
        covered[m.row][m.column] = false;
        spans[m.row][m.column] = {m.column, colEnd - m.column, rowEnd - m.row};
    }
    std::vector<std::vector<Anchor>> out(std::size_t(grid.rows));
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < PrintGrid::kColumns; ++c)
            if (!covered[r][c]) out[r].push_back(spans[r][c]);
    return out;
}

bool paintGrid(QPrinter* printer, const PrintGrid& grid, const PrintPageSetup& setup) {
    QPainter p;
    if (!printer || !p.begin(printer)) return false;
    const double dpi = printer->resolution();
    const QSizeF page = printer->pageLayout().paintRectPixels(int(dpi)).size();
    // Tenths of a millimetre to device pixels.
    auto pixels = [dpi](int tenths) { return std::max(0, tenths) * dpi / 254.0; };
    const QPen line(QColor(110, 110, 110), std::max(1.0, dpi / 150.0));
    // Lines are centred on the cell edges: the table keeps its outer lines a
    // millimetre inside the printable area. The preview washes out whatever
    // lies in the margin, whole screen pixels of it, so a line on the edge
    // (or within a pixel of it at the zoom that shows the whole page) fades.
    const double inset = line.widthF() / 2 + pixels(10);
    const double top = pixels(setup.header) + inset;
    const double bottom = std::max(top, page.height() - pixels(setup.footer) - inset);
    const double columnWidth = (page.width() - 2 * inset) / PrintGrid::kColumns;

    QFont body(cjkFamily());
    body.setPointSizeF(kBodyPointSize);
    QFont header = body;
    header.setBold(true);
    // The grid's font height 30 is in screen pixels (96 per inch).
    QFont title(cjkFamily());
    title.setPixelSize(qRound(PrintGrid::kTitleFontHeight * dpi / 96.0));
    title.setBold(true);
    const double bodyHeight = QFontMetricsF(body, printer).height() * 1.7;
    const double titleRowHeight =
        std::max(bodyHeight, QFontMetricsF(title, printer).height() * 0.9);

    const std::vector<std::vector<Anchor>> anchors = anchorsOf(grid);
    // Rows tied to the rows below them by a vertical merge (the title).
    std::vector<int> blockEnd(std::size_t(grid.rows));
    for (int r = 0; r < grid.rows; ++r) {
        int end = r + 1;
        for (const Anchor& a : anchors[r]) end = std::max(end, r + a.rowSpan);
        blockEnd[r] = end;
    }
    auto rowHeight = [&](int r) { return r < kHeaderRow ? titleRowHeight : bodyHeight; };
    auto fontOf = [&](int r) -> const QFont& {
        return r < kHeaderRow ? title : r == kHeaderRow ? header : body;
    };

    auto drawRow = [&](int r, double y) {
        p.setFont(fontOf(r));
        const QFontMetricsF fm(fontOf(r), printer);
        for (const Anchor& a : anchors[r]) {
            double height = 0;
            for (int k = r; k < r + a.rowSpan; ++k) height += rowHeight(k);
            const QRectF cell(inset + a.column * columnWidth, y, a.columnSpan * columnWidth,
                              height);
            const bool isTitle = r < kHeaderRow;
            if (!isTitle) {
                if (r == kHeaderRow) p.fillRect(cell, QColor(236, 236, 236));
                p.setPen(line);
                p.drawRect(cell);
            }
            const std::string& gbk = grid.cells[r][a.column];
            if (gbk.empty()) continue;
            const QString text =
                fm.elidedText(fromGbk(gbk), Qt::ElideRight, cell.width() - dpi / 24.0);
            p.setPen(Qt::black);
            p.drawText(cell, Qt::AlignCenter, text);
        }
    };

    double y = top;
    bool firstOnPage = true;
    for (int r = 0; r < grid.rows;) {
        const int end = blockEnd[r];
        double height = 0;
        for (int k = r; k < end; ++k) height += rowHeight(k);
        if (r == kHeaderRow && !firstOnPage) y += pixels(setup.gap);  // below the title
        if (!firstOnPage && y + height > bottom) {
            printer->newPage();
            y = top;
            if (r > kHeaderRow) {
                drawRow(kHeaderRow, y);
                y += rowHeight(kHeaderRow);
            }
        }
        for (int k = r; k < end; ++k) {
            drawRow(k, y);
            y += rowHeight(k);
        }
        firstOnPage = false;
        r = end;
    }
    return p.end();
}

void preparePrinter(QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    applyPageSetup(printer, printPageSetup());
    printer.setDocName(fromGbk(naming::printTitle()));
}

PrintServices defaultServices() {
    PrintServices s;
    s.choosePrinter = [](QPrinter& printer, QWidget* parent) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    s.preview = [](QPrinter& printer, QWidget* parent,
                   const std::function<void(QPrinter*)>& paint) {
        PrintPreviewWindow window(printer, paint, parent);
        window.exec();
    };
    return s;
}

}  // namespace

PrintPageSetup& printPageSetup() {
    static PrintPageSetup setup;
    return setup;
}

void applyPageSetup(QPrinter& printer, const PrintPageSetup& setup) {
    printer.setPageMargins(
        QMarginsF(setup.left / 10.0, setup.top / 10.0, setup.right / 10.0, setup.bottom / 10.0),
        QPageLayout::Millimeter);
}

PrintServices& printServices() {
    static PrintServices services = defaultServices();
    return services;
}

void paintPrintGrid(QPrinter* printer, const naming::PrintGrid& grid) {
    paintGrid(printer, grid, printPageSetup());
}

bool printRowsToPdf(const std::vector<naming::ReportRow>& rows, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (!paintGrid(&printer, naming::buildPrintGrid(rows), printPageSetup())) return false;
    const QFileInfo file(path);
    return file.exists() && file.size() > 0;
}

void runPrintButton(QPushButton* button, const std::vector<naming::ReportRow>& rows, bool preview) {
    if (!button) return;
    QPointer<QPushButton> guard(button);
    const QString caption = button->text();
    button->setEnabled(false);
    button->setText(fromGbk(naming::printBusyCaption()));
    const naming::PrintGrid grid = naming::buildPrintGrid(rows);
    button->setText(fromGbk(naming::printReadyCaption()));

    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    QWidget* parent = button->window();
    // The setup is read at each paint: the preview repaints after "页面设置".
    const std::function<void(QPrinter*)> paint = [&grid](QPrinter* target) {
        paintGrid(target, grid, printPageSetup());
    };
    PrintServices& services = printServices();
    if (preview) {
        if (services.preview) services.preview(printer, parent, paint);
    } else if (services.choosePrinter && services.choosePrinter(printer, parent)) {
        paint(&printer);
    }
    // The ready caption is the state while the dialog is up; afterwards the
    // button reads as before.
    if (guard) {
        guard->setText(caption);
        guard->setEnabled(true);
    }
}

}  // namespace langhe::ui
