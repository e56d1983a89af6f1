// "关注列表": the liked names, each with its character table and report,
// with "删除", "清空列表" and printing.
#pragma once

#include <QDialog>

#include "shell/main_window.h"

class QPushButton;
class QTableWidget;
class QTextEdit;
class QTreeWidget;

namespace langhe::ui {

class FavouritesWindow : public QDialog {
    Q_OBJECT
  public:
    explicit FavouritesWindow(MainWindow::Services services, QWidget* parent = nullptr);

    QTreeWidget* list() const { return list_; }
    QTableWidget* detailsTable() const { return table_; }
    QTextEdit* reportBox() const { return report_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* previewButton() const { return preview_; }
    QPushButton* printButton() const { return print_; }

  private:
    void refill();
    void rowSelected();
    void deleteSelected();
    void clearAll();

    MainWindow::Services services_;
    QTreeWidget* list_;
    QTableWidget* table_;
    QTextEdit* report_;
    QPushButton* delete_;
    QPushButton* clear_;
    QPushButton* preview_;
    QPushButton* print_;
};

}  // namespace langhe::ui
