// "高分姓名推荐": the names of the latest generation run with pinyin,
// elements, grids and score, a score-band icon per row, the sort by score,
// printing, and for a chosen row its report or its birth chart.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "shell/main_window.h"

class QAction;
class QCheckBox;
class QFrame;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTextEdit;

namespace langhe::ui {

class ReportListView;
class Worker;

class RecommendationWindow : public QDialog {
    Q_OBJECT
  public:
    using BirthTexts = std::function<std::array<std::string, 4>()>;

    // surname and names (GBK) are those of the generation run; birthTexts
    // gives, at every fill, the Gregorian date the naming page's birthday
    // stands for (empty texts for none: "生辰八字" is then disabled).
    RecommendationWindow(MainWindow::Services services, std::string surname,
                         std::vector<std::string> names, BirthTexts birthTexts,
                         QWidget* parent = nullptr);
    ~RecommendationWindow() override;

    ReportListView* list() const { return list_; }
    QFrame* waitingFrame() const { return waiting_; }
    QCheckBox* sortCheck() const { return sort_; }
    QPushButton* previewButton() const { return preview_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* chartButton() const { return chart_; }
    QPushButton* scoreButton() const { return score_; }
    QPushButton* backButton() const { return back_; }
    QTableWidget* detailsTable() const { return table_; }
    QTextEdit* reportBox() const { return report_; }
    QAction* likeAction() const { return like_; }
    bool showingDetails() const;
    bool filling() const;

  public slots:
    void fill();
    void reject() override;

  signals:
    void filled();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    bool showDetails(bool chart);
    void back();
    void likeSelected();
    bool mayClose();

    MainWindow::Services services_;
    std::string surname_;
    std::string joinedNames_;
    BirthTexts birthTexts_;
    Worker* worker_;
    QStackedWidget* area_;
    QStackedWidget* bar_;
    ReportListView* list_;
    QFrame* waiting_;
    QCheckBox* sort_;
    QPushButton* preview_;
    QPushButton* print_;
    QPushButton* chart_;
    QPushButton* score_;
    QPushButton* back_;
    QTableWidget* table_;
    QTextEdit* report_;
    QMenu* menu_;
    QAction* like_;
};

}  // namespace langhe::ui
