// "缘分取名": eight chance names for the saved surname, sex and length that
// score at least 90, drawn on the window's own worker.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

#include "naming/fate.h"
#include "shell/main_window.h"

class QBoxLayout;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace langhe::ui {

class Worker;

class FateWindow : public QDialog {
    Q_OBJECT
  public:
    struct Card {
        QLabel* score = nullptr;
        QLabel* name = nullptr;
        QLabel* pinyin = nullptr;
        QLabel* traditional = nullptr;
        QLabel* elements = nullptr;
        QPushButton* like = nullptr;
        QPushButton* copy = nullptr;
        QWidget* frame = nullptr;
    };

    // chart: naming by the chart, only names that suit it; none for no
    // restriction.
    FateWindow(MainWindow::Services services, naming::NameLists lists, QWidget* parent = nullptr,
               std::optional<naming::ChartRule> chart = std::nullopt);
    ~FateWindow() override;

    // The entry checks (a surname, saved or on the naming page, and a loaded
    // name database); null, after telling the user, when one fails.
    using NamingInputs = std::function<naming::BirthInput()>;
    static FateWindow* open(MainWindow& window, const NamingInputs& namingPage,
                            std::optional<naming::ChartRule> chart = std::nullopt);

    const Card& card(int k) const { return cards_[std::size_t(k)]; }  // 0-7
    QPushButton* againButton() const { return again_; }
    QProgressBar* progressBar() const { return progress_; }
    QLabel* chartLine() const { return chartLine_; }  // null without a chart
    // In the place of the cards a draw could not fill: why, and what gives
    // more names; hidden when every card has a name.
    QFrame* notice() const { return notice_; }
    QLabel* noticeTitle() const { return noticeTitle_; }
    QLabel* noticeText() const { return noticeText_; }
    QPushButton* twoCharButton() const { return twoChar_; }
    QPushButton* classicButton() const { return classic_; }
    bool drawing() const;

  public slots:
    void draw();

  signals:
    void drawn();
    // "用经典模式取名": the window closes; the naming page takes over.
    void classicModeRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* makeCard(int k);
    void makeNotice();
    void showDraw(const naming::FateDraw& draw);
    void showShortfall(std::size_t found);
    void drawTwoCharNames();

    MainWindow::Services services_;
    std::shared_ptr<const naming::NameLists> lists_;  // shared with the draws
    std::optional<naming::ChartRule> chart_;
    QLabel* chartLine_ = nullptr;
    Worker* worker_;
    std::array<Card, naming::kFateCards> cards_;
    QPushButton* again_;
    QProgressBar* progress_;
    QFrame* notice_ = nullptr;
    QLabel* noticeTitle_ = nullptr;
    QLabel* noticeText_ = nullptr;
    QBoxLayout* noticeButtons_ = nullptr;
    QPushButton* twoChar_ = nullptr;
    QPushButton* classic_ = nullptr;
};

}  // namespace langhe::ui
