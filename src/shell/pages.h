// The eight pages of the main window. Pages owned by later features start as
// placeholders with their frame and title; MainWindow::setPage installs the
// real page in their place.
#pragma once

#include <QLabel>
#include <QWidget>

class QGroupBox;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QTimer;
class QLineEdit;

namespace langhe::ui {

// A plain widget painted as a page panel of the control skin.
class PagePanel : public QWidget {
    Q_OBJECT
  public:
    explicit PagePanel(QWidget* parent = nullptr);
};

// A label that reports a left click (the "视频教学" label, the refresh picture).
class ClickableLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Page 0.
class HomePage : public PagePanel {
    Q_OBJECT
  public:
    enum class Status { Connecting, Success, Failure };
    enum Mode { NormalMode = 0, HighScoreMode = 1, PoemMode = 2, FateMode = 3 };

    explicit HomePage(QWidget* parent = nullptr);

    // The basic-information panel goes into the group "① 基本信息设置"; its
    // surname box must carry the object name "surnameBox".
    void setBasicInfoPanel(QWidget* panel);
    QLineEdit* surnameBox() const;
    QGroupBox* basicInfoGroup() const { return basicGroup_; }
    QPushButton* modeButton(int mode) const { return modeButtons_[mode]; }

    QLabel* hostNameLabel() const { return hostName_; }
    QPushButton* videoButton() const { return videoButton_; }
    ClickableLabel* videoLabel() const { return videoLabel_; }

    // News panel: page 0 loading, page 1 the browser (installed into
    // newsBrowserArea() by the online-content feature), page 2 failure.
    QStackedWidget* newsPanel() const { return news_; }
    QWidget* newsBrowserArea() const { return newsBrowserArea_; }
    QPushButton* retryButton() const { return retry_; }
    QTimer* newsTimer() const { return newsTimer_; }

    void setStatus(Status status);
    Status status() const { return status_; }
    QLabel* statusText() const { return statusText_; }
    QLabel* versionLabel() const { return version_; }
    ClickableLabel* refreshPicture() const { return refresh_; }

  signals:
    void modeClicked(int mode);
    void videoRequested();

  private:
    void advanceSpinner();

    QGroupBox* basicGroup_;
    QLabel* basicHint_;
    QPushButton* modeButtons_[4];
    QLabel* hostName_;
    QPushButton* videoButton_;
    ClickableLabel* videoLabel_;
    QStackedWidget* news_;
    QWidget* newsBrowserArea_;
    QPushButton* retry_;
    QTimer* newsTimer_;
    QLabel* statusPicture_;
    QLabel* statusText_;
    QLabel* version_;
    ClickableLabel* refresh_;
    QTimer* spinner_;
    int spinnerFrame_ = 0;
    Status status_ = Status::Connecting;
};

// A page whose feature is not installed yet: its frame, title and a note.
class PlaceholderPage : public PagePanel {
    Q_OBJECT
  public:
    PlaceholderPage(const QString& groupTitle, QWidget* parent = nullptr);
    QGroupBox* group() const { return group_; }

  private:
    QGroupBox* group_;
};

// Page 1 until the naming feature installs its own: keeps "生成姓名" (which
// start-up enables last) and "生辰八字查询".
class NamingPlaceholderPage : public PlaceholderPage {
    Q_OBJECT
  public:
    explicit NamingPlaceholderPage(QWidget* parent = nullptr);
    QPushButton* generateButton() const { return generate_; }
    QPushButton* chartButton() const { return chart_; }

  private:
    QPushButton* generate_;
    QPushButton* chart_;
};

// Shared layout of the two knowledge pages: a chooser on the left, the
// browser area on the right with its hint label over it until a page is ready.
class KnowledgePage : public PagePanel {
    Q_OBJECT
  public:
    QWidget* browserArea() const { return browserArea_; }
    QLabel* hintLabel() const { return hint_; }
    // Called when the browser has a page ready.
    void hideHint();

  protected:
    KnowledgePage(QWidget* chooser, const QString& hint, QWidget* parent);

  private:
    QWidget* browserArea_;
    QLabel* hint_;
};

// Page 3: the article list.
class NamingKnowledgePage : public KnowledgePage {
    Q_OBJECT
  public:
    explicit NamingKnowledgePage(QWidget* parent = nullptr);
    QListWidget* articleList() const { return list_; }
  signals:
    // 0-based row of the chosen article.
    void articleChosen(int row);

  private:
    NamingKnowledgePage(QListWidget* list, QWidget* parent);
    QListWidget* list_;
};

// Page 4: the knowledge tree.
class ParentingKnowledgePage : public KnowledgePage {
    Q_OBJECT
  public:
    explicit ParentingKnowledgePage(QWidget* parent = nullptr);
    QTreeWidget* tree() const { return tree_; }
    // The 365 daily items under the first header, which is then collapsed.
    void addDailyItems();
    // Index of an item counting every item in tree order from 0.
    int flatIndex(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* itemAt(int flatIndex) const;
  signals:
    void itemChosen(int flatIndex);

  private:
    ParentingKnowledgePage(QTreeWidget* tree, QWidget* parent);
    QTreeWidget* tree_;
};

// Page 6: four large buttons that open the tool windows.
class ToolsPage : public PagePanel {
    Q_OBJECT
  public:
    explicit ToolsPage(QWidget* parent = nullptr);
    QPushButton* button(int k) const { return buttons_[k]; }
    // Window opened by button k ("周公解梦", "汉字五行", "生辰八字", "81数理表").
    static QString windowOf(int k);
  signals:
    void windowRequested(const QString& name);

  private:
    QPushButton* buttons_[4];
};

}  // namespace langhe::ui
