// The 4 x 6 character table of a name (captions, one row per character and
// the score), shown by the scoring page and the naming windows.
#pragma once

class QTableWidget;
class QWidget;

namespace langhe {
struct CharacterTable;
}

namespace langhe::ui {

// An empty table with its captions, sized by its parent's layout or geometry.
QTableWidget* makeCharacterTable(QWidget* parent);

// Rows 1-3 of the table receive the cells of t.
void showCharacterTable(QTableWidget* table, const CharacterTable& t);

}  // namespace langhe::ui
