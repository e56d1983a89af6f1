#include "eval/ui/number_table_window.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "eval/number_tables.h"
#include "shell/text_boundary.h"

namespace langhe::ui {
NumberTableWindow::NumberTableWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("81数理表"));
    setFixedSize(801, 523);
    setModal(true);

    list_ = new QTableWidget(81, 6, this);
    list_->setGeometry(12, 12, 777, 229);
    const QStringList captions = {QStringLiteral("数理序号"), QStringLiteral("吉凶"),
                                  QStringLiteral("基业"),     QStringLiteral("家庭"),
                                  QStringLiteral("健康"),     QStringLiteral("含义")};
    const int widths[] = {80, 67, 150, 150, 150, 150};
    list_->setHorizontalHeaderLabels(captions);
    for (int c = 0; c < 6; ++c) list_->setColumnWidth(c, widths[c]);
    list_->verticalHeader()->hide();
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setWordWrap(false);
    for (int n = 1; n <= 81; ++n)
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(fromGbk(NumberMeaning(n, c)));
            item->setToolTip(item->text());
            list_->setItem(n - 1, c, item);
        }
    list_->resizeRowsToContents();

    details_ = new QPlainTextEdit(this);
    details_->setGeometry(12, 256, 776, 245);
    details_->setReadOnly(true);

    connect(list_, &QTableWidget::itemSelectionChanged, this, &NumberTableWindow::showSelected);
}

void NumberTableWindow::showSelected() {
    details_->clear();
    const auto rows = list_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    const int n = rows.first().row() + 1;
    static const char* labels[] = {"数理序号：", "吉凶：", "基业：", "家庭：", "健康：", "含义："};
    QString text;
    for (int c = 0; c < 6; ++c) {
        text += QString::fromUtf8(labels[c]) + fromGbk(NumberMeaning(n, c));
        if (c < 5) text += QStringLiteral("\r\n");
    }
    details_->setPlainText(text);
}

}  // namespace langhe::ui
