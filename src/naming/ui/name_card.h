// The small card a click on a generated name opens: score, traditional form,
// pinyin and elements, with "喜欢", "复制" and a close button "X". Its texts
// can be selected and copied (Ctrl+C, or its context menu).
#pragma once

#include <QFrame>
#include <QLabel>
#include <QList>
#include <QPointer>

class QMenu;
class QPushButton;
class QToolButton;

namespace langhe::ui {

class NameCard : public QFrame {
    Q_OBJECT
  public:
    explicit NameCard(QWidget* parent);

    // Fills the card for a clicked cell text, split after `surname` (the
    // run's); false (and hidden) when the text is empty or too long to be a
    // name.
    bool showFor(const QString& cellText, const QString& surname = {});
    // The full name shown.
    QString cardName() const { return cardName_; }

    // Where the focus goes when it leaves the card (Escape, "X", Tab past its
    // last control): the grid the card belongs to.
    void setHomeWidget(QWidget* home) { home_ = home; }
    // Puts the focus on the card's name (a card opened from the keyboard).
    void enter();
    // Hides the card, handing the focus back home when the card had it.
    void dismiss();
    bool hasFocusInside() const;

    // The text selected in one of the card's lines, or empty.
    QString selectedText() const;
    // Every line of the card as plain text, one per line.
    QString allText() const;
    // The card's context menu (its copy items), built for the current state.
    QMenu* createContextMenu(QWidget* parent);

    QLabel* nameLabel() const { return name_; }
    QLabel* scoreLabel() const { return score_; }
    QLabel* traditionalLabel() const { return traditional_; }
    QLabel* pinyinLabel() const { return pinyin_; }
    QLabel* elementsLabel() const { return elements_; }
    // The name's poem source (出处) under 五行; hidden when it has none.
    QLabel* sourceLabel() const { return source_; }
    QPushButton* likeButton() const { return like_; }
    QPushButton* copyButton() const { return copy_; }
    QToolButton* closeButton() const { return close_; }
    // The warnings about the name (谐音提醒, 用字提醒) under the buttons;
    // hidden, and the card shorter, when there are none.
    QLabel* warningLabel() const { return warning_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    void like();
    void copy();
    QList<QLabel*> lines() const;
    QList<QWidget*> focusOrder() const;
    void popUpMenu(const QPoint& globalPos);

    QString cardName_;
    QPointer<QWidget> home_;
    QLabel* name_;
    QLabel* scoreCaption_;
    QLabel* score_;
    QLabel* traditional_;
    QLabel* pinyin_;
    QLabel* elements_;
    QLabel* source_;
    QPushButton* like_;
    QPushButton* copy_;
    QToolButton* close_;
    QLabel* warning_;
};

}  // namespace langhe::ui
