// "汉字五行": the element of a typed character.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace langhe::ui {

class ElementWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ElementWindow(QWidget* parent = nullptr);
    QLineEdit* input() const { return input_; }
    QLabel* result() const { return result_; }

  private:
    QLineEdit* input_;
    QLabel* result_;
};

}  // namespace langhe::ui
