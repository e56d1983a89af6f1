#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>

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
    // Enter that no control took: a focused push button is pressed (outside a
    // dialog Qt leaves that to us); from a text box or drop-down list of the
    // page shown, the page's default button is pressed, as in a dialog. From
    // anywhere else (the result grid, a check box) Enter does nothing, so it
    // never throws away a list the user is looking at.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & ~Qt::KeypadModifier)) {
        QWidget* focus = QApplication::focusWidget();
        if (qobject_cast<QPushButton*>(focus) || qobject_cast<QToolButton*>(focus)) {
            auto* button = static_cast<QAbstractButton*>(focus);
            if (button->isEnabled()) button->click();
            return;
        }
        const bool input = qobject_cast<QLineEdit*>(focus) || qobject_cast<QComboBox*>(focus) ||
                           qobject_cast<QAbstractSpinBox*>(focus);
        if (input && pages_->currentWidget() && pages_->currentWidget()->isAncestorOf(focus)) {
            if (QPushButton* button = defaultButton(); button && button->isEnabled())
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
