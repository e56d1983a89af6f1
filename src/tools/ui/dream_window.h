// The window "周公解梦": a keyword typed or picked from the category tree is
// looked up on the dream-interpretation service of the remote configuration,
// and the answer page is shown in the embedded browser.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QTreeWidget>

#include "shell/main_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace langhe::ui {

class Browser;

// A tree that reports a current-item change only when the mouse made it.
class KeywordTree : public QTreeWidget {
    Q_OBJECT
  public:
    using QTreeWidget::QTreeWidget;
  signals:
    void itemPicked(QTreeWidgetItem* item);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class DreamWindow : public QDialog {
    Q_OBJECT
  public:
    // services: the message boxes (titled "周公解梦").
    explicit DreamWindow(MainWindow::Services services, QWidget* parent = nullptr);

    QLabel* topLabel() const { return top_; }
    QLineEdit* keywordBox() const { return keyword_; }
    QPushButton* searchButton() const { return search_; }
    KeywordTree* tree() const { return tree_; }
    Browser* browser() const { return browser_; }
    QLabel* promptLabel() const { return prompt_; }

    // Looks keyword up and shows the page or a message; starter is the control
    // that started the search, disabled meanwhile. The page is fetched on a
    // worker, so the program keeps answering; closing the window cancels it.
    void dreamSearch(const QString& keyword, QWidget* starter);
    // True while a search waits for the dream service.
    bool searching() const;

  signals:
    void searchFinished();

  protected:
    void done(int result) override;

  private:
    void searchClicked();
    void fillTree();
    void showOutcome(const std::string& address, const std::string& page);
    void endSearch();

    MainWindow::Services services_;
    QLabel* top_;
    QLineEdit* keyword_;
    QPushButton* search_;
    KeywordTree* tree_;
    Browser* browser_;
    QLabel* prompt_;
    Worker* fetch_;
    QPointer<QWidget> starter_;
};

}  // namespace langhe::ui
