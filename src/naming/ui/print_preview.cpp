#include "naming/ui/print_preview.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "naming/ui/print_list.h"

namespace langhe::ui {

PrintPreviewWindow::PrintPreviewWindow(QPrinter& printer, std::function<void(QPrinter*)> paint,
                                       QWidget* parent)
    : QDialog(parent), printer_(printer), paint_(std::move(paint)) {
    setWindowTitle(QStringLiteral("打印预览"));
    auto* toolbar = new QToolBar(this);
    toolbar->setAccessibleName(QStringLiteral("打印预览工具栏"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto add = [toolbar](const QString& caption) {
        QAction* action = toolbar->addAction(caption);
        action->setToolTip(caption);
        return action;
    };
    print_ = add(QStringLiteral("打印"));
    pageSetup_ = add(QStringLiteral("页面设置"));
    printerSetup_ = add(QStringLiteral("打印机设置"));
    toolbar->addSeparator();
    first_ = add(QStringLiteral("首页"));
    previous_ = add(QStringLiteral("上一页"));
    pageLabel_ = new QLabel(this);
    pageLabel_->setAccessibleName(QStringLiteral("页码"));
    pageLabel_->setContentsMargins(8, 0, 8, 0);
    toolbar->addWidget(pageLabel_);
    next_ = add(QStringLiteral("下一页"));
    last_ = add(QStringLiteral("末页"));
    toolbar->addSeparator();
    zoomIn_ = add(QStringLiteral("放大"));
    zoomOut_ = add(QStringLiteral("缩小"));
    QAction* fitWidth = add(QStringLiteral("适合宽度"));
    QAction* fitPage = add(QStringLiteral("整页"));

    preview_ = new QPrintPreviewWidget(&printer_, this);
    preview_->setAccessibleName(QStringLiteral("打印预览"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(preview_, 1);

    connect(preview_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* target) { paint_(target); });
    connect(preview_, &QPrintPreviewWidget::previewChanged, this,
            &PrintPreviewWindow::showPageNumber);
    connect(print_, &QAction::triggered, this, &PrintPreviewWindow::printList);
    connect(pageSetup_, &QAction::triggered, this, &PrintPreviewWindow::openPageSetup);
    connect(printerSetup_, &QAction::triggered, this, &PrintPreviewWindow::openPrinterSetup);
    auto goTo = [this](auto page) {
        return [this, page] {
            preview_->setCurrentPage(page(preview_->currentPage(), preview_->pageCount()));
            showPageNumber();
        };
    };
    connect(first_, &QAction::triggered, this, goTo([](int, int) { return 1; }));
    connect(previous_, &QAction::triggered, this,
            goTo([](int at, int) { return std::max(1, at - 1); }));
    connect(next_, &QAction::triggered, this,
            goTo([](int at, int count) { return std::min(count, at + 1); }));
    connect(last_, &QAction::triggered, this, goTo([](int, int count) { return count; }));
    connect(zoomIn_, &QAction::triggered, preview_, [this] { preview_->zoomIn(); });
    connect(zoomOut_, &QAction::triggered, preview_, [this] { preview_->zoomOut(); });
    connect(fitWidth, &QAction::triggered, preview_, &QPrintPreviewWidget::fitToWidth);
    connect(fitPage, &QAction::triggered, preview_, &QPrintPreviewWidget::fitInView);
    resize(900, 720);
}

void PrintPreviewWindow::showPageNumber() {
    pageLabel_->setText(
        QStringLiteral("第 %1 / %2 页").arg(preview_->currentPage()).arg(preview_->pageCount()));
}

void PrintPreviewWindow::openPageSetup() {
    PageSetupWindow window(printPageSetup(), this);
    if (window.exec() != QDialog::Accepted) return;
    printPageSetup() = window.setup();
    applyPageSetup(printer_, printPageSetup());
    preview_->updatePreview();
}

void PrintPreviewWindow::openPrinterSetup() {
    QPageSetupDialog dialog(&printer_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The printer's dialog can change the margins too; keep the setup in step.
    const QMarginsF m = printer_.pageLayout().margins(QPageLayout::Millimeter);
    PrintPageSetup& setup = printPageSetup();
    auto tenths = [](double mm) { return int(std::lround(mm * 10)); };
    setup.left = tenths(m.left());
    setup.top = tenths(m.top());
    setup.right = tenths(m.right());
    setup.bottom = tenths(m.bottom());
    preview_->updatePreview();
}

void PrintPreviewWindow::printList() {
    PrintServices& services = printServices();
    if (services.choosePrinter && services.choosePrinter(printer_, this)) paint_(&printer_);
}

PageSetupWindow::PageSetupWindow(const PrintPageSetup& setup, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("页面设置"));
    auto* form = new QFormLayout;
    const struct {
        Field field;
        const char* caption;
        int value;
    } fields[kFieldCount] = {
        {Top, "上边距", setup.top},         {Bottom, "下边距", setup.bottom},
        {Left, "左边距", setup.left},       {Right, "右边距", setup.right},
        {Header, "页眉", setup.header},     {Footer, "页脚", setup.footer},
        {Gap, "表头与表格间距", setup.gap},
    };
    for (const auto& f : fields) {
        auto* box = new QSpinBox(this);
        const QString caption = QString::fromUtf8(f.caption);
        box->setAccessibleName(caption);
        box->setRange(0, 1000);  // up to 10 cm
        box->setSingleStep(10);
        box->setSuffix(QStringLiteral(" ×0.1毫米"));
        box->setValue(f.value);
        form->addRow(caption + QStringLiteral("："), box);
        boxes_[f.field] = box;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    for (QAbstractButton* b : buttons->buttons()) b->setAccessibleName(b->text());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

PrintPageSetup PageSetupWindow::setup() const {
    PrintPageSetup s;
    s.top = boxes_[Top]->value();
    s.bottom = boxes_[Bottom]->value();
    s.left = boxes_[Left]->value();
    s.right = boxes_[Right]->value();
    s.header = boxes_[Header]->value();
    s.footer = boxes_[Footer]->value();
    s.gap = boxes_[Gap]->value();
    return s;
}

}  // namespace langhe::ui
