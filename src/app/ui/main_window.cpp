#include "app/ui/main_window.h"

#include <QLabel>
#include <QVBoxLayout>

namespace langhe::ui {

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("朗禾取名"));
    resize(900, 600);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("朗禾取名"), this), 0, Qt::AlignCenter);
}

}  // namespace langhe::ui
