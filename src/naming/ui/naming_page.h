// Page 1 "宝宝取名": the naming inputs and filters, "生成姓名" with its
// worker and progress bar, the six-column result grid and the name card, and
// the buttons into the other naming windows.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "calendar/ui/birthday_lists.h"
#include "naming/candidates.h"
#include "naming/params.h"
#include "naming/ui/name_grid.h"
#include "shell/pages.h"

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace langhe::ui {

class MainWindow;
class NameCard;
class NamingFilters;

class NamingPage : public PagePanel {
    Q_OBJECT
  public:
    explicit NamingPage(MainWindow& window, QWidget* parent = nullptr);

    QLineEdit* surnameBox() const { return surname_; }
    QRadioButton* boyButton() const { return boy_; }
    QRadioButton* girlButton() const { return girl_; }
    QRadioButton* twoCharButton() const { return twoChar_; }
    QRadioButton* threeCharButton() const { return threeChar_; }
    QComboBox* kindList() const { return kind_; }
    QComboBox* yearList() const { return year_; }
    QComboBox* monthList() const { return month_; }
    QComboBox* dayList() const { return day_; }
    QComboBox* hourList() const { return hour_; }
    NamingFilters& filters() const { return *filters_; }
    QComboBox* modeList() const { return mode_; }
    QPushButton* generateButton() const { return generate_; }
    QProgressBar* progressBar() const { return progress_; }
    QTableWidget* grid() const { return grid_; }
    NameCard* card() const { return card_; }
    QPushButton* recommendButton() const { return recommend_; }
    QPushButton* fateButton() const { return fate_; }
    QPushButton* favouritesButton() const { return favourites_; }
    QPushButton* chartButton() const { return chart_; }
    QPushButton* previewButton() const { return preview_; }
    QPushButton* printButton() const { return print_; }

    // The naming page's inputs as a BirthInput (GBK surname).
    naming::BirthInput readBirthInput() const;
    // Shows loaded basic information (birthday positions only with a year).
    void showBasicInfo(const naming::BirthInput& info);
    void fillBirthdayLists();

    // The latest run's kept given names (GBK) and its surname.
    const std::vector<std::string>& lastGeneratedNames() const { return lastNames_; }
    const std::string& lastGenerationSurname() const { return lastSurname_; }
    // The birth texts of the birthday lists (year, month, day, hour).
    std::array<std::string, 4> birthTexts() const;

  public slots:
    void startGeneration();
    void hideCard();

  signals:
    void generationFinished();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildInputs();
    BirthdayLists birthday() const { return {year_, month_, day_, hour_}; }
    void lengthChosen(bool twoChar);
    bool askForThreeChars();
    void showGrid(const std::vector<std::string>& names, const std::string& surname);
    // The card of a grid cell; from the keyboard it opens beside the cell
    // and takes the focus.
    void openCard(int row, int column, bool fromKeyboard);
    void openRecommendation();
    void openFavourites();
    std::vector<naming::ReportRow> printedRows() const;

    MainWindow& window_;
    QLineEdit* surname_;
    QRadioButton* boy_;
    QRadioButton* girl_;
    QRadioButton* twoChar_;
    QRadioButton* threeChar_;
    QComboBox* kind_;
    QComboBox* year_;
    QComboBox* month_;
    QComboBox* day_;
    QComboBox* hour_;
    NamingFilters* filters_;
    QComboBox* mode_;
    QPushButton* generate_;
    QProgressBar* progress_;
    NameGrid* grid_;
    NameCard* card_;
    QPushButton* recommend_;
    QPushButton* fate_;
    QPushButton* favourites_;
    QPushButton* chart_;
    QPushButton* preview_;
    QPushButton* print_;
    QPoint lastClick_;
    std::vector<std::string> lastNames_;
    std::string lastSurname_;
    QString gridSurname_;  // the surname of the names in the grid
};

}  // namespace langhe::ui
