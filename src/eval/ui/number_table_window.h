// "81数理表": the 81 numbers with their fortunes and meanings.
#pragma once

#include <QDialog>

class QTableWidget;
class QPlainTextEdit;

namespace langhe::ui {

class NumberTableWindow : public QDialog {
    Q_OBJECT
  public:
    explicit NumberTableWindow(QWidget* parent = nullptr);
    QTableWidget* list() const { return list_; }
    QPlainTextEdit* details() const { return details_; }

  private:
    void showSelected();
    QTableWidget* list_;
    QPlainTextEdit* details_;
};

}  // namespace langhe::ui
