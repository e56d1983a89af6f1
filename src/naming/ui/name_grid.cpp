#include "naming/ui/name_grid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <map>

namespace langhe::ui {
namespace {

// Qt's own table cells offer only "Toggle" (select), which cannot open a name
// card, and their classes are not public: the grid gets its own accessible
// table, with the cells and the indexes the view reports (headers hidden, so
// child k is cell (k / columns, k % columns)).
class NameCellAccessible : public QAccessibleInterface,
                           public QAccessibleTableCellInterface,
                           public QAccessibleActionInterface {
  public:
    NameCellAccessible(NameGrid* grid, const QModelIndex& index) : grid_(grid), index_(index) {}

    bool isValid() const override { return grid_ && index_.isValid(); }
    bool isAt(int row, int column) const {
        return isValid() && index_.row() == row && index_.column() == column;
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return grid_ ? QAccessible::queryAccessibleInterface(grid_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!isValid() || t != QAccessible::Name) return {};
        return index_.data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = grid_->visualRect(index_);
        return QRect(grid_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = s.selectable = true;
        s.readOnly = true;
        s.focused = grid_->hasFocus() && grid_->currentIndex() == index_;
        s.selected = isSelected();
        if (!grid_->viewport()->rect().intersects(grid_->visualRect(index_)))
            s.invisible = s.offscreen = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override {
        return isValid() && grid_->selectionModel()->isSelected(index_);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return isValid() ? index_.column() : -1; }
    int rowIndex() const override { return isValid() ? index_.row() : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // A cell holding a name opens its card; an empty cell offers nothing.
    QStringList actionNames() const override {
        if (text(QAccessible::Name).trimmed().isEmpty()) return {};
        return {pressAction(), showMenuAction()};
    }
    void doAction(const QString& name) override {
        if (actionNames().contains(name)) grid_->requestCard(index_.row(), index_.column(), true);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        if (name == pressAction()) return {QStringLiteral("Space")};
        if (name == showMenuAction()) return {QStringLiteral("Menu")};
        return {};
    }

  protected:
    ~NameCellAccessible() override = default;

  private:
    QPointer<NameGrid> grid_;
    QPersistentModelIndex index_;
};

class NameGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit NameGridAccessible(NameGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

    NameGrid* grid() const { return static_cast<NameGrid*>(widget()); }

    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        if (index < 0 || columns == 0 || index >= childCount()) return nullptr;
        return cellAt(index / columns, index % columns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || child->parent() != this) return -1;
        auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        return cell ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = grid()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = grid()->indexAt(at);
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = grid()->currentIndex();
        if (!grid()->hasFocus() || !current.isValid()) return nullptr;
        return cellAt(current.row(), current.column());
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
        const std::pair<int, int> key{row, column};
        if (auto it = cells_.find(key); it != cells_.end()) {
            auto* cell =
                static_cast<NameCellAccessible*>(QAccessible::accessibleInterface(it->second));
            if (cell && cell->isAt(row, column)) return cell;
            // Rows came or went since (the events that say so reach only an
            // active bridge).
            QAccessible::deleteAccessibleInterface(it->second);
            cells_.erase(it);
        }
        auto* cell = new NameCellAccessible(grid(), grid()->model()->index(row, column));
        cells_[key] = QAccessible::registerAccessibleInterface(cell);
        return cell;
    }
    int selectedCellCount() const override {
        return int(grid()->selectionModel()->selectedIndexes().size());
    }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> out;
        for (const QModelIndex& i : grid()->selectionModel()->selectedIndexes())
            if (QAccessibleInterface* cell = cellAt(i.row(), i.column())) out << cell;
        return out;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return grid()->columnCount(); }
    int rowCount() const override { return grid()->rowCount(); }
    QList<int> selectedColumns() const override {
        QList<int> out;
        for (const QModelIndex& i : grid()->selectionModel()->selectedColumns()) out << i.column();
        return out;
    }
    QList<int> selectedRows() const override {
        QList<int> out;
        for (const QModelIndex& i : grid()->selectionModel()->selectedRows()) out << i.row();
        return out;
    }
    bool isColumnSelected(int column) const override {
        return grid()->selectionModel()->isColumnSelected(column, QModelIndex());
    }
    bool isRowSelected(int row) const override {
        return grid()->selectionModel()->isRowSelected(row, QModelIndex());
    }
    // One cell at a time is selected: whole rows and columns cannot be.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override { dropCells(); }

  protected:
    ~NameGridAccessible() override { dropCells(); }

  private:
    void dropCells() const {
        for (const auto& [key, id] : cells_) QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }

    mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
};

QAccessibleInterface* nameGridFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(NameGrid::staticMetaObject.className()))
        if (auto* grid = qobject_cast<NameGrid*>(object)) return new NameGridAccessible(grid);
    return nullptr;
}

}  // namespace

NameGrid::NameGrid(QWidget* parent) : QTableWidget(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&nameGridFactory);
        return true;
    }();
    (void)factoryInstalled;
    // Tab leaves the grid; the arrow keys move between the cells.
    setTabKeyNavigation(false);
}

void NameGrid::requestCard(int row, int column, bool fromKeyboard) {
    const QModelIndex index = model()->index(row, column);
    if (!index.isValid()) return;
    setCurrentIndex(index);
    emit cardRequested(row, column, fromKeyboard);
}

void NameGrid::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool space =
        (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) && mods == Qt::NoModifier;
    const bool menu =
        event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && mods == Qt::ShiftModifier);
    const QModelIndex current = currentIndex();
    if ((space || menu) && current.isValid()) {
        requestCard(current.row(), current.column(), true);
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void NameGrid::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    // The Menu key also arrives as a key press, which opens the card.
    if (event->reason() == QContextMenuEvent::Keyboard) return;
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid()) requestCard(index.row(), index.column(), false);
}

}  // namespace langhe::ui
