// The window "姓氏起源" (the page about a surname on the content site, with a
// toolbar to the index of all surnames, a search and close) and its search
// window "查找姓氏".
#pragma once

#include <QDialog>
#include <string>

#include "shell/main_window.h"

class QAction;
class QLineEdit;
class QPushButton;
class QToolBar;

namespace langhe::ui {

class Browser;

// The title of the boxes that no window caption names.
QString defaultBoxTitle();

// Not modal: it stays open beside the main window.
class SurnameOriginWindow : public QDialog {
    Q_OBJECT
  public:
    // address: surnameOriginAddress (GBK); base: contentBaseAddress (GBK).
    SurnameOriginWindow(const std::string& address, std::string base,
                        const MainWindow::Services& services, QWidget* parent = nullptr);

    QToolBar* toolbar() const { return toolbar_; }
    QAction* allSurnamesAction() const { return all_; }
    QAction* findSurnameAction() const { return find_; }
    QAction* closeAction() const { return close_; }
    Browser* browser() const { return browser_; }

    // Shows a GBK address in the browser.
    void showAddress(const std::string& address);
    // The modal window "查找姓氏".
    void findSurname();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::string base_;
    const MainWindow::Services& services_;
    QToolBar* toolbar_;
    QAction* all_;
    QAction* find_;
    QAction* close_;
    Browser* browser_;
};

class FindSurnameWindow : public QDialog {
    Q_OBJECT
  public:
    FindSurnameWindow(SurnameOriginWindow& origin, std::string base,
                      const MainWindow::Services& services);
    QLineEdit* surnameBox() const { return box_; }
    QPushButton* findButton() const { return find_; }
    QPushButton* cancelButton() const { return cancel_; }

  private:
    void findClicked();

    SurnameOriginWindow& origin_;
    std::string base_;
    const MainWindow::Services& services_;
    QLineEdit* box_;
    QPushButton* find_;
    QPushButton* cancel_;
};

}  // namespace langhe::ui
