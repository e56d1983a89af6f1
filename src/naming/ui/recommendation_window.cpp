#include "naming/ui/recommendation_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "calendar/chart.h"
#include "eval/report.h"
#include "eval/ui/character_table.h"
#include "naming/name_lead.h"
#include "naming/ui/favourites_ui.h"
#include "naming/ui/print_list.h"
#include "naming/ui/report_list.h"
#include "naming/ui/widgets.h"
#include "shell/fonts.h"
#include "shell/rich_text.h"
#include "shell/text_boundary.h"
#include "shell/worker.h"

namespace langhe::ui {

RecommendationWindow::RecommendationWindow(MainWindow::Services services, std::string surname,
                                           std::vector<std::string> names, BirthTexts birthTexts,
                                           QWidget* parent)
    : QDialog(parent),
      services_(std::move(services)),
      surname_(std::move(surname)),
      birthTexts_(std::move(birthTexts)),
      worker_(new Worker(this)) {
    for (const std::string& n : names) (joinedNames_ += n) += '|';
    setWindowTitle(QStringLiteral("高分姓名推荐 (80分以上姓名都是不错的哦,鼠标右键可以加入关注)"));
    setFixedSize(560, 540);

    auto* banner = labelAt(QStringLiteral("高分姓名推荐"), this, QRect(0, 0, 560, 48));
    banner->setAlignment(Qt::AlignCenter);
    banner->setStyleSheet(QStringLiteral(
        "color:white; font-size:15pt; font-weight:bold; background:qlineargradient(x1:0, y1:0, "
        "x2:1, y2:0, stop:0 #2f7fb0, stop:1 #5bb0a0);"));

    area_ = new QStackedWidget(this);
    area_->setGeometry(10, 56, 540, 384);
    list_ = new ReportListView({0, 90, 140, 80, 150, 50});
    list_->setAccessibleName(QStringLiteral("推荐姓名"));
    if (fontInstalled(QStringLiteral("微软雅黑")))
        list_->setFont(QFont(QStringLiteral("微软雅黑")));
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    area_->addWidget(list_);
    auto* details = new QWidget;
    auto* layout = new QVBoxLayout(details);
    layout->setContentsMargins(0, 0, 0, 0);
    table_ = makeCharacterTable(details);
    table_->setFixedHeight(122);
    layout->addWidget(table_);
    report_ = new QTextEdit(details);
    report_->setReadOnly(true);
    report_->setAccessibleName(QStringLiteral("详细报告"));
    layout->addWidget(report_);
    area_->addWidget(details);

    waiting_ = new QFrame(this);
    waiting_->setGeometry(150, 210, 260, 50);
    waiting_->setFrameShape(QFrame::StyledPanel);
    waiting_->setAttribute(Qt::WA_StyledBackground, true);
    waiting_->setStyleSheet(QStringLiteral("background:#fff8e1; border:1px solid #e0b050;"));
    auto* waitingLabel =
        labelAt(QStringLiteral("正在排列姓名,请稍候..."), waiting_, QRect(0, 0, 260, 50));
    waitingLabel->setAlignment(Qt::AlignCenter);
    waitingLabel->setStyleSheet(QStringLiteral("border:none; color:#8a5a00;"));
    waiting_->hide();

    sort_ = checkAt(QStringLiteral("评分从高到低排列"), this, QRect(12, 450, 160, 26));
    sort_->setChecked(true);
    preview_ = buttonAt(QStringLiteral("打印预览"), this, QRect(350, 448, 96, 30));
    print_ = buttonAt(QStringLiteral("打印"), this, QRect(454, 448, 96, 30));

    bar_ = new QStackedWidget(this);
    bar_->setGeometry(10, 490, 540, 40);
    auto* first = new QWidget;
    chart_ = buttonAt(QStringLiteral("生辰八字"), first, QRect(234, 4, 150, 32));
    score_ = buttonAt(QStringLiteral("姓名评分"), first, QRect(390, 4, 150, 32));
    bar_->addWidget(first);
    auto* second = new QWidget;
    back_ = buttonAt(QStringLiteral("← 后退"), second, QRect(390, 4, 150, 32));
    bar_->addWidget(second);

    menu_ = new QMenu(this);
    like_ = menu_->addAction(QStringLiteral("喜欢"), this, &RecommendationWindow::likeSelected);

    connect(sort_, &QCheckBox::clicked, this, &RecommendationWindow::fill);
    connect(preview_, &QPushButton::clicked, this,
            [this] { runPrintButton(preview_, list_->rows(), true); });
    connect(print_, &QPushButton::clicked, this,
            [this] { runPrintButton(print_, list_->rows(), false); });
    connect(score_, &QPushButton::clicked, this, [this] { showDetails(false); });
    connect(chart_, &QPushButton::clicked, this, [this] { showDetails(true); });
    connect(back_, &QPushButton::clicked, this, &RecommendationWindow::back);
    connect(list_, &QWidget::customContextMenuRequested, this, [this] {
        if (list_->selectedIndex() >= 0) menu_->popup(QCursor::pos());
    });
    fill();
}

RecommendationWindow::~RecommendationWindow() {
    worker_->stop();
}

bool RecommendationWindow::filling() const {
    return !preview_->isEnabled();
}

bool RecommendationWindow::showingDetails() const {
    return area_->currentIndex() == 1;
}

void RecommendationWindow::fill() {
    for (QWidget* w : std::initializer_list<QWidget*>{sort_, preview_, print_})
        w->setEnabled(false);
    waiting_->show();
    waiting_->raise();
    list_->clear();
    const std::array<std::string, 4> birth = birthTexts_();
    const naming::BirthTexts texts{birth[0], birth[1], birth[2], birth[3]};
    // A birthday of kind 未知 (or a date that does not exist) has no chart.
    chart_->setEnabled(!birth[0].empty());
    chart_->setToolTip(birth[0].empty() ? QStringLiteral("宝宝生日未知或日期不存在，无法排八字")
                                        : QString());
    const bool sorted = sort_->isChecked();
    worker_->restart(
        [this, texts, sorted, surname = surname_, joined = joinedNames_](WorkerContext& context) {
            naming::ReportList list;
            list.rows = naming::candidateRows(surname, joined, &texts, false, context.stopToken());
            if (sorted)
                naming::sortReportList(list, naming::kColScore, false, false,
                                       int(naming::SortType::Number));
            context.post([this, rows = std::move(list.rows)] {
                list_->setRows(rows, true);
                for (QWidget* w : std::initializer_list<QWidget*>{sort_, preview_, print_})
                    w->setEnabled(true);
                waiting_->hide();
                emit filled();
            });
        });
}

bool RecommendationWindow::showDetails(bool chart) {
    const int index = list_->selectedIndex();
    if (index < 0) {
        services_.inform(this, windowTitle(), storedText("naming.no_selection"));
        return false;
    }
    const naming::ReportRow row = list_->rowAt(index);
    area_->setCurrentIndex(1);
    bar_->setCurrentIndex(1);
    showCharacterTable(table_,
                       FillCharacterTable(row[naming::kColSurname], row[naming::kColGiven]));
    if (chart) {
        writeRichText(report_, WriteBirthChart(row[naming::kColYear], row[naming::kColMonth],
                                               row[naming::kColDay], row[naming::kColHour]));
    } else {
        // The name's meaning and poem source lead the report.
        RichText lines = naming::nameLeadLines(row[naming::kColGiven]);
        const RichText report = WriteNameReport(row[naming::kColSurname], row[naming::kColGiven],
                                                std::atoi(row[naming::kColMonth].c_str()),
                                                std::atoi(row[naming::kColDay].c_str()));
        lines.insert(lines.end(), report.begin(), report.end());
        writeRichText(report_, lines);
    }
    report_->moveCursor(QTextCursor::Start);
    return true;
}

void RecommendationWindow::back() {
    area_->setCurrentIndex(0);
    bar_->setCurrentIndex(0);
}

void RecommendationWindow::likeSelected() {
    const int index = list_->selectedIndex();
    if (index < 0) return;
    likeName(fromGbk(list_->rowAt(index)[naming::kColFullName]));
    services_.inform(this, windowTitle(), QStringLiteral("已经关注了!"));
}

bool RecommendationWindow::mayClose() {
    if (filling()) return false;
    if (showingDetails()) {
        back();
        return false;
    }
    return true;
}

void RecommendationWindow::reject() {
    if (mayClose()) QDialog::reject();
}

void RecommendationWindow::closeEvent(QCloseEvent* event) {
    if (mayClose())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

}  // namespace langhe::ui
