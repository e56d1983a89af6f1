#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>

#include "shell/main_window.h"

// Keyboard and mouse handling of the main window.
namespace langhe::ui {

void MainWindow::installShortcuts() {
    // Keyboard: Ctrl+1 ... Ctrl+9, Ctrl+0 click the ten toolbar items; Ctrl+Q
    // asks the exit question. Enter is handled in keyPressEvent.
    for (int item = 1; item <= 10; ++item) {
        const auto key = Qt::Key(item == 10 ? Qt::Key_0 : Qt::Key_0 + item);
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | key), this);
        connect(shortcut, &QShortcut::activated, this,
                [this, item] { frame_->clickToolbarItem(item); });
    }
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(quit, &QShortcut::activated, this, [this] { confirmExit(); });
}

QPushButton* MainWindow::defaultButton() const {
    QWidget* page = pages_->currentWidget();
    if (!page) return nullptr;
    for (QPushButton* button : page->findChildren<QPushButton*>())
        if (button->isDefault() && button->isVisibleTo(page)) return button;
    return nullptr;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Enter that no control took (an edit box passes it on) presses the page's
    // default button, as in a dialog.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & ~Qt::KeypadModifier)) {
        if (QPushButton* button = defaultButton(); button && button->isEnabled()) {
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && hideNameCard_) {
        hideNameCard_();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace langhe::ui
