#include "eval/ui/character_table.h"

#include <QHeaderView>
#include <QTableWidget>

#include "eval/report.h"
#include "shell/text_boundary.h"

namespace langhe::ui {

QTableWidget* makeCharacterTable(QWidget* parent) {
    auto* table = new QTableWidget(4, 6, parent);
    table->setAccessibleName(QStringLiteral("字的资料"));
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            if (r == 0 || c == 0) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            table->setItem(r, c, item);
        }
    QTableWidgetItem* score = table->item(1, 5);
    score->setForeground(QColor(255, 0, 0));
    QFont f = score->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    score->setFont(f);
    const CharacterTable captions = FillCharacterTable("", "");
    for (int c = 1; c < 6; ++c) table->item(0, c)->setText(fromGbk(captions.cells[0][c]));
    return table;
}

void showCharacterTable(QTableWidget* table, const CharacterTable& t) {
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 6; ++c) table->item(r, c)->setText(fromGbk(t.cells[r][c]));
}

}  // namespace langhe::ui
