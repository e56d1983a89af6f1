#include "naming/ui/name_card.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPushButton>

#include "naming/generator.h"
#include "naming/name_source.h"
#include "naming/ui/favourites_ui.h"
#include "online/name_database.h"
#include "shell/text_boundary.h"

namespace langhe::ui {
namespace {

QLabel* line(QWidget* parent, int y) {
    auto* l = new QLabel(parent);
    l->setGeometry(14, y, 200, 22);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Selecting text must not take the focus from the grid (that hides the
    // card and hands the focus on to the next box).
    l->setFocusPolicy(Qt::NoFocus);
    return l;
}

}  // namespace

NameCard::NameCard(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("外形框_姓名简介"));
    setAccessibleName(QStringLiteral("姓名简介"));
    setFrameShape(QFrame::StyledPanel);
    setAttribute(Qt::WA_StyledBackground, true);
    // The card floats over other controls: a click on its blank area must not
    // fall through to the toolbar or the page beneath.
    setAttribute(Qt::WA_NoMousePropagation, true);
    setStyleSheet(
        QStringLiteral("QFrame#外形框_姓名简介{background:#fffdf6; border:1px solid #d9b36c; "
                       "border-radius:6px;}"));
    resize(228, 196);

    name_ = new QLabel(this);
    name_->setGeometry(14, 10, 150, 30);
    name_->setStyleSheet(QStringLiteral("font-size:16pt; font-weight:bold; color:#8a4b08;"));
    auto* caption = new QLabel(QStringLiteral("评分："), this);
    caption->setGeometry(14, 44, 44, 24);
    score_ = new QLabel(QStringLiteral("00"), this);
    score_->setGeometry(58, 42, 120, 28);
    score_->setStyleSheet(QStringLiteral("color:#d22; font-size:14pt; font-weight:bold;"));
    traditional_ = line(this, 72);
    traditional_->setText(QStringLiteral("繁体："));
    pinyin_ = line(this, 96);
    pinyin_->setText(QStringLiteral("拼音："));
    elements_ = line(this, 120);
    elements_->setText(QStringLiteral("五行："));
    source_ = line(this, 144);
    source_->setObjectName(QStringLiteral("标签_姓名出处"));
    source_->setWordWrap(true);
    source_->hide();

    like_ = new QPushButton(QStringLiteral("喜欢"), this);
    like_->setGeometry(14, 152, 90, 30);
    copy_ = new QPushButton(QStringLiteral("复制"), this);
    copy_->setGeometry(120, 152, 90, 30);
    // The grid keeps the focus while the card is used: losing it hides the card.
    for (QPushButton* b : {like_, copy_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
    }
    close_ = new QLabel(QStringLiteral("X"), this);
    close_->setAccessibleName(QStringLiteral("关闭"));
    close_->setAccessibleDescription(QStringLiteral("关闭姓名简介"));
    close_->setGeometry(200, 6, 20, 20);
    close_->setAlignment(Qt::AlignCenter);
    close_->setCursor(Qt::PointingHandCursor);
    close_->setStyleSheet(QStringLiteral("color:#8a4b08; font-weight:bold;"));
    close_->installEventFilter(this);

    warning_ = line(this, 0);
    warning_->setObjectName(QStringLiteral("标签_姓名提醒"));
    warning_->setWordWrap(true);
    warning_->setStyleSheet(QStringLiteral("color:#c0392b;"));
    warning_->hide();

    connect(like_, &QPushButton::clicked, this, &NameCard::like);
    connect(copy_, &QPushButton::clicked, this, &NameCard::copy);
    hide();
}

bool NameCard::showFor(const QString& cellText) {
    naming::NameCard card;
    if (!naming::nameCardFor(toGbk(cellText), card)) {
        hide();
        return false;
    }
    cardName_ = fromGbk(card.fullName);
    copy_->setText(QStringLiteral("复制"));
    copy_->setEnabled(true);
    const bool liked = isLiked(cardName_);
    like_->setText(liked ? QStringLiteral("已关注") : QStringLiteral("喜欢"));
    like_->setEnabled(!liked);
    for (QPushButton* b : {like_, copy_}) b->setAccessibleName(b->text());
    name_->setText(cardName_);
    score_->setText(fromGbk(card.scoreText));
    pinyin_->setText(QStringLiteral("拼音：") + fromGbk(card.pinyin));
    traditional_->setText(QStringLiteral("繁体：") + fromGbk(card.traditional));
    elements_->setText(QStringLiteral("五行：") + fromGbk(card.elements));
    const std::string given(naming::splitFullName(card.fullName).second);
    setToolTip(fromGbk(meaningOf(given)));
    // The source, when the name has one, pushes the buttons down.
    const std::string source = naming::sourceCaption(naming::sourceOf(given));
    int buttonsTop = 152;
    source_->setVisible(!source.empty());
    if (!source.empty()) {
        source_->setText(QStringLiteral("出处：") + fromGbk(source));
        const int w = width() - 28;
        source_->setGeometry(14, 144, w, source_->heightForWidth(w));
        buttonsTop = source_->geometry().bottom() + 9;
    }
    like_->move(like_->x(), buttonsTop);
    copy_->move(copy_->x(), buttonsTop);
    resize(width(), buttonsTop + 44);
    QStringList warnings;
    for (const std::string& w : card.warnings) warnings << fromGbk(w);
    warning_->setText(warnings.join(QLatin1Char('\n')));
    warning_->setVisible(!warnings.isEmpty());
    const int below = like_->geometry().bottom() + 1;
    if (warnings.isEmpty()) {
        resize(width(), below + 14);
    } else {
        const int w = width() - 28;
        warning_->setGeometry(14, below + 8, w, warning_->heightForWidth(w));
        resize(width(), warning_->geometry().bottom() + 11);
    }
    show();
    raise();
    return true;
}

void NameCard::like() {
    likeName(cardName_);
    like_->setText(QStringLiteral("已关注"));
    like_->setAccessibleName(like_->text());
    like_->setEnabled(false);
}

void NameCard::copy() {
    copy_->setText(QStringLiteral("已复制"));
    copy_->setAccessibleName(copy_->text());
    copy_->setEnabled(false);
    QApplication::clipboard()->setText(cardName_);
}

bool NameCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == close_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        hide();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace langhe::ui
