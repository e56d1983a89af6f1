#include "naming/ui/naming_filters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <cstdlib>

#include "calendar/lunar.h"
#include "naming/chart_filter.h"
#include "naming/ui/widgets.h"
#include "shell/text_boundary.h"

namespace langhe::ui {
namespace {

// "金 土" for the letters 金土.
QString spacedLetters(const std::string& letters) {
    QStringList out;
    for (const QChar c : fromGbk(letters)) out << QString(c);
    return out.join(QLatin1Char(' '));
}

QString solarDateText(const naming::ChartDate& d) {
    return QStringLiteral("%1年%2月%3日 %4时").arg(d.year).arg(d.month).arg(d.day).arg(d.hour);
}

// "2023年闰二月初一 3时": the lunar date the lists give, named as the
// calendar names it.
QString lunarDateText(const naming::ChartDate& solar, int lunarYear, bool leap) {
    const QString text = fromGbk(LunarDateText(solar.year, solar.month, solar.day));
    const QString monthDay = text.mid(text.indexOf(QLatin1Char(' ')) + 1);
    return QStringLiteral("%1年%2%3 %4时")
        .arg(lunarYear)
        .arg(leap ? QStringLiteral("闰") : QString())
        .arg(monthDay)
        .arg(solar.hour);
}

const QString kRuleExplained =
    QStringLiteral("勾选后，名字至少有一个字的五行属喜用神，且没有一个字属忌神。");

}  // namespace

NamingFilters::NamingFilters(QWidget* parent, QRect restrictPlace, QRect fixedPlace,
                             QRect notePlace)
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
    chartCheck_->setAccessibleDescription(kRuleExplained);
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
    auto* note = new QWidget(parent);
    note->setGeometry(notePlace);
    chartNote_ = labelAt(QString(), note, QRect(0, 0, notePlace.width(), notePlace.height() - 26));
    chartNote_->setAccessibleName(QStringLiteral("八字说明"));
    chartNote_->setWordWrap(true);
    chartNote_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    chartNote_->setStyleSheet(QStringLiteral("color:#7a4b00; font-size:11px;"));
    leap_ = checkAt(QStringLiteral("闰月"), note,
                    QRect(0, notePlace.height() - 24, notePlace.width(), 24));
    leap_->setToolTip(QStringLiteral("农历生日在这一年的闰月时勾选"));
    connect(leap_, &QCheckBox::toggled, this, &NamingFilters::updateChart);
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

void NamingFilters::setBirthday(std::string kind, std::array<std::string, 4> texts) {
    kind_ = std::move(kind);
    birthTexts_ = std::move(texts);
    updateChart();
}

// The chart follows the birthday; the element rows stay the parent's own, so
// unticking the box, or a birthday without a chart, leaves them as they were.
void NamingFilters::updateChart() {
    const naming::BirthdayKind kind = naming::birthdayKindOf(kind_);
    const bool lunar = kind == naming::BirthdayKind::Lunar;
    const int year = std::atoi(birthTexts_[0].c_str()), month = std::atoi(birthTexts_[1].c_str());
    const bool leapPossible = lunar && month >= 1 && LeapMonth(year) == month;
    if (!leapPossible && leap_->isChecked()) {
        QSignalBlocker block(leap_);
        leap_->setChecked(false);
    }
    leap_->setVisible(lunar);
    leap_->setEnabled(leapPossible);
    chartDate_ = naming::chartDateOf(kind, birthTexts_[0], birthTexts_[1], birthTexts_[2],
                                     birthTexts_[3], leap_->isChecked());
    chartRule_ = naming::chartRuleOf(chartDate_);
    chartCheck_->setEnabled(!chartRule_.empty());
    if (chartRule_.empty()) chartCheck_->setChecked(false);

    QStringList lines;
    if (kind == naming::BirthdayKind::Unknown) {
        lines << QStringLiteral("宝宝生日未知，不能按八字喜用神取名。");
    } else if (!chartDate_.valid()) {
        lines << (lunar ? QStringLiteral("农历这个月没有这一天，无法排八字。")
                        : QStringLiteral("公历没有这一天，无法排八字。"));
    } else if (chartRule_.empty()) {
        lines << QStringLiteral("这一天超出八字的推算范围。");
    } else {
        if (lunar)
            lines << QStringLiteral("八字按农历") +
                         lunarDateText(chartDate_, year, leap_->isChecked()) +
                         QStringLiteral("，即公历") + solarDateText(chartDate_);
        else
            lines << QStringLiteral("八字按公历") + solarDateText(chartDate_);
        lines << QStringLiteral("喜用神：") + spacedLetters(chartRule_.favourable);
        if (!chartRule_.unfavourable.empty())
            lines << QStringLiteral("忌神：") + spacedLetters(chartRule_.unfavourable);
    }
    chartNote_->setText(lines.join(QLatin1Char('\n')));
    chartCheck_->setToolTip(lines.join(QLatin1Char('\n')) + QLatin1Char('\n') + kRuleExplained);
}

std::optional<naming::ChartRule> NamingFilters::chartRule() const {
    if (!chartCheck_->isChecked() || chartRule_.empty()) return std::nullopt;
    return chartRule_;
}

std::array<std::string, 4> NamingFilters::chartBirthTexts() const {
    return chartDate_.texts();
}

naming::NameFilter NamingFilters::nameFilter() const {
    return naming::readNameFilter(controls());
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
