#pragma once

#include <QWidget>

namespace langhe::ui {

class MainWindow : public QWidget {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace langhe::ui
