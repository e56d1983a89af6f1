// The small card a click on a generated name opens: score, traditional form,
// pinyin and elements, with "喜欢", "复制" and a close label.
#pragma once

#include <QFrame>
#include <QLabel>

class QPushButton;

namespace langhe::ui {

class NameCard : public QFrame {
    Q_OBJECT
  public:
    explicit NameCard(QWidget* parent);

    // Fills the card for a clicked cell text; false (and hidden) when the
    // text is empty or too long to be a name.
    bool showFor(const QString& cellText);
    // The full name shown.
    QString cardName() const { return cardName_; }

    QLabel* scoreLabel() const { return score_; }
    QLabel* traditionalLabel() const { return traditional_; }
    QLabel* pinyinLabel() const { return pinyin_; }
    QLabel* elementsLabel() const { return elements_; }
    // The name's poem source (出处) under 五行; hidden when it has none.
    QLabel* sourceLabel() const { return source_; }
    QPushButton* likeButton() const { return like_; }
    QPushButton* copyButton() const { return copy_; }
    QLabel* closeLabel() const { return close_; }
    // The warnings about the name (谐音提醒, 用字提醒) under the buttons;
    // hidden, and the card shorter, when there are none.
    QLabel* warningLabel() const { return warning_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void like();
    void copy();

    QString cardName_;
    QLabel* name_;
    QLabel* score_;
    QLabel* traditional_;
    QLabel* pinyin_;
    QLabel* elements_;
    QLabel* source_;
    QPushButton* like_;
    QPushButton* copy_;
    QLabel* close_;
    QLabel* warning_;
};

}  // namespace langhe::ui
