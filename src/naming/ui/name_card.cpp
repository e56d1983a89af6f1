#include "naming/ui/name_card.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include "naming/generator.h"
#include "naming/name_source.h"
#include "naming/ui/favourites_ui.h"
#include "online/name_database.h"
#include "shell/text_boundary.h"

namespace langhe::ui {
namespace {

// A line of the card: selectable with the mouse without taking the focus from
// the grid (losing it hides the card), reached by Tab and selectable with the
// keyboard; right clicks go to the card's own menu.
QLabel* line(QWidget* parent, int y) {
    auto* l = new QLabel(parent);
    l->setGeometry(14, y, 200, 22);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    l->setFocusPolicy(Qt::TabFocus);
    l->setContextMenuPolicy(Qt::NoContextMenu);
    return l;
}

void toClipboard(const QString& text) {
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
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
                       "border-radius:6px;} QLabel:focus{background:#f6e7c4;}"));
    resize(228, 196);

    name_ = line(this, 10);
    name_->setGeometry(14, 10, 180, 30);
    name_->setStyleSheet(QStringLiteral("font-size:16pt; font-weight:bold; color:#8a4b08;"));
    scoreCaption_ = new QLabel(QStringLiteral("评分："), this);
    scoreCaption_->setGeometry(14, 44, 44, 24);
    score_ = line(this, 42);
    score_->setGeometry(58, 42, 120, 28);
    score_->setText(QStringLiteral("00"));
    score_->setStyleSheet(QStringLiteral("color:#d22; font-size:14pt; font-weight:bold;"));
    scoreCaption_->setBuddy(score_);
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
    close_ = new QToolButton(this);
    close_->setText(QStringLiteral("X"));
    close_->setAccessibleName(QStringLiteral("关闭"));
    close_->setAccessibleDescription(QStringLiteral("关闭姓名简介"));
    close_->setToolTip(QStringLiteral("关闭姓名简介 (Esc)"));
    close_->setGeometry(198, 5, 24, 22);
    close_->setAutoRaise(true);
    close_->setStyleSheet(
        QStringLiteral("QToolButton{color:#8a4b08; font-weight:bold; border:none; background:"
                       "transparent;} QToolButton:hover,QToolButton:focus{background:#f3e2bd;"
                       " border-radius:3px;}"));
    // A mouse click leaves the focus in the grid; Tab reaches them.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{like_, copy_, close_}) {
        b->setFocusPolicy(Qt::TabFocus);
        b->setCursor(Qt::PointingHandCursor);
    }

    warning_ = line(this, 0);
    warning_->setObjectName(QStringLiteral("标签_姓名提醒"));
    warning_->setWordWrap(true);
    warning_->setStyleSheet(QStringLiteral("color:#c0392b;"));
    warning_->hide();
    for (QLabel* l : lines()) l->installEventFilter(this);

    connect(like_, &QPushButton::clicked, this, &NameCard::like);
    connect(copy_, &QPushButton::clicked, this, &NameCard::copy);
    connect(close_, &QToolButton::clicked, this, &NameCard::dismiss);
    hide();
}

bool NameCard::showFor(const QString& cellText, const QString& surname) {
    naming::NameCard card;
    if (!naming::nameCardFor(toGbk(cellText), card, toGbk(surname))) {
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
    score_->setAccessibleName(scoreCaption_->text() + score_->text());
    pinyin_->setText(QStringLiteral("拼音：") + fromGbk(card.pinyin));
    traditional_->setText(QStringLiteral("繁体：") + fromGbk(card.traditional));
    elements_->setText(QStringLiteral("五行：") + fromGbk(card.elements));
    setToolTip(fromGbk(meaningOf(card.given)));
    // The source, when the name has one, pushes the buttons down.
    const std::string source = naming::sourceCaption(naming::sourceOf(card.given));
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
    // A screen reader landing on the name hears the whole card.
    name_->setAccessibleDescription(
        allText().section(QLatin1Char('\n'), 1).replace(QLatin1Char('\n'), QStringLiteral("，")));
    show();
    raise();
    return true;
}

void NameCard::enter() {
    if (isVisible()) name_->setFocus(Qt::OtherFocusReason);
}

bool NameCard::hasFocusInside() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void NameCard::dismiss() {
    if (hasFocusInside() && home_) home_->setFocus(Qt::OtherFocusReason);
    hide();
}

QList<QLabel*> NameCard::lines() const {
    return {name_, score_, traditional_, pinyin_, elements_, source_, warning_};
}

QString NameCard::selectedText() const {
    for (QLabel* l : lines())
        if (l->isVisible() && l->hasSelectedText()) return l->selectedText();
    return {};
}

QString NameCard::allText() const {
    QStringList out{name_->text(), scoreCaption_->text() + score_->text()};
    for (QLabel* l : {traditional_, pinyin_, elements_, source_, warning_})
        if (!l->isHidden() && !l->text().isEmpty()) out << l->text();
    return out.join(QLatin1Char('\n'));
}

QMenu* NameCard::createContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    const QString selected = selectedText();
    QAction* copySelected = menu->addAction(QStringLiteral("复制选中的文字"), menu,
                                            [selected] { toClipboard(selected); });
    copySelected->setShortcut(QKeySequence::Copy);
    copySelected->setEnabled(!selected.isEmpty());
    menu->addAction(QStringLiteral("复制姓名"), menu, [name = cardName_] { toClipboard(name); });
    menu->addAction(QStringLiteral("复制全部内容"), menu, [all = allText()] { toClipboard(all); });
    return menu;
}

void NameCard::popUpMenu(const QPoint& globalPos) {
    QMenu* menu = createContextMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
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
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label) return QFrame::eventFilter(watched, event);
    // One selection in the card at a time, as in one text.
    const bool starts = (event->type() == QEvent::MouseButtonPress &&
                         static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) ||
                        event->type() == QEvent::FocusIn;
    if (starts)
        for (QLabel* other : lines())
            if (other != label && other->hasSelectedText()) other->setSelection(0, 0);
    // Ctrl+C on a line with nothing selected copies what the card would.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) && !label->hasSelectedText()) {
        const QString selected = selectedText();
        toClipboard(selected.isEmpty() ? cardName_ : selected);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void NameCard::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        dismiss();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        const QString selected = selectedText();
        toClipboard(selected.isEmpty() ? cardName_ : selected);
        return;
    }
    if (event->key() == Qt::Key_Menu ||
        (event->key() == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
        QWidget* focus = QApplication::focusWidget();
        QWidget* at = focus && isAncestorOf(focus) ? focus : this;
        popUpMenu(at->mapToGlobal(QPoint(at->width() / 2, at->height() / 2)));
        return;
    }
    QFrame::keyPressEvent(event);
}

void NameCard::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    // The Menu key also arrives as a key press, which opens the menu.
    if (event->reason() == QContextMenuEvent::Keyboard) return;
    popUpMenu(event->globalPos());
}

QList<QWidget*> NameCard::focusOrder() const {
    return {name_,   score_, traditional_, pinyin_,  elements_,
            source_, like_,  copy_,        warning_, close_};
}

bool NameCard::focusNextPrevChild(bool next) {
    // Tab walks the card's lines and buttons; past either end it goes back to
    // the grid, where the next Tab leaves for the page's next control. The
    // widget that has the focus may have just been disabled ("喜欢").
    const QList<QWidget*> order = focusOrder();
    const int at = int(order.indexOf(QApplication::focusWidget()));
    const int step = next ? 1 : -1;
    for (int to = at < 0 ? 0 : at + step; to >= 0 && to < order.size(); to += step)
        if (!order[to]->isHidden() && order[to]->isEnabled()) {
            order[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    if (home_) {
        home_->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QFrame::focusNextPrevChild(next);
}

}  // namespace langhe::ui
