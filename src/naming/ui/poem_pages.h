// The poem naming pages of the main window: choose a poet and a poem, tick the
// poem's characters that may be used, and list the names drawn with them.
#pragma once

#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "naming/candidates.h"
#include "naming/poems.h"
#include "naming/run_control.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QTreeView;

namespace langhe::ui {

class MainWindow;
class ReportListView;
class WorkerContext;
class PoetListModel;
class PoemListModel;

class PoemPages : public QWidget {
    Q_OBJECT
  public:
    enum Tab { ChooseTab = 0, CharactersTab = 1, ResultTab = 2 };
    static constexpr std::array<int, 6> kResultWidths = {0, 150, 180, 120, 180, 118};

    explicit PoemPages(MainWindow& window, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    // "选取诗词"
    QRadioButton* byPoetButton() const { return byPoet_; }
    QRadioButton* byTitleButton() const { return byTitle_; }
    QLineEdit* searchBox() const { return search_; }
    QPushButton* findButton() const { return find_; }
    QListView* poetList() const { return poets_; }
    QTreeView* poemList() const { return poems_; }
    QPlainTextEdit* poemText() const { return text_; }
    QPushButton* useButton() const { return use_; }
    // "古诗选字"
    QScrollArea* charFrame() const { return charFrame_; }
    const std::vector<QCheckBox*>& charBoxes() const { return boxes_; }
    QCheckBox* selectAllBox() const { return selectAll_; }
    QCheckBox* preciseBox() const { return precise_; }
    QPushButton* charactersBackButton() const { return charsBack_; }
    QPushButton* generateButton() const { return generate_; }
    // "生成姓名"
    QPushButton* likeButton() const { return like_; }
    ReportListView* resultList() const { return results_; }
    QLabel* sourceLabel() const { return source_; }
    QProgressBar* progressBar() const { return progress_; }
    QWidget* waitingFrame() const { return waiting_; }
    QCheckBox* sortBox() const { return sort_; }
    QPushButton* previewButton() const { return preview_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* resultBackButton() const { return resultBack_; }

    // The start-up step on the start-up worker's thread: disables "查找",
    // lists every poet and enables "查找" again, reaching the widgets only
    // through the context.
    void listPoetsAtStartup(WorkerContext& context);

  public slots:
    void find();
    void usePoem();           // "④使用此诗词取名"
    void startPoemNaming();   // "⑤生成姓名"
    void likeSelectedName();  // "喜欢"

  private:
    void choosePoet(int row);
    void showPoem(int row);
    void buildCharBoxes();
    void showProgress(naming::ProgressStep step, int position, int maximum);
    void showResults(std::vector<naming::ReportRow> rows);
    void refreshLikeButton();
    QString title() const;

    MainWindow& window_;
    QTabWidget* tabs_;
    QRadioButton* byPoet_;
    QRadioButton* byTitle_;
    QLineEdit* search_;
    QPushButton* find_;
    QListView* poets_;
    QTreeView* poems_;
    PoetListModel* poetModel_;
    PoemListModel* poemModel_;
    QPlainTextEdit* text_;
    QPushButton* use_;
    QScrollArea* charFrame_;
    QWidget* charCanvas_;
    std::vector<QCheckBox*> boxes_;
    QCheckBox* selectAll_;
    QCheckBox* precise_;
    QPushButton* charsBack_;
    QPushButton* generate_;
    QPushButton* like_;
    ReportListView* results_;
    QLabel* source_;
    QProgressBar* progress_;
    QWidget* waiting_;
    QCheckBox* sort_;
    QPushButton* preview_;
    QPushButton* print_;
    QPushButton* resultBack_;
    // The poem last chosen (the stored text, not the displayed one); it stays
    // chosen when a later search refills the poem list.
    std::optional<naming::PoemRow> selectedPoem_;
    int listedPoet_ = -1;  // the poet row whose poems the poem list shows, else -1
};

}  // namespace langhe::ui
