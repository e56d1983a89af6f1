#include "naming/ui/favourites_window.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include "eval/report.h"
#include "eval/ui/character_table.h"
#include "naming/candidates.h"
#include "naming/favourites.h"
#include "naming/generator.h"
#include "naming/name_lead.h"
#include "naming/ui/favourites_ui.h"
#include "naming/ui/print_list.h"
#include "naming/ui/widgets.h"
#include "shell/fonts.h"
#include "shell/rich_text.h"
#include "shell/text_boundary.h"

namespace langhe::ui {
namespace {

// The liked names as printable list rows, in list order.
std::vector<naming::ReportRow> printedRows() {
    std::vector<naming::ReportRow> rows;
    int position = 0;
    for (const std::string& name : naming::favourites().names()) {
        const auto [surname, given] = naming::splitFullName(name);
        rows.push_back(naming::candidateRow(++position, surname, given));
    }
    return rows;
}

}  // namespace

FavouritesWindow::FavouritesWindow(MainWindow::Services services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
    setWindowTitle(QStringLiteral("关注列表"));
    setFixedSize(720, 480);

    list_ = new QTreeWidget(this);
    list_->setAccessibleName(QStringLiteral("喜欢的名字"));
    list_->setGeometry(10, 10, 160, 460);
    list_->setColumnCount(2);
    list_->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("名字")});
    list_->setColumnWidth(0, 0);
    list_->setColumnHidden(0, true);
    list_->setColumnWidth(1, 120);
    list_->setRootIsDecorated(false);
    list_->setAlternatingRowColors(true);
    if (fontInstalled(QStringLiteral("微软雅黑")))
        list_->setFont(QFont(QStringLiteral("微软雅黑"), list_->font().pointSize() + 2));

    table_ = makeCharacterTable(this);
    table_->setGeometry(180, 10, 530, 122);
    report_ = new QTextEdit(this);
    report_->setGeometry(180, 140, 530, 286);
    report_->setReadOnly(true);
    report_->setAccessibleName(QStringLiteral("详细报告"));

    delete_ = buttonAt(QStringLiteral("删除"), this, QRect(180, 436, 96, 32));
    delete_->setEnabled(false);
    clear_ = buttonAt(QStringLiteral("清空列表"), this, QRect(284, 436, 96, 32));
    preview_ = buttonAt(QStringLiteral("打印预览"), this, QRect(510, 436, 96, 32));
    print_ = buttonAt(QStringLiteral("打印"), this, QRect(614, 436, 96, 32));

    connect(list_, &QTreeWidget::itemSelectionChanged, this, &FavouritesWindow::rowSelected);
    connect(delete_, &QPushButton::clicked, this, &FavouritesWindow::deleteSelected);
    connect(clear_, &QPushButton::clicked, this, &FavouritesWindow::clearAll);
    connect(preview_, &QPushButton::clicked, this,
            [this] { runPrintButton(preview_, printedRows(), true); });
    connect(print_, &QPushButton::clicked, this,
            [this] { runPrintButton(print_, printedRows(), false); });
    refill();
}

void FavouritesWindow::refill() {
    list_->clear();
    int position = 0;
    for (const std::string& name : naming::favourites().names())
        new QTreeWidgetItem(list_, {QString::number(++position), fromGbk(name)});
}

void FavouritesWindow::rowSelected() {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    delete_->setEnabled(!selected.isEmpty());
    if (selected.isEmpty()) return;
    const std::string name = toGbk(selected.first()->text(1));
    const auto [surname, given] = naming::splitFullName(name);
    showCharacterTable(table_, FillCharacterTable(surname, given));
    // As in the recommendation window: the meaning and the source lead.
    RichText lines = naming::nameLeadLines(given);
    const RichText report = WriteNameReport(surname, given, 0, 0);
    lines.insert(lines.end(), report.begin(), report.end());
    writeRichText(report_, lines);
    report_->moveCursor(QTextCursor::Start);
}

void FavouritesWindow::deleteSelected() {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) return;
    removeLikedAt(list_->indexOfTopLevelItem(selected.first()));
    refill();
    delete_->setEnabled(false);
}

void FavouritesWindow::clearAll() {
    if (!services_.ask(this, windowTitle(), storedText("naming.favourites_clear_question"))) return;
    clearLiked();
    list_->clear();
}

}  // namespace langhe::ui
