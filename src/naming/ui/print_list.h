// Printed name lists: the print grid of a report list laid out on printer
// pages (merged cells, every cell centred, the title on the first page), and
// the routine of the "打印" and "打印预览" buttons.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "naming/candidates.h"
#include "naming/print_grid.h"

class QPrinter;
class QPushButton;
class QWidget;

namespace langhe::ui {

// The page setup of printed lists, in tenths of a millimetre: the four page
// margins, the bands kept free for the page header (top of every page) and
// footer (bottom of every page), and the gap between the title and the table.
struct PrintPageSetup {
    int left = 150, top = 150, right = 150, bottom = 150;
    int header = 100, footer = 100, gap = 50;
    bool operator==(const PrintPageSetup&) const = default;
};
// The setup every print and preview uses; the preview's "页面设置" changes it
// for the rest of the run.
PrintPageSetup& printPageSetup();
// Sets the printer's page margins from setup.
void applyPageSetup(QPrinter& printer, const PrintPageSetup& setup);

// Dialogs the print buttons open; tests replace them (e.g. to print to a PDF file).
struct PrintServices {
    std::function<bool(QPrinter& printer, QWidget* parent)>
        choosePrinter;  // default: QPrintDialog; false = cancelled
    std::function<void(QPrinter& printer, QWidget* parent,
                       const std::function<void(QPrinter*)>& paint)>
        preview;  // default: PrintPreviewWindow
};
PrintServices& printServices();

// The routine of a "打印" (preview false) or "打印预览" (preview true) button
// over candidate rows (columns 0-5 printed).
void runPrintButton(QPushButton* button, const std::vector<naming::ReportRow>& rows, bool preview);

// Paints the print grid of rows on any paint device/printer.
void paintPrintGrid(QPrinter* printer, const naming::PrintGrid& grid);

// Without dialogs: the rows' print grid into a PDF file; false on failure.
bool printRowsToPdf(const std::vector<naming::ReportRow>& rows, const QString& path);

}  // namespace langhe::ui
