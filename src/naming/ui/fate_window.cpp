#include "naming/ui/fate_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "chars/gbk.h"
#include "naming/chart_filter.h"
#include "naming/params.h"
#include "naming/ui/basic_info_ui.h"
#include "naming/ui/favourites_ui.h"
#include "naming/ui/loaded_lists.h"
#include "naming/ui/naming_page.h"
#include "naming/ui/progress.h"
#include "naming/ui/widgets.h"
#include "shell/fonts.h"
#include "shell/text_boundary.h"
#include "shell/worker.h"

namespace langhe::ui {
namespace {

constexpr int kCardWidth = 184, kCardHeight = 176, kGap = 10;

}  // namespace

FateWindow* FateWindow::open(MainWindow& window, const NamingInputs& namingPage,
                             std::optional<naming::ChartRule> chart) {
    const MainWindow::Services& services = window.services();
    if (!naming::hasSavedSurname()) {
        const naming::BirthInput input = namingPage();
        if (gbk::trim(input.surname).empty()) {
            services.inform(&window, window.caption(), storedText("naming.fate_need_surname"));
            return nullptr;
        }
        ui::saveBasicInfo(input);
    }
    naming::NameLists lists = loadedNameLists();
    if (lists.anyEmpty()) {
        QApplication::clipboard()->setText(storedText("naming.database_missing_clipboard"));
        services.error(&window, window.caption(), storedText("naming.database_missing"));
        return nullptr;
    }
    auto* fate = new FateWindow(services, std::move(lists), &window, std::move(chart));
    // The classic mode keeps every name whatever its score: the naming page
    // runs it for the saved surname, sex and length.
    connect(fate, &FateWindow::classicModeRequested, &window, [&window] {
        auto* page = qobject_cast<NamingPage*>(window.page(MainWindow::NamingPageIndex));
        if (!page) return;
        window.runToolbarRoutine(2);
        page->showBasicInfo(naming::savedBirthInput());
        page->modeList()->setCurrentIndex(0);
        page->startGeneration();
    });
    return fate;
}

FateWindow::FateWindow(MainWindow::Services services, naming::NameLists lists, QWidget* parent,
                       std::optional<naming::ChartRule> chart)
    : QDialog(parent),
      services_(std::move(services)),
      lists_(std::make_shared<const naming::NameLists>(std::move(lists))),
      chart_(std::move(chart)),
      worker_(new Worker(this)) {
    setWindowTitle(QStringLiteral("缘分取名"));
    const int width = 4 * kCardWidth + 5 * kGap;
    setFixedSize(width, 2 * kCardHeight + 3 * kGap + 56);
    for (int k = 0; k < naming::kFateCards; ++k) {
        QWidget* card = makeCard(k);
        card->move(kGap + (k % 4) * (kCardWidth + kGap), kGap + (k / 4) * (kCardHeight + kGap));
    }
    makeNotice();
    const int y = 2 * kCardHeight + 3 * kGap;
    progress_ = new QProgressBar(this);
    progress_->setGeometry(kGap, y + 14, 300, 14);
    progress_->setTextVisible(false);
    progress_->setAccessibleName(QStringLiteral("抽取进度"));
    progress_->hide();
    again_ = buttonAt(QStringLiteral("换一组名字试试！"), this,
                      QRect(width - 200 - kGap, y + 4, 200, 36));
    again_->setProperty("bigButton", true);
    connect(again_, &QPushButton::clicked, this, &FateWindow::draw);
    if (chart_) {
        // The parent sees which rule the draw follows.
        const auto spaced = [](const std::string& letters) {
            QStringList out;
            for (const QChar c : fromGbk(letters)) out << QString(c);
            return out.join(QLatin1Char(' '));
        };
        QString text = QStringLiteral("按八字取名：喜用神 ") + spaced(chart_->favourable);
        if (!chart_->unfavourable.empty())
            text += QStringLiteral("，忌神 ") + spaced(chart_->unfavourable);
        chartLine_ = labelAt(text, this, QRect(kGap, y + 30, width - 220 - 2 * kGap, 22));
        chartLine_->setAccessibleName(QStringLiteral("八字取名规则"));
    }
    draw();
}

FateWindow::~FateWindow() {
    worker_->stop();
}

QWidget* FateWindow::makeCard(int k) {
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fateCard"));
    frame->resize(kCardWidth, kCardHeight);
    frame->setAttribute(Qt::WA_StyledBackground, true);
    frame->setStyleSheet(QStringLiteral(
        "QFrame#fateCard{background:#fffdf6; border:1px solid #e2c48a; border-radius:8px;}"));
    Card& c = cards_[std::size_t(k)];
    c.score = labelAt(QStringLiteral("综合评分："), frame, QRect(10, 8, 164, 24));
    c.score->setStyleSheet(QStringLiteral("color:#d22; font-weight:bold;"));
    auto* nameCaption = labelAt(QStringLiteral("姓名："), frame, QRect(10, 34, 44, 30));
    c.name = labelAt(QString(), frame, QRect(54, 34, 120, 30));
    nameCaption->setBuddy(c.name);
    c.name->setStyleSheet(QStringLiteral("font-size:15pt; font-weight:bold; color:#8a4b08;"));
    c.pinyin = labelAt(QString(), frame, QRect(10, 66, 164, 20));
    c.traditional = labelAt(QString(), frame, QRect(10, 88, 164, 20));
    c.elements = labelAt(QString(), frame, QRect(10, 110, 164, 20));
    c.frame = frame;
    c.like = buttonAt(QStringLiteral("喜欢"), frame, QRect(10, 138, 78, 28));
    c.copy = buttonAt(QStringLiteral("复制"), frame, QRect(96, 138, 78, 28));
    const QString number = QString::number(k + 1);
    c.like->setAccessibleName(QStringLiteral("喜欢 第") + number + QStringLiteral("个名字"));
    c.copy->setAccessibleName(QStringLiteral("复制 第") + number + QStringLiteral("个名字"));
    if (fontInstalled(QStringLiteral("微软雅黑")))
        for (QLabel* l : {c.score, nameCaption, c.name, c.pinyin, c.traditional, c.elements})
            l->setFont(QFont(QStringLiteral("微软雅黑"), l->font().pointSize()));
    connect(c.copy, &QPushButton::clicked, this, [this, k] {
        const QString name = cards_[std::size_t(k)].name->text();
        if (name.isEmpty()) return;
        QApplication::clipboard()->setText(name);
        services_.inform(this, windowTitle(), QStringLiteral("已复制到剪辑板！"));
    });
    connect(c.like, &QPushButton::clicked, this, [this, k] {
        const QString name = cards_[std::size_t(k)].name->text();
        if (name.isEmpty()) return;
        likeName(name);
        services_.inform(this, windowTitle(), QStringLiteral("已经添加到喜欢的列表!"));
    });
    return frame;
}

bool FateWindow::drawing() const {
    return !again_->isEnabled();
}

void FateWindow::draw() {
    again_->setEnabled(false);
    worker_->restart([this, lists = lists_, saved = naming::savedBirthInput(),
                      chart = chart_](WorkerContext& context) {
        naming::FateDraw result = naming::drawFateNames(
            saved, *lists, naming::fateLimit(), workerRunControl(context, progress_), chart);
        context.post([this, result = std::move(result)] {
            showDraw(result);
            again_->setEnabled(true);
            emit drawn();
        });
    });
}

void FateWindow::makeNotice() {
    notice_ = new QFrame(this);
    notice_->setObjectName(QStringLiteral("fateNotice"));
    notice_->setAccessibleName(QStringLiteral("名字不足八个的原因"));
    notice_->setAttribute(Qt::WA_StyledBackground, true);
    notice_->setStyleSheet(QStringLiteral(
        "QFrame#fateNotice{background:#fbf6ea; border:1px dashed #d9b36c; border-radius:8px;}"));
    // The words and buttons sit together in the middle of the space, as wide
    // as reads well.
    auto* outer = new QVBoxLayout(notice_);
    outer->setContentsMargins(16, 12, 16, 12);
    auto* content = new QWidget(notice_);
    content->setMaximumWidth(560);
    outer->addStretch(1);
    outer->addWidget(content, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    noticeTitle_ = new QLabel(content);
    noticeTitle_->setStyleSheet(QStringLiteral("color:#8a4b08; font-weight:bold;"));
    noticeTitle_->setWordWrap(true);
    noticeText_ = new QLabel(content);
    noticeText_->setWordWrap(true);
    noticeText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(noticeTitle_);
    layout->addWidget(noticeText_);
    noticeButtons_ = new QBoxLayout(QBoxLayout::LeftToRight);
    noticeButtons_->setSpacing(8);
    twoChar_ = new QPushButton(QStringLiteral("改为三字姓名再试"), content);
    classic_ = new QPushButton(QStringLiteral("用经典模式取名"), content);
    for (QPushButton* b : {twoChar_, classic_}) {
        b->setAccessibleName(b->text());
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(30);
        noticeButtons_->addWidget(b);
    }
    noticeButtons_->addStretch(1);
    layout->addLayout(noticeButtons_);
    notice_->hide();
    connect(twoChar_, &QPushButton::clicked, this, &FateWindow::drawTwoCharNames);
    connect(classic_, &QPushButton::clicked, this, [this] {
        emit classicModeRequested();
        close();
    });
}

void FateWindow::showDraw(const naming::FateDraw& draw) {
    for (std::size_t k = 0; k < cards_.size(); ++k) {
        const naming::FateCard& f = draw.cards[k];
        const Card& c = cards_[k];
        const bool empty = f.fullName.empty();
        c.score->setText(QStringLiteral("综合评分：") +
                         (empty ? QString() : QString::number(f.score)));
        c.name->setText(fromGbk(f.fullName));
        c.pinyin->setText(QStringLiteral("拼音：") + fromGbk(f.pinyin));
        c.traditional->setText(QStringLiteral("繁体：") + fromGbk(f.traditional));
        c.elements->setText(QStringLiteral("五行：") + fromGbk(f.elements));
        c.like->setEnabled(!empty);
        c.copy->setEnabled(!empty);
        c.frame->setVisible(!empty);  // no blank cards: the notice takes their place
    }
    showShortfall(draw.names.size());
}

void FateWindow::showShortfall(std::size_t found) {
    const naming::FateShortfall why =
        naming::fateShortfall(naming::savedBirthInput(), found, chart_.has_value());
    notice_->setVisible(!why.title.empty());
    if (why.title.empty()) return;
    noticeTitle_->setText(fromGbk(why.title));
    noticeText_->setText(fromGbk(why.reason) + fromGbk(why.advice));
    twoChar_->setVisible(why.offerTwoCharNames);
    // Where the missing cards would be: the rest of the bottom row, the whole
    // bottom row when only the top row has names, all of it for none.
    const int n = int(found);
    const int first = n == 0 ? 0 : std::max(n, 4);
    const int columns = n == 0 ? 4 : naming::kFateCards - first;
    const int rows = n == 0 ? 2 : 1;
    notice_->setGeometry(kGap + (first % 4) * (kCardWidth + kGap),
                         kGap + (first / 4) * (kCardHeight + kGap),
                         columns * (kCardWidth + kGap) - kGap, rows * (kCardHeight + kGap) - kGap);
    noticeTitle_->parentWidget()->setFixedWidth(std::min(560, notice_->width() - 32));
    // Narrow: the buttons one above the other.
    noticeButtons_->setDirection(columns < 2 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void FateWindow::drawTwoCharNames() {
    naming::BirthInput saved = naming::savedBirthInput();
    saved.nameLength = 2;
    ui::saveBasicInfo(saved);
    draw();
}

void FateWindow::closeEvent(QCloseEvent* event) {
    worker_->stop();
    QDialog::closeEvent(event);
}

}  // namespace langhe::ui
