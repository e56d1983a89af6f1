#include "naming/ui/naming_filters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "naming/chart_filter.h"
#include "naming/ui/widgets.h"
#include "shell/text_boundary.h"

namespace langhe::ui {
NamingFilters::NamingFilters(QWidget* parent, QRect restrictPlace, QRect fixedPlace)
    : QObject(parent) {
    auto* restrict = new QGroupBox(QStringLiteral("限定条件"), parent);
    restrict->setGeometry(restrictPlace);
    rows_[0] = makeRow(restrict, 20, QStringLiteral("第二个字"));
    rows_[1] = makeRow(restrict, 50, QStringLiteral("第三个字"));

    auto* fixed = new QGroupBox(QStringLiteral("固定字与笔画"), parent);
    fixed->setGeometry(fixedPlace);
    fixedCheck_ = checkAt(QStringLiteral("第"), fixed, QRect(12, 20, 40, 24));
    fixedPosition_ = new QComboBox(fixed);
    fixedPosition_->setAccessibleName(QStringLiteral("固定字的位置"));
    fixedPosition_->addItems({QStringLiteral("二"), QStringLiteral("三")});
    fixedPosition_->setGeometry(52, 20, 50, 24);
    labelAt(QStringLiteral("个字固定为："), fixed, QRect(106, 20, 80, 24));
    fixedBox_ = boxAt(fixed, QStringLiteral("个字固定为"), QRect(186, 20, 44, 24));
    chartCheck_ = checkAt(QStringLiteral("按八字喜用神"), fixed, QRect(236, 20, 106, 24));
    chartCheck_->setAccessibleName(QStringLiteral("按八字喜用神"));
    chartCheck_->setAccessibleDescription(
        QStringLiteral("名字的每个字都取生辰八字的喜用神五行，需先选择宝宝生日"));
    chartCheck_->setEnabled(false);
    strokeCheck_ = checkAt(QStringLiteral("名字笔画范围："), fixed, QRect(344, 20, 120, 24));
    min_ = boxAt(fixed, QStringLiteral("笔画下限"), QRect(464, 20, 40, 24));
    min_->setText(QStringLiteral("5"));
    labelAt(QStringLiteral("到"), fixed, QRect(510, 20, 16, 24));
    max_ = boxAt(fixed, QStringLiteral("笔画上限"), QRect(528, 20, 40, 24));
    max_->setText(QStringLiteral("15"));
    labelAt(QStringLiteral("之间"), fixed, QRect(574, 20, 40, 24));

    for (int r = 0; r < 2; ++r) {
        connect(rows_[r].check, &QCheckBox::toggled, this,
                [this, r](bool on) { rowChecked(r, on); });
        connect(rows_[r].selector, &QComboBox::activated, this, [this, r] { applyRow(r); });
        applyRow(r);
    }
    connect(fixedCheck_, &QCheckBox::toggled, this, &NamingFilters::fixedChecked);
    connect(fixedPosition_, &QComboBox::activated, this, &NamingFilters::fixedPositionChosen);
    connect(strokeCheck_, &QCheckBox::toggled, this, [this](bool on) {
        min_->setEnabled(on);
        max_->setEnabled(on);
    });
    connect(chartCheck_, &QCheckBox::toggled, this, &NamingFilters::applyChart);
    applyFixed();
    min_->setEnabled(false);
    max_->setEnabled(false);
}

NamingFilters::Row NamingFilters::makeRow(QGroupBox* group, int y, const QString& caption) {
    Row row;
    row.check = checkAt(caption, group, QRect(12, y, 84, 24));
    labelAt(QStringLiteral("限定"), group, QRect(98, y, 30, 24));
    row.selector = new QComboBox(group);
    row.selector->setAccessibleName(caption + QStringLiteral("限定"));
    row.selector->addItems({QStringLiteral("拼音"), QStringLiteral("五行")});
    row.selector->setGeometry(128, y, 60, 24);
    labelAt(QStringLiteral("拼音："), group, QRect(200, y, 40, 24));
    row.pinyin = boxAt(group, caption + QStringLiteral("拼音"), QRect(240, y, 70, 24));
    const QString names[5] = {QStringLiteral("金"), QStringLiteral("木"), QStringLiteral("水"),
                              QStringLiteral("火"), QStringLiteral("土")};
    for (int i = 0; i < 5; ++i) {
        row.elements[std::size_t(i)] = checkAt(names[i], group, QRect(330 + 50 * i, y, 46, 24));
        row.elements[std::size_t(i)]->setAccessibleName(caption + names[i]);
    }
    return row;
}

void NamingFilters::setLengthHooks(std::function<bool()> isTwoChar,
                                   std::function<bool()> askForThree) {
    isTwoChar_ = std::move(isTwoChar);
    askForThree_ = std::move(askForThree);
}

void NamingFilters::rowChecked(int r, bool checked) {
    // The third character needs a two-character given name.
    if (checked && r == 1 && isTwoChar_ && isTwoChar_() && !(askForThree_ && askForThree_())) {
        QSignalBlocker block(rows_[1].check);
        rows_[1].check->setChecked(false);
    }
    applyRow(r);
}

void NamingFilters::applyRow(int r) {
    const Row& row = rows_[std::size_t(r)];
    const bool on = row.check->isChecked();
    const bool pinyin = row.selector->currentIndex() == 0;
    row.selector->setEnabled(on);
    row.pinyin->setEnabled(on && pinyin);
    for (QCheckBox* e : row.elements) e->setEnabled(on && !pinyin);
    if (on && pinyin) row.pinyin->setFocus();
}

void NamingFilters::fixedChecked(bool checked) {
    if (checked && fixedPosition_->currentIndex() == 1 && isTwoChar_ && isTwoChar_() &&
        !(askForThree_ && askForThree_())) {
        QSignalBlocker block(fixedCheck_);
        fixedCheck_->setChecked(false);
        return;
    }
    applyFixed();
    if (checked) fixedBox_->setFocus();
}

void NamingFilters::fixedPositionChosen(int index) {
    if (index == 1 && isTwoChar_ && isTwoChar_() && !(askForThree_ && askForThree_()))
        fixedPosition_->setCurrentIndex(0);
}

void NamingFilters::applyFixed() {
    const bool on = fixedCheck_->isChecked();
    fixedPosition_->setEnabled(on);
    fixedBox_->setEnabled(on);
}

void NamingFilters::twoCharSelected() {
    if (fixedCheck_->isChecked() && fixedPosition_->currentIndex() == 1) {
        QSignalBlocker block(fixedCheck_);
        fixedCheck_->setChecked(false);
        applyFixed();
    }
    QSignalBlocker block(rows_[1].check);
    rows_[1].check->setChecked(false);
    applyRow(1);
}

void NamingFilters::setChartElements(std::string favourable) {
    chartElements_ = std::move(favourable);
    chartCheck_->setEnabled(!chartElements_.empty());
    if (chartElements_.empty() && chartCheck_->isChecked())
        chartCheck_->setChecked(false);  // releases the element rows
    else
        applyChart();
}

std::string NamingFilters::chartElements() const {
    return chartCheck_->isChecked() ? chartElements_ : std::string();
}

void NamingFilters::lengthChanged() {
    applyChart();
}

// Ticked: the element row of each given-name character shows the favourable
// elements and is locked; unticked, the rows follow their own rules again.
void NamingFilters::applyChart() {
    const bool on = chartCheck_->isChecked() && !chartElements_.empty();
    if (!on && !chartApplied_) return;  // the rows are the user's own
    chartApplied_ = on;
    const int rows = on && !(isTwoChar_ && isTwoChar_()) ? 2 : 1;
    const std::array<bool, 5> ticks = naming::elementTicks(chartElements_);
    for (int r = 0; r < 2; ++r) {
        Row& row = rows_[std::size_t(r)];
        if (on && r < rows) {
            QSignalBlocker block(row.check);
            row.check->setChecked(true);
            row.selector->setCurrentIndex(1);
            for (std::size_t i = 0; i < 5; ++i) row.elements[i]->setChecked(ticks[i]);
        }
        applyRow(r);
        row.check->setEnabled(!on);
        if (on) {
            row.selector->setEnabled(false);
            for (QCheckBox* e : row.elements) e->setEnabled(false);
        }
    }
}

naming::NameFilter NamingFilters::nameFilter() const {
    return naming::restrictToElements(naming::readNameFilter(controls()), chartElements(),
                                      isTwoChar_ && isTwoChar_() ? 1 : 2);
}

naming::FilterControls NamingFilters::controls() const {
    naming::FilterControls c;
    auto read = [](const Row& row, naming::FilterRow& out) {
        out.checked = row.check->isChecked();
        out.pinyinSelected = row.selector->currentIndex() == 0;
        out.pinyinText = toGbk(row.pinyin->text());
        for (std::size_t i = 0; i < 5; ++i) out.elements[i] = row.elements[i]->isChecked();
    };
    read(rows_[0], c.second);
    read(rows_[1], c.third);
    c.fixedChecked = fixedCheck_->isChecked();
    c.fixedPosition = fixedPosition_->currentIndex() == 1 ? 3 : 2;
    c.fixedText = toGbk(fixedBox_->text());
    c.strokeRangeChecked = strokeCheck_->isChecked();
    c.minText = toGbk(min_->text());
    c.maxText = toGbk(max_->text());
    return c;
}

}  // namespace langhe::ui
