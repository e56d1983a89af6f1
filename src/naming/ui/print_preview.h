// The print preview of a name list: printing, the page setup (margins, page
// header and footer, the gap between the title and the table, all in tenths
// of a millimetre), the printer's own set-up, page navigation and zoom.
#pragma once

#include <QDialog>
#include <functional>

class QAction;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QSpinBox;

namespace langhe::ui {

struct PrintPageSetup;

class PrintPreviewWindow : public QDialog {
    Q_OBJECT
  public:
    // paint draws the list on the printer it is given.
    PrintPreviewWindow(QPrinter& printer, std::function<void(QPrinter*)> paint,
                       QWidget* parent = nullptr);

    QPrintPreviewWidget* preview() const { return preview_; }
    QAction* printAction() const { return print_; }
    QAction* pageSetupAction() const { return pageSetup_; }
    QAction* printerSetupAction() const { return printerSetup_; }
    QAction* firstPageAction() const { return first_; }
    QAction* previousPageAction() const { return previous_; }
    QAction* nextPageAction() const { return next_; }
    QAction* lastPageAction() const { return last_; }
    QAction* zoomInAction() const { return zoomIn_; }
    QAction* zoomOutAction() const { return zoomOut_; }
    QLabel* pageLabel() const { return pageLabel_; }

  private:
    void openPageSetup();
    void openPrinterSetup();
    void printList();
    void showPageNumber();

    QPrinter& printer_;
    std::function<void(QPrinter*)> paint_;
    QPrintPreviewWidget* preview_;
    QAction* print_;
    QAction* pageSetup_;
    QAction* printerSetup_;
    QAction* first_;
    QAction* previous_;
    QAction* next_;
    QAction* last_;
    QAction* zoomIn_;
    QAction* zoomOut_;
    QLabel* pageLabel_;
};

// The window "页面设置": the seven values of a PrintPageSetup, in tenths of a
// millimetre.
class PageSetupWindow : public QDialog {
    Q_OBJECT
  public:
    explicit PageSetupWindow(const PrintPageSetup& setup, QWidget* parent = nullptr);
    PrintPageSetup setup() const;

    enum Field { Top, Bottom, Left, Right, Header, Footer, Gap, kFieldCount };
    QSpinBox* box(Field field) const { return boxes_[field]; }

  private:
    QSpinBox* boxes_[kFieldCount];
};

}  // namespace langhe::ui
