#include "eval/ui/scoring_page.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>

#include "calendar/ui/birthday_lists.h"
#include "chars/messages.h"
#include "eval/report.h"
#include "eval/ui/character_table.h"
#include "interp/star_sign_picture.h"
#include "names/name_checks.h"
#include "shell/rich_text.h"
#include "shell/text_boundary.h"

namespace langhe::ui {
namespace {

QLabel* label(const char* text, QWidget* parent, int x, int y, int w) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setGeometry(x, y, w, 24);
    return l;
}

}  // namespace

ScoringPage::ScoringPage(QWidget* parent) : QWidget(parent) {
    auto* group = new QGroupBox(QStringLiteral("请输入要评测的姓名："), this);
    group->setGeometry(6, 4, 772, 482);

    label("姓：", group, 14, 26, 24);
    surname_ = new QLineEdit(group);
    surname_->setGeometry(38, 26, 60, 24);
    label("名：", group, 108, 26, 24);
    given_ = new QLineEdit(group);
    given_->setGeometry(132, 26, 76, 24);
    label("性别：", group, 218, 26, 40);
    sex_ = new QComboBox(group);
    sex_->setGeometry(258, 26, 52, 24);
    sex_->addItems({QStringLiteral("男"), QStringLiteral("女")});
    label("出生日期：", group, 322, 26, 66);
    year_ = new QComboBox(group);
    year_->setGeometry(388, 26, 66, 24);
    label("年", group, 456, 26, 16);
    month_ = new QComboBox(group);
    month_->setGeometry(474, 26, 48, 24);
    label("月", group, 524, 26, 16);
    day_ = new QComboBox(group);
    day_->setGeometry(542, 26, 48, 24);
    label("日", group, 592, 26, 16);
    fillYearList(year_, QDate::currentDate().year());
    fillMonthList(month_);
    fillDayList(day_);

    scoreButton_ = new QPushButton(QStringLiteral("姓名评分"), group);
    scoreButton_->setGeometry(630, 22, 126, 32);
    scoreButton_->setDefault(true);

    table_ = makeCharacterTable(group);
    table_->setGeometry(14, 64, 602, 122);

    report_ = new QTextEdit(group);
    report_->setGeometry(14, 196, 602, 274);
    report_->setReadOnly(true);

    const char* topics[] = {"个性解析", "爱情解析", "事业解析", "优缺点解析"};
    for (int i = 0; i < 4; ++i) {
        topicButtons_[i] = new QPushButton(QString::fromUtf8(topics[i]), group);
        topicButtons_[i]->setGeometry(630, 64 + i * 44, 126, 34);
        connect(topicButtons_[i], &QPushButton::clicked, this,
                [this, i] { showInterpretation(static_cast<Topic>(i)); });
    }

    picture_ = new QLabel(group);
    picture_->setObjectName(QStringLiteral("图片框_星座"));
    picture_->setGeometry(641, 362, 104, 98);
    picture_->setAlignment(Qt::AlignCenter);

    // Between the interpretation buttons and the picture: the report keeps
    // its fixed lines, the warnings stand apart from it.
    warning_ = new QLabel(group);
    warning_->setObjectName(QStringLiteral("标签_姓名提醒"));
    warning_->setAccessibleName(QStringLiteral("姓名提醒"));
    warning_->setGeometry(626, 238, 136, 118);
    warning_->setWordWrap(true);
    warning_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    warning_->setStyleSheet(QStringLiteral("color:#c0392b;"));
    warning_->hide();

    connect(scoreButton_, &QPushButton::clicked, this, &ScoringPage::scoreName);
}

bool ScoringPage::requireName(const char* messageKey) {
    if (!surname_->text().isEmpty() && !given_->text().isEmpty()) return true;
    const QString title = messageTitle_.isEmpty() ? window()->windowTitle() : messageTitle_;
    const QString text = fromGbk(message(messageKey));
    if (inform_)
        inform_(this, title, text);
    else
        QMessageBox::information(this, title, text);
    return false;
}

void ScoringPage::scoreName() {
    if (!requireName("scoring.emptyName")) return;
    const std::string surname = toGbk(surname_->text()), given = toGbk(given_->text());
    showCharacterTable(table_, FillCharacterTable(surname, given));
    writeRichText(report_,
                  WriteNameReport(surname, given, selectedNumber(month_), selectedNumber(day_)));
    report_->moveCursor(QTextCursor::Start);
    showStarSignPicture();
    QStringList warnings;
    for (const std::string& w : names::nameWarnings(surname, given)) warnings << fromGbk(w);
    warning_->setText(warnings.join(QLatin1Char('\n')));
    warning_->setVisible(!warnings.isEmpty());
}

void ScoringPage::showInterpretation(Topic topic) {
    if (!requireName("scoring.emptyNameInterpret")) return;
    writeRichText(report_,
                  InterpretationLines(topic, selectedNumber(month_), selectedNumber(day_)));
    report_->moveCursor(QTextCursor::Start);
    showStarSignPicture();
}

void ScoringPage::showStarSignPicture() {
    const std::string_view bytes = StarSignPicture(selectedNumber(month_), selectedNumber(day_));
    QPixmap pixmap;
    if (bytes.empty() || !pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                              static_cast<uint>(bytes.size()))) {
        picture_->clear();
        return;
    }
    // Fit inside the box, keeping the picture's proportions.
    picture_->setPixmap(
        pixmap.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace langhe::ui
