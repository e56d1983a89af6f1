#include "naming/ui/naming_page.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>

#include "calendar/ui/birthday_lists.h"
#include "naming/chart_filter.h"
#include "naming/favourites.h"
#include "naming/generator.h"
#include "naming/ui/basic_info_panel.h"
#include "naming/ui/basic_info_ui.h"
#include "naming/ui/favourites_ui.h"
#include "naming/ui/loaded_lists.h"
#include "naming/ui/name_card.h"
#include "naming/ui/name_grid.h"
#include "naming/ui/naming_filters.h"
#include "naming/ui/print_list.h"
#include "naming/ui/progress.h"
#include "naming/ui/recommendation_window.h"
#include "naming/ui/widgets.h"
#include "shell/fonts.h"
#include "shell/main_window.h"
#include "shell/text_boundary.h"

namespace langhe::ui {
NamingPage::NamingPage(MainWindow& window, QWidget* parent) : PagePanel(parent), window_(window) {
    buildInputs();
    filters_ = new NamingFilters(this, QRect(10, 62, 622, 82), QRect(10, 148, 622, 52),
                                 QRect(642, 310, 132, 100));
    filters_->setLengthHooks([this] { return twoChar_->isChecked(); },
                             [this] { return askForThreeChars(); });
    // "按八字喜用神" follows the birthday and its kind (农历 is converted, 未知
    // has no chart).
    const auto birthdayChanged = [this] {
        filters_->setBirthday(toGbk(kind_->currentText()), birthTexts());
    };
    // A list being destroyed reports index -1.
    for (QComboBox* box : {kind_, year_, month_, day_, hour_})
        connect(box, &QComboBox::currentIndexChanged, filters_, [birthdayChanged](int index) {
            if (index >= 0) birthdayChanged();
        });
    birthdayChanged();

    grid_ = new NameGrid(this);
    grid_->setColumnCount(naming::kGridColumns);
    grid_->setObjectName(QStringLiteral("高级表格1"));
    grid_->setAccessibleName(QStringLiteral("生成的姓名"));
    grid_->setGeometry(10, 206, 622, 276);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->verticalHeader()->setDefaultSectionSize(34);  // eight whole rows
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont gridFont(fontInstalled(QStringLiteral("微软雅黑")) ? QStringLiteral("微软雅黑")
                                                             : cjkFamily());
    gridFont.setPixelSize(22);
    grid_->setFont(gridFont);
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    connect(grid_, &QTableWidget::cellClicked, this,
            [this](int row, int column) { openCard(row, column, false); });
    connect(grid_, &NameGrid::cardRequested, this, &NamingPage::openCard);

    card_ = new NameCard(&window_);
    card_->setHomeWidget(grid_);
    // The card stays while the focus is in the grid or in the card; popups
    // (its own menu) do not move the focus.
    connect(qApp, &QApplication::focusChanged, card_, [this](QWidget* from, QWidget* to) {
        const auto ours = [this](QWidget* w) {
            return w && (w == grid_ || card_->isAncestorOf(w));
        };
        if (card_->isVisible() && ours(from) && !ours(to)) hideCard();
    });

    const int x = 642, w = 132;
    generate_ = buttonAt(QStringLiteral("生成姓名"), this, QRect(x, 8, w, 44));
    generate_->setObjectName(QStringLiteral("generateButton"));
    generate_->setProperty("bigButton", true);
    generate_->setDefault(true);
    progress_ = new QProgressBar(this);
    progress_->setGeometry(x, 56, w, 12);
    progress_->setTextVisible(false);
    progress_->setAccessibleName(QStringLiteral("生成进度"));
    progress_->hide();
    mode_ = listAt(this, QStringLiteral("取名模式"), QRect(x, 74, w, 28));
    mode_->addItems({QStringLiteral("经典取名模式"), QStringLiteral("高分取名模式")});
    recommend_ = buttonAt(QStringLiteral("高分姓名推荐"), this, QRect(x, 112, w, 34));
    fate_ = buttonAt(QStringLiteral("缘分姓名推荐"), this, QRect(x, 152, w, 34));
    favourites_ = buttonAt(likedCaption(), this, QRect(x, 192, w, 34));
    chart_ = buttonAt(QStringLiteral("生辰八字查询"), this, QRect(x, 232, w, 34));

    // The grid prints as a name list, in grid order.
    preview_ = buttonAt(QStringLiteral("打印预览"), this, QRect(x, 412, w, 32));
    print_ = buttonAt(QStringLiteral("打印"), this, QRect(x, 452, w, 32));
    connect(preview_, &QPushButton::clicked, this,
            [this] { runPrintButton(preview_, printedRows(), true); });
    connect(print_, &QPushButton::clicked, this,
            [this] { runPrintButton(print_, printedRows(), false); });

    connect(generate_, &QPushButton::clicked, this, &NamingPage::startGeneration);
    connect(recommend_, &QPushButton::clicked, this, &NamingPage::openRecommendation);
    connect(fate_, &QPushButton::clicked, this,
            [this] { window_.openWindow(QStringLiteral("缘分取名")); });
    connect(favourites_, &QPushButton::clicked, this, &NamingPage::openFavourites);
    connect(chart_, &QPushButton::clicked, this,
            [this] { window_.openWindow(QStringLiteral("生辰八字")); });
    connect(&FavouritesNotifier::instance(), &FavouritesNotifier::changed, favourites_,
            [this] { setCaption(favourites_, likedCaption()); });
}

QWidget* NamingPage::buildInputs() {
    auto* surnameGroup = new QGroupBox(QStringLiteral("宝宝姓氏"), this);
    surnameGroup->setGeometry(10, 4, 76, 54);
    surname_ = new QLineEdit(surnameGroup);
    surname_->setAccessibleName(QStringLiteral("宝宝姓氏"));
    surname_->setGeometry(8, 22, 60, 24);

    auto* sexGroup = new QGroupBox(QStringLiteral("宝宝性别"), this);
    sexGroup->setGeometry(92, 4, 96, 54);
    boy_ = new QRadioButton(QStringLiteral("男"), sexGroup);
    boy_->setGeometry(10, 22, 40, 24);
    girl_ = new QRadioButton(QStringLiteral("女"), sexGroup);
    girl_->setGeometry(52, 22, 40, 24);
    boy_->setChecked(true);

    auto* lengthGroup = new QGroupBox(QStringLiteral("名字个数"), this);
    lengthGroup->setGeometry(194, 4, 100, 54);
    twoChar_ = new QRadioButton(QStringLiteral("两字"), lengthGroup);
    twoChar_->setGeometry(8, 22, 46, 24);
    threeChar_ = new QRadioButton(QStringLiteral("三字"), lengthGroup);
    threeChar_->setGeometry(54, 22, 46, 24);
    twoChar_->setChecked(true);
    for (QRadioButton* r : {boy_, girl_, twoChar_, threeChar_}) r->setAccessibleName(r->text());
    connect(twoChar_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) filters_->twoCharSelected();
    });

    auto* birthGroup = new QGroupBox(QStringLiteral("宝宝生日"), this);
    birthGroup->setGeometry(300, 4, 332, 54);
    // Each unit label is as wide as its character, and "时" stays clear of
    // the group's right frame.
    kind_ = listAt(birthGroup, QStringLiteral("生日类型"), QRect(8, 22, 62, 24));
    kind_->addItems({QStringLiteral("农历"), QStringLiteral("预产期"), QStringLiteral("未知")});
    year_ = listAt(birthGroup, QStringLiteral("年"), QRect(73, 22, 58, 24));
    labelAt(QStringLiteral("年"), birthGroup, QRect(132, 22, 16, 24));
    month_ = listAt(birthGroup, QStringLiteral("月"), QRect(149, 22, 42, 24));
    labelAt(QStringLiteral("月"), birthGroup, QRect(192, 22, 16, 24));
    day_ = listAt(birthGroup, QStringLiteral("日"), QRect(209, 22, 42, 24));
    labelAt(QStringLiteral("日"), birthGroup, QRect(252, 22, 16, 24));
    hour_ = listAt(birthGroup, QStringLiteral("时"), QRect(269, 22, 42, 24));
    labelAt(QStringLiteral("时"), birthGroup, QRect(312, 22, 16, 24));
    fillBirthdayLists();
    return birthGroup;
}

void NamingPage::fillBirthdayLists() {
    ui::fillBirthdayLists(birthday());
}

naming::BirthInput NamingPage::readBirthInput() const {
    naming::BirthInput in;
    in.surname = toGbk(surname_->text());
    in.sex = boy_->isChecked() ? 1 : 2;
    in.nameLength = twoChar_->isChecked() ? 1 : 2;
    readBirthday(birthday(), in);
    return in;
}

void NamingPage::showBasicInfo(const naming::BirthInput& info) {
    surname_->setText(fromGbk(info.surname));
    showBirthday(birthday(), info);
    (info.sex == 2 ? girl_ : boy_)->setChecked(true);
    (info.nameLength == 2 ? threeChar_ : twoChar_)->setChecked(true);
}

std::array<std::string, 4> NamingPage::birthTexts() const {
    return {toGbk(year_->currentText()), toGbk(month_->currentText()), toGbk(day_->currentText()),
            toGbk(hour_->currentText())};
}

bool NamingPage::askForThreeChars() {
    if (!window_.services().ask(&window_, window_.caption(),
                                storedText("naming.third_char_question")))
        return false;
    threeChar_->setChecked(true);
    return true;
}

void NamingPage::startGeneration() {
    const MainWindow::Services& services = window_.services();
    if (surname_->text().isEmpty()) {
        services.inform(&window_, window_.caption(), storedText("naming.need_surname"));
        surname_->setFocus();
        return;
    }
    naming::NameLists lists = loadedNameLists();
    if (lists.anyEmpty()) {
        QApplication::clipboard()->setText(storedText("naming.database_missing_clipboard"));
        services.error(&window_, window_.caption(), storedText("naming.database_missing"));
        return;
    }
    lastSurname_ = toGbk(surname_->text());
    ui::saveBasicInfo(readBirthInput());

    naming::PickRequest request;
    request.surname = lastSurname_;
    request.sex = boy_->isChecked() ? 1 : 2;
    request.nameLength = twoChar_->isChecked() ? 1 : 2;
    request.filter = filters_->nameFilter();
    request.chart = filters_->chartRule();
    request.limit = naming::generationLimit();
    request.highScore = mode_->currentIndex() == 1;
    lastNames_.clear();
    hideCard();
    generate_->setEnabled(false);
    window_.generationWorker().restart(
        [this, request, lists = std::move(lists)](WorkerContext& context) {
            const std::string kept =
                naming::pickNames(request, lists, workerRunControl(context, progress_));
            if (context.cancelled()) return;
            context.post([this, names = naming::splitNames(kept), request] {
                lastNames_ = names;
                if (int(lastNames_.size()) > request.limit) lastNames_.resize(request.limit);
                showGrid(lastNames_, request.surname);
                generate_->setEnabled(true);
                emit generationFinished();
            });
        });
}

void NamingPage::showGrid(const std::vector<std::string>& names, const std::string& surname) {
    gridSurname_ = fromGbk(surname);
    const auto rows = naming::resultGrid(surname, names);
    grid_->clearContents();
    grid_->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < naming::kGridColumns; ++c) {
            auto* item = new QTableWidgetItem(fromGbk(rows[std::size_t(r)][std::size_t(c)]));
            item->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(r, c, item);
        }
    grid_->scrollToTop();
}

void NamingPage::openCard(int row, int column, bool fromKeyboard) {
    const QTableWidgetItem* item = grid_->item(row, column);
    if (!card_->showFor(item ? item->text() : QString(), gridSurname_)) return;
    // Beside and above the pointer (from the keyboard, the cell's centre),
    // kept inside the page control: above it lie the toolbar and the title
    // bar, which the card must never cover.
    const QPoint pointer = fromKeyboard
                               ? grid_->viewport()->mapToGlobal(
                                     grid_->visualRect(grid_->model()->index(row, column)).center())
                               : lastClick_;
    const QPoint at = window_.mapFromGlobal(pointer);
    const QRect area = window_.pageControl()->geometry();
    const int left = std::clamp(at.x() + 30, area.left(),
                                std::max(area.left(), area.right() + 1 - card_->width()));
    const int top = std::clamp(at.y() - 280, area.top(),
                               std::max(area.top(), area.bottom() + 1 - card_->height()));
    card_->move(left, top);
    if (fromKeyboard) card_->enter();
}

void NamingPage::hideCard() {
    card_->dismiss();
}

bool NamingPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress)
        lastClick_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    if (watched == grid_ && event->type() == QEvent::KeyPress && card_->isVisible()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            hideCard();
            return true;
        }
        // Text selected on the card with the mouse is what Ctrl+C copies.
        if (const QString selected = card_->selectedText();
            key->matches(QKeySequence::Copy) && !selected.isEmpty()) {
            QApplication::clipboard()->setText(selected);
            return true;
        }
    }
    return PagePanel::eventFilter(watched, event);
}

void NamingPage::openRecommendation() {
    if (lastNames_.empty()) {
        window_.services().inform(&window_, window_.caption(),
                                  storedText("naming.no_generated_names"));
        return;
    }
    // Naming by the chart lists only names that suit it, also from a run made
    // before the box was ticked.
    std::vector<std::string> names = lastNames_;
    if (const auto chart = filters_->chartRule())
        std::erase_if(names, [&](const std::string& g) { return !naming::suitsChart(g, *chart); });
    recommend_->setEnabled(false);
    {
        // The rows carry the date the chart is read from (a lunar birthday
        // converted; none for 未知).
        RecommendationWindow recommendation(
            window_.services(), lastSurname_, std::move(names),
            [this] { return filters_->chartBirthTexts(); }, &window_);
        recommendation.exec();
    }
    recommend_->setEnabled(true);
}

std::vector<naming::ReportRow> NamingPage::printedRows() const {
    std::vector<naming::ReportRow> rows;
    rows.reserve(lastNames_.size());
    for (const std::string& given : lastNames_)
        rows.push_back(naming::candidateRow(int(rows.size()) + 1, lastSurname_, given));
    return rows;
}

void NamingPage::openFavourites() {
    if (naming::favourites().count() == 0) {
        window_.services().inform(&window_, window_.caption(),
                                  storedText("naming.favourites_empty"));
        return;
    }
    favourites_->setEnabled(false);
    window_.openWindow(QStringLiteral("关注列表"));
    favourites_->setEnabled(true);
}

}  // namespace langhe::ui
