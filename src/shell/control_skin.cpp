#include "shell/control_skin.h"

namespace langhe::ui {

QString controlSkinData() {
    return QStringLiteral(R"(
QWidget#shellPanel {
    background: rgba(255, 255, 255, 236);
    border: 1px solid rgba(255, 255, 255, 160);
    border-radius: 6px;
}
QGroupBox {
    border: 1px solid #b7d0d9;
    border-radius: 5px;
    margin-top: 12px;
    padding-top: 6px;
    background: rgba(248, 252, 253, 200);
}
QGroupBox::title {
    subcontrol-origin: margin;
    subcontrol-position: top left;
    left: 10px;
    padding: 0 4px;
    color: #1b6a80;
    font-weight: bold;
}
QPushButton {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #e2eef2);
    border: 1px solid #94b9c6;
    border-radius: 4px;
    padding: 3px 12px;
    color: #173c48;
    min-height: 18px;
}
QPushButton:hover {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f2fbfe, stop:1 #cde8f1);
    border-color: #4d9ab4;
}
QPushButton:pressed { background: #c3dfe8; }
QPushButton:disabled { color: #9aa7ab; border-color: #c5d3d8; background: #eef2f3; }
QPushButton:focus { border-color: #2f8fb0; }
QPushButton[bigButton="true"] {
    font-size: 11pt;
    font-weight: bold;
    padding: 8px 14px;
    border-radius: 8px;
}
QLineEdit, QComboBox, QSpinBox, QDateEdit, QPlainTextEdit {
    background: #ffffff;
    border: 1px solid #a6c3cd;
    border-radius: 3px;
    padding: 2px 4px;
    selection-background-color: #7cc2da;
}
QLineEdit:focus, QComboBox:focus, QSpinBox:focus { border-color: #2f8fb0; }
QListWidget, QTreeWidget, QTableWidget, QTextEdit, QTextBrowser, QListView, QTreeView {
    background: #ffffff;
    border: 1px solid #b7d0d9;
    border-radius: 3px;
    selection-background-color: #cbe8f2;
    selection-color: #0f2f3a;
    alternate-background-color: #f4f9fb;
}
QListWidget::item, QListView::item { padding: 3px 4px; }
QTreeWidget::item, QTreeView::item { padding: 2px 2px; }
QHeaderView::section {
    background: #e7f1f5;
    border: none;
    border-right: 1px solid #c8dbe1;
    border-bottom: 1px solid #c8dbe1;
    padding: 3px 6px;
    color: #1b4a58;
}
QProgressBar {
    border: 1px solid #a6c3cd;
    border-radius: 3px;
    background: #f2f7f9;
    text-align: center;
    height: 14px;
}
QProgressBar::chunk { background: #4aa6c4; border-radius: 2px; }
QSlider::groove:horizontal {
    height: 6px;
    background: #d3e4ea;
    border-radius: 3px;
}
QSlider::sub-page:horizontal { background: #4aa6c4; border-radius: 3px; }
QSlider::handle:horizontal {
    width: 14px;
    margin: -5px 0;
    border-radius: 7px;
    background: #ffffff;
    border: 1px solid #5d9fb5;
}
QTabWidget::pane { border: 1px solid #b7d0d9; border-radius: 4px; top: -1px; }
QTabBar::tab {
    background: #e7f1f5;
    border: 1px solid #b7d0d9;
    padding: 4px 12px;
    border-top-left-radius: 4px;
    border-top-right-radius: 4px;
}
QTabBar::tab:selected { background: #ffffff; border-bottom-color: #ffffff; }
QCheckBox, QRadioButton { spacing: 5px; color: #173c48; }
QLabel[hint="true"] { color: #6f868e; }
QMenu { background: #ffffff; border: 1px solid #94b9c6; padding: 4px 0; }
QMenu::item { padding: 5px 26px; }
QMenu::item:selected { background: #d6edf5; color: #0f2f3a; }
QMenu::separator { height: 1px; background: #d3e4ea; margin: 4px 8px; }
QToolTip { background: #fffef2; color: #333; border: 1px solid #c9b96a; }
)");
}

}  // namespace langhe::ui
