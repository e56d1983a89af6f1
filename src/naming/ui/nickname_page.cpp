#include "naming/ui/nickname_page.h"

#include <QCursor>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <QTreeWidget>

#include "online/name_database.h"
#include "shell/text_boundary.h"

namespace langhe::ui {

NicknamePage::NicknamePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("nicknamePage"));
    auto* group = new QGroupBox(QStringLiteral("宝宝小名"), this);
    group->setGeometry(4, 2, 777, 486);

    auto* header = new QLabel(
        QStringLiteral("所谓“小名”，指人小儿时期所起用的名字,一般由亲戚为孩子起的乳名。"), group);
    header->setGeometry(14, 24, 750, 26);
    header->setWordWrap(true);

    const char* captions[] = {"全部 (包含所有小名)", "AA型 (如： 宝宝)", "小A型 (如： 小米)",
                              "A儿型 (如： 宝儿)"};
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        shapes_[i] = new QRadioButton(QString::fromUtf8(captions[i]), group);
        shapes_[i]->setGeometry(14 + int(i) * 172, 58, 168, 26);
    }
    shapes_[0]->setChecked(true);

    start_ = new QPushButton(QStringLiteral("开始生成"), group);
    start_->setGeometry(14, 92, 120, 32);
    progress_ = new QProgressBar(group);
    progress_->setGeometry(148, 98, 300, 20);
    progress_->setAccessibleName(QStringLiteral("生成进度"));
    progress_->hide();

    list_ = new QTreeWidget(group);
    list_->setGeometry(8, 134, 761, 342);
    list_->setAccessibleName(QStringLiteral("宝宝小名"));
    list_->setColumnCount(5);
    list_->setHeaderLabels({QStringLiteral("id"), QStringLiteral("小名"), QStringLiteral("拼音"),
                            QStringLiteral("康熙笔画"), QStringLiteral("数理解释")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAlternatingRowColors(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->header()->setSectionsMovable(false);
    const int widths[] = {0, 120, 160, 90, 380};
    for (int c = 0; c < 5; ++c) list_->setColumnWidth(c, widths[c]);
    list_->setColumnHidden(0, true);
    // The meaning fills what is left; the balloon shows it in full.
    list_->header()->setStretchLastSection(true);

    connect(start_, &QPushButton::clicked, this, &NicknamePage::startNicknames);
    connect(list_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showBalloon(item); });
}

naming::NicknameShape NicknamePage::selectedShape() const {
    for (std::size_t i = 0; i < shapes_.size(); ++i)
        if (shapes_[i]->isChecked()) return static_cast<naming::NicknameShape>(i);
    return naming::NicknameShape::All;
}

void NicknamePage::startNicknames() {
    start_->setEnabled(false);
    const naming::NicknameShape shape = selectedShape();
    list_->clear();
    rows_.clear();

    naming::RunControl control;
    control.progress = [this](naming::ProgressStep step, int position, int maximum) {
        if (step == naming::ProgressStep::Start) {
            progress_->setRange(0, maximum);
            progress_->show();
        }
        progress_->setValue(step == naming::ProgressStep::Finish ? maximum : position);
        if (step == naming::ProgressStep::Finish) progress_->hide();
    };
    const std::string picked = naming::pickNicknames(currentNameDatabase().nicknames, shape,
                                                     naming::nicknameLimit(), control);
    rows_ = naming::nicknameRows(picked);

    QList<QTreeWidgetItem*> items;
    for (const naming::NicknameRow& row : rows_) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, QString::number(row.position));
        item->setText(1, fromGbk(row.nickname));
        item->setText(2, fromGbk(row.pinyin));
        item->setText(3, fromGbk(row.strokes));
        item->setText(4, fromGbk(row.meaning));
        items.append(item);
    }
    list_->addTopLevelItems(items);
    start_->setEnabled(true);
}

void NicknamePage::showBalloon(QTreeWidgetItem* item) {
    const int row = item ? list_->indexOfTopLevelItem(item) : -1;
    if (row < 0 || row >= int(rows_.size())) return;
    const std::string meaning = rows_[std::size_t(row)].meaning;
    if (meaning.empty()) return;
    // <qt> makes the tip rich text (and word-wrapped) even without a "<br>".
    QToolTip::showText(
        QCursor::pos(),
        QStringLiteral("<qt>") + fromGbk(naming::balloonText(meaning)) + QStringLiteral("</qt>"),
        list_);
}

}  // namespace langhe::ui
