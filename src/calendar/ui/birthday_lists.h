// The birthday drop-down lists shared by the home, naming and scoring pages
// and the birth-chart window.
#pragma once

class QComboBox;

namespace langhe::ui {

// Years 1960-2030; shows `selectYear` when it is in the list (the current year
// on the main window's pages), otherwise the first item.
void fillYearList(QComboBox* box, int selectYear);
void fillMonthList(QComboBox* box);  // 1-12, first selected
void fillDayList(QComboBox* box);    // 1-31, first selected
void fillHourList(QComboBox* box);   // 0-23, first selected

// The year, month, day and hour lists of one page.
struct BirthdayLists {
    QComboBox* year;
    QComboBox* month;
    QComboBox* day;
    QComboBox* hour;
};
// Fills all four as the main window's pages show them (the current year).
void fillBirthdayLists(const BirthdayLists& lists);

// The integer of the selected item's text; 0 with no selection.
int selectedNumber(const QComboBox* box);

}  // namespace langhe::ui
