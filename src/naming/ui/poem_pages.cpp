#include "naming/ui/poem_pages.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "naming/name_source.h"
#include "naming/params.h"
#include "naming/ui/favourites_ui.h"
#include "naming/ui/print_list.h"
#include "naming/ui/report_list.h"
#include "online/name_database.h"
#include "shell/fonts.h"
#include "shell/main_window.h"
#include "shell/text_boundary.h"
#include "shell/worker.h"

namespace langhe::ui {

// The poet list: one row per poet; the user role holds the poet's 1-based
// line in the poet list.
class PoetListModel : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    void setPoets(std::vector<naming::PoetEntry> poets) {
        beginResetModel();
        poets_ = std::move(poets);
        endResetModel();
    }
    const naming::PoetEntry& poet(int row) const { return poets_[std::size_t(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(poets_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        const naming::PoetEntry& p = poet(index.row());
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return fromGbk(p.name);
        if (role == Qt::UserRole) return p.line;
        return {};
    }

  private:
    std::vector<naming::PoetEntry> poets_;
};

// The poem list: poet + ":" + title, and the hidden poet and poem text.
class PoemListModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void setPoems(std::vector<naming::PoemRow> poems) {
        beginResetModel();
        poems_ = std::move(poems);
        endResetModel();
    }
    const naming::PoemRow& poem(int row) const { return poems_[std::size_t(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(poems_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 3;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
        const naming::PoemRow& p = poem(index.row());
        switch (index.column()) {
            case 0:
                return fromGbk(p.display);
            case 1:
                return fromGbk(p.poet);
            default:
                return fromGbk(p.text);
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        static const char* const titles[] = {"诗词标题", "诗人", "内容"};
        return section >= 0 && section < 3 ? QString::fromUtf8(titles[section]) : QVariant();
    }

  private:
    std::vector<naming::PoemRow> poems_;
};

namespace {

QLabel* label(const QString& text, QWidget* parent, QRect geometry) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    return l;
}

QPushButton* button(const QString& text, QWidget* parent, QRect geometry) {
    auto* b = new QPushButton(text, parent);
    b->setGeometry(geometry);
    return b;
}

QCheckBox* checkBox(const QString& text, QWidget* parent, QRect geometry) {
    auto* b = new QCheckBox(text, parent);
    b->setGeometry(geometry);
    return b;
}

// Buttons and check boxes are named by their captions (Qt's default), which
// follows caption changes such as "喜欢" -> "已关注".

// Inner left edge of the character frame, where the first column starts.
constexpr int kCanvasLeft = 12;

}  // namespace

PoemPages::PoemPages(MainWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
    setObjectName(QStringLiteral("poemPages"));
    tabs_ = new QTabWidget(this);
    tabs_->setGeometry(0, 0, 785, 492);

    // "选取诗词"
    auto* choose = new QWidget;
    tabs_->addTab(choose, QStringLiteral("选取诗词"));
    byPoet_ = new QRadioButton(QStringLiteral("诗人名字"), choose);
    byPoet_->setGeometry(12, 12, 86, 24);
    byPoet_->setChecked(true);
    byTitle_ = new QRadioButton(QStringLiteral("诗词标题"), choose);
    byTitle_->setGeometry(102, 12, 86, 24);
    search_ = new QLineEdit(choose);
    search_->setGeometry(196, 11, 300, 26);
    search_->setPlaceholderText(QStringLiteral("输入诗人名字或诗词标题"));
    search_->setAccessibleName(QStringLiteral("查找内容"));
    search_->setClearButtonEnabled(true);
    // Names the clear button for assistive tools.
    for (QAction* action : search_->findChildren<QAction*>())
        if (action->objectName() == QLatin1String("_q_qlineeditclearaction"))
            action->setText(QStringLiteral("清除查找内容"));
    find_ = button(QStringLiteral("查找"), choose, QRect(504, 10, 86, 28));

    label(QStringLiteral("①选择一个诗人"), choose, QRect(12, 48, 160, 20));
    poets_ = new QListView(choose);
    poets_->setGeometry(12, 70, 160, 382);
    poets_->setAccessibleName(QStringLiteral("①选择一个诗人"));
    poets_->setUniformItemSizes(true);
    poets_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    poetModel_ = new PoetListModel(this);
    poets_->setModel(poetModel_);

    label(QStringLiteral("②选择一首诗词"), choose, QRect(182, 48, 200, 20));
    poems_ = new QTreeView(choose);
    poems_->setGeometry(182, 70, 232, 382);
    poems_->setAccessibleName(QStringLiteral("②选择一首诗词"));
    poems_->setRootIsDecorated(false);
    poems_->setUniformRowHeights(true);
    poems_->setItemsExpandable(false);
    poems_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    poems_->setSelectionMode(QAbstractItemView::SingleSelection);
    poemModel_ = new PoemListModel(this);
    poems_->setModel(poemModel_);
    poems_->header()->setStretchLastSection(false);
    poems_->header()->setSectionsMovable(false);
    poems_->setColumnWidth(0, 210);
    poems_->setColumnHidden(1, true);
    poems_->setColumnHidden(2, true);

    label(QStringLiteral("③查看诗词具体内容"), choose, QRect(424, 48, 200, 20));
    text_ = new QPlainTextEdit(choose);
    text_->setGeometry(424, 70, 345, 336);
    text_->setReadOnly(true);
    text_->setAccessibleName(QStringLiteral("③查看诗词具体内容"));
    {
        QFont f = text_->font();
        f.setPointSize(f.pointSize() + 3);
        text_->setFont(f);
    }
    use_ = button(QStringLiteral("④使用此诗词取名"), choose, QRect(424, 414, 345, 38));

    // "古诗选字"
    auto* chars = new QWidget;
    tabs_->addTab(chars, QStringLiteral("古诗选字"));
    label(QStringLiteral("请勾选一下诗词中可以用于起名的字(已勾选的字是系统推荐的字)："), chars,
          QRect(12, 10, 750, 22));
    charFrame_ = new QScrollArea(chars);
    charFrame_->setGeometry(12, 38, 757, 364);
    charFrame_->setAccessibleName(
        QStringLiteral("请勾选一下诗词中可以用于起名的字(已勾选的字是系统推荐的字)"));
    charFrame_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    charCanvas_ = new QWidget;
    charCanvas_->setObjectName(QStringLiteral("charCanvas"));
    charCanvas_->resize(2 * kCanvasLeft + 40 * naming::kCharBoxesPerRow - 2, 20);
    charFrame_->setWidget(charCanvas_);
    selectAll_ = checkBox(QStringLiteral("全选"), chars, QRect(16, 416, 70, 26));
    selectAll_->setChecked(true);
    precise_ = checkBox(QStringLiteral("精准模式(只限选中字起名)"), chars, QRect(96, 416, 230, 26));
    charsBack_ = button(QStringLiteral("返回"), chars, QRect(514, 412, 110, 34));
    generate_ = button(QStringLiteral("⑤生成姓名"), chars, QRect(634, 412, 135, 34));

    // "生成姓名"
    auto* result = new QWidget;
    tabs_->addTab(result, QStringLiteral("生成姓名"));
    label(QStringLiteral("看到喜欢的名字：①选中 -> ②点击喜欢"), result, QRect(12, 12, 250, 24));
    like_ = button(QStringLiteral("喜欢"), result, QRect(268, 9, 90, 30));
    like_->setEnabled(false);
    sort_ = checkBox(QStringLiteral("评分从高到低排列"), result, QRect(620, 12, 150, 24));
    results_ = new ReportListView(kResultWidths, result);
    results_->setGeometry(6, 46, 771, 356);
    results_->setAccessibleName(QStringLiteral("生成姓名"));
    progress_ = new QProgressBar(result);
    progress_->setGeometry(12, 418, 330, 20);
    progress_->setAccessibleName(QStringLiteral("生成进度"));
    progress_->hide();
    preview_ = button(QStringLiteral("打印预览"), result, QRect(444, 412, 105, 34));
    print_ = button(QStringLiteral("打印"), result, QRect(554, 412, 105, 34));
    resultBack_ = button(QStringLiteral("返回"), result, QRect(664, 412, 105, 34));
    // The poem source of the selected name, under the list.
    source_ = label(QString(), result, QRect(12, 404, 426, 44));
    source_->setObjectName(QStringLiteral("标签_姓名出处"));
    source_->setWordWrap(true);

    waiting_ = new QFrame(result);
    auto* waitingFrame = static_cast<QFrame*>(waiting_);
    waitingFrame->setFrameShape(QFrame::Box);
    waitingFrame->setAutoFillBackground(true);
    waiting_->setGeometry(246, 190, 290, 64);
    auto* waitingLabel = new QLabel(QStringLiteral("正在排列姓名,请稍候..."), waiting_);
    waitingLabel->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(waiting_))->addWidget(waitingLabel);
    waiting_->hide();

    connect(find_, &QPushButton::clicked, this, &PoemPages::find);
    connect(search_, &QLineEdit::returnPressed, this, &PoemPages::find);
    connect(poets_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) choosePoet(current.row());
            });
    // A click on the poet already highlighted (say after a title search) lists
    // that poet's poems too; a click that moved the highlight listed them above.
    connect(poets_, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && index.row() != listedPoet_) choosePoet(index.row());
    });
    connect(poems_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) showPoem(current.row());
            });
    connect(use_, &QPushButton::clicked, this, &PoemPages::usePoem);
    connect(selectAll_, &QCheckBox::clicked, this, [this](bool checked) {
        for (QCheckBox* box : boxes_) box->setChecked(checked);
    });
    connect(charsBack_, &QPushButton::clicked, this, [this] { tabs_->setCurrentIndex(ChooseTab); });
    connect(generate_, &QPushButton::clicked, this, &PoemPages::startPoemNaming);
    connect(like_, &QPushButton::clicked, this, &PoemPages::likeSelectedName);
    connect(results_, &QTreeWidget::itemSelectionChanged, this, &PoemPages::refreshLikeButton);
    connect(&FavouritesNotifier::instance(), &FavouritesNotifier::changed, this,
            &PoemPages::refreshLikeButton);
    connect(preview_, &QPushButton::clicked, this,
            [this] { runPrintButton(preview_, results_->rows(), true); });
    connect(print_, &QPushButton::clicked, this,
            [this] { runPrintButton(print_, results_->rows(), false); });
    connect(resultBack_, &QPushButton::clicked, this,
            [this] { tabs_->setCurrentIndex(CharactersTab); });
}

QString PoemPages::title() const {
    return window_.caption();
}

void PoemPages::listPoetsAtStartup(WorkerContext& context) {
    QPointer<PoemPages> self(this);
    context.post([self] {
        if (self) self->find_->setEnabled(false);
    });
    std::vector<naming::PoetEntry> poets = naming::embeddedPoems().listPoets({});
    if (context.cancelled()) return;
    context.post([self, poets = std::move(poets)]() mutable {
        if (!self) return;
        self->listedPoet_ = -1;
        self->poetModel_->setPoets(std::move(poets));
        self->find_->setEnabled(true);
    });
}

void PoemPages::find() {
    const naming::PoemSearch by =
        byTitle_->isChecked() ? naming::PoemSearch::ByTitle : naming::PoemSearch::ByPoet;
    naming::PoemLibrary::SearchResult r =
        naming::embeddedPoems().search(by, toGbk(search_->text()));
    listedPoet_ = -1;
    if (r.poets)
        poetModel_->setPoets(std::move(r.poetRows));
    else
        poemModel_->setPoems(std::move(r.poemRows));
}

void PoemPages::choosePoet(int row) {
    const std::string name(poetModel_->poet(row).name);
    poemModel_->setPoems(naming::embeddedPoems().listPoems(naming::PoemSearch::ByPoet, name));
    listedPoet_ = row;
}

void PoemPages::showPoem(int row) {
    selectedPoem_ = poemModel_->poem(row);
    QString text = fromGbk(naming::poemDisplayText(selectedPoem_->text));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text_->setPlainText(text);
}

void PoemPages::usePoem() {
    if (text_->toPlainText().isEmpty() || !selectedPoem_) {
        window_.services().inform(&window_, title(), storedText("naming.no_poem"));
        return;
    }
    buildCharBoxes();
    tabs_->setCurrentIndex(CharactersTab);
}

void PoemPages::buildCharBoxes() {
    use_->setEnabled(false);
    for (QCheckBox* box : boxes_) delete box;
    boxes_.clear();
    const std::vector<std::string> chars = naming::poemCharacters(selectedPoem_->text);
    const bool yahei = fontInstalled(QStringLiteral("微软雅黑"));
    boxes_.reserve(chars.size());
    int i = 0;
    for (const std::string& c : chars) {
        const naming::BoxRect r = naming::charBoxRect(++i, kCanvasLeft);
        auto* box = new QCheckBox(fromGbk(c), charCanvas_);
        box->setGeometry(r.x, r.y, r.width, r.height);
        box->setChecked(true);
        if (yahei) box->setFont(QFont(QStringLiteral("微软雅黑"), box->font().pointSize()));
        box->show();
        boxes_.push_back(box);
    }
    const int rows = (i + naming::kCharBoxesPerRow - 1) / naming::kCharBoxesPerRow;
    charCanvas_->resize(charCanvas_->width(), naming::charBoxRect(1, 0).y * 2 + 20 * rows);
    charFrame_->verticalScrollBar()->setValue(0);
    selectAll_->setChecked(true);
    use_->setEnabled(true);
}

void PoemPages::startPoemNaming() {
    std::vector<std::string> ticked;
    for (QCheckBox* box : boxes_)
        if (box->isChecked()) ticked.push_back(toGbk(box->text()));
    if (ticked.empty()) {
        window_.services().inform(&window_, title(), storedText("naming.no_char_ticked"));
        return;
    }
    const bool precise = precise_->isChecked();
    const naming::BirthInput saved = naming::savedBirthInput();
    const NameDatabase db = currentNameDatabase();
    naming::NameLists lists{db.boyOneChar, db.girlOneChar, db.boyTwoChar, db.girlTwoChar, {}, {}};

    QPointer<PoemPages> self(this);
    window_.poemWorker().restart([self, saved, lists = std::move(lists), ticked,
                                  precise](WorkerContext& context) {
        naming::RunControl control;
        control.stop = context.stopToken();
        control.progress = [&context, self](naming::ProgressStep step, int position, int maximum) {
            context.post([self, step, position, maximum] {
                if (self) self->showProgress(step, position, maximum);
            });
        };
        const std::string names =
            naming::pickPoemNames(saved, lists, naming::kPoemLimit, ticked, precise, control);
        if (context.cancelled()) return;
        std::vector<naming::ReportRow> rows =
            naming::candidateRows(saved.surname, names, nullptr, true, context.stopToken());
        if (context.cancelled()) return;
        context.post([self, rows = std::move(rows)]() mutable {
            if (self) self->showResults(std::move(rows));
        });
    });
    tabs_->setCurrentIndex(ResultTab);
}

void PoemPages::showProgress(naming::ProgressStep step, int position, int maximum) {
    switch (step) {
        case naming::ProgressStep::Start:
            progress_->setRange(0, maximum);
            progress_->setValue(0);
            progress_->show();
            break;
        case naming::ProgressStep::Advance:
            progress_->setValue(position);
            break;
        case naming::ProgressStep::Finish:
            progress_->setValue(maximum);
            progress_->hide();
            break;
    }
}

void PoemPages::showResults(std::vector<naming::ReportRow> rows) {
    results_->clear();
    // The check box counts only at the end of a run.
    if (sort_->isChecked()) {
        waiting_->show();
        waiting_->raise();
        naming::ReportList list;
        list.rows = std::move(rows);
        naming::sortReportList(list, naming::kColScore, false, false,
                               int(naming::SortType::Number));
        rows = std::move(list.rows);
        waiting_->hide();
    }
    results_->setRows(rows, false);
    refreshLikeButton();
}

void PoemPages::refreshLikeButton() {
    const int row = results_->selectedIndex();
    const std::string source =
        row < 0 ? std::string()
                : naming::sourceCaption(naming::sourceOf(results_->rowAt(row)[naming::kColGiven]));
    source_->setText(source.empty() ? QString() : QStringLiteral("出处：") + fromGbk(source));
    if (row < 0) {
        like_->setText(QStringLiteral("喜欢"));
        like_->setEnabled(false);
        return;
    }
    const bool liked = isLiked(fromGbk(results_->rowAt(row)[naming::kColFullName]));
    like_->setText(liked ? QStringLiteral("已关注") : QStringLiteral("喜欢"));
    like_->setEnabled(!liked);
}

void PoemPages::likeSelectedName() {
    const int row = results_->selectedIndex();
    if (row < 0) return;
    likeName(fromGbk(results_->rowAt(row)[naming::kColFullName]));
    window_.services().inform(&window_, title(), QStringLiteral("已加入到喜欢的列表!"));
    refreshLikeButton();
}

}  // namespace langhe::ui
