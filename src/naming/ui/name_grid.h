// The naming page's result grid ("高级表格1"): six columns of names. Tab and
// Shift+Tab leave it (the arrows move between cells); Space, the Menu key or
// Shift+F10 on a cell, a right click, and the accessible "Press" or
// "ShowMenu" action of a cell ask for that name's card.
#pragma once

#include <QTableWidget>

namespace langhe::ui {

class NameGrid : public QTableWidget {
    Q_OBJECT
  public:
    explicit NameGrid(QWidget* parent = nullptr);

    // Makes the cell current and asks for its card.
    void requestCard(int row, int column, bool fromKeyboard);

  signals:
    // fromKeyboard: the card goes beside the cell and takes the focus;
    // otherwise it goes beside the pointer and the grid keeps the focus.
    void cardRequested(int row, int column, bool fromKeyboard);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace langhe::ui
