#include "shell/pages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <string_view>
#include <vector>

#include "chars/embedded.h"
#include "shell/control_skin.h"
#include "shell/pictures.h"
#include "shell/text_boundary.h"
#include "startup/startup.h"

#ifdef LANGHE_HAVE_ARTICLE_TITLES
LANGHE_DECLARE_EMBEDDED(article_titles_gbk)
#endif
#ifdef LANGHE_HAVE_KNOWLEDGE_TREE
LANGHE_DECLARE_EMBEDDED(knowledge_tree_gbk)
#endif

namespace langhe::ui {
namespace {

// Lines of an embedded list, without CR and empty lines. LF and CR never
// occur inside a GBK character, so a byte split is safe.
std::vector<std::string_view> lines(std::string_view data) {
    std::vector<std::string_view> out;
    while (!data.empty()) {
        std::size_t end = data.find('\n');
        std::string_view line = data.substr(0, end);
        data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

std::string_view articleTitles() {
#ifdef LANGHE_HAVE_ARTICLE_TITLES
    return LANGHE_EMBEDDED(article_titles_gbk);
#else
    return {};
#endif
}

std::string_view knowledgeTree() {
#ifdef LANGHE_HAVE_KNOWLEDGE_TREE
    return LANGHE_EMBEDDED(knowledge_tree_gbk);
#else
    return {};
#endif
}

QLabel* makeHint(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("hint", true);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

PagePanel::PagePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QLatin1String(kPanelObjectName));
    setAttribute(Qt::WA_StyledBackground, true);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

HomePage::HomePage(QWidget* parent) : PagePanel(parent) {
    basicGroup_ = new QGroupBox(QStringLiteral("① 基本信息设置"), this);
    basicGroup_->setGeometry(10, 6, 500, 292);
    auto* basicLayout = new QVBoxLayout(basicGroup_);
    basicHint_ = makeHint(storedText("shell.pageComingSoon"), basicGroup_);
    basicLayout->addWidget(basicHint_);

    auto* modeGroup = new QGroupBox(QStringLiteral("② 选择取名模式"), this);
    modeGroup->setGeometry(10, 306, 500, 176);
    const QString modeNames[4] = {QStringLiteral("普通取名"), QStringLiteral("高分取名"),
                                  QStringLiteral("诗词取名"), QStringLiteral("缘分取名")};
    for (int k = 0; k < 4; ++k) {
        auto* b = new QPushButton(modeNames[k], modeGroup);
        b->setProperty("bigButton", true);
        b->setGeometry(24 + (k % 2) * 236, 34 + (k / 2) * 68, 216, 54);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, k] { emit modeClicked(k); });
        modeButtons_[k] = b;
    }

    // Right column.
    auto* badge = new QLabel(this);
    badge->setGeometry(528, 12, 80, 80);
    badge->setPixmap(embeddedPixmap(QStringLiteral("home_badge.png")));
    auto* hostCaption = new QLabel(QStringLiteral("计算机名称："), this);
    hostCaption->setGeometry(620, 28, 150, 20);
    hostName_ = new QLabel(this);
    hostName_->setObjectName(QStringLiteral("hostNameLabel"));
    hostName_->setGeometry(620, 52, 155, 22);
    hostName_->setStyleSheet(QStringLiteral("color:#1b6a80; font-weight:bold;"));

    videoButton_ = new QPushButton(this);
    videoButton_->setGeometry(528, 104, 80, 64);
    videoButton_->setIcon(embeddedPixmap(QStringLiteral("video_tutorial.png")));
    videoButton_->setIconSize(QSize(48, 48));
    videoButton_->setToolTip(QStringLiteral("视频教学"));
    // An icon-only button: screen readers need its name.
    videoButton_->setAccessibleName(QStringLiteral("视频教学"));
    videoButton_->setCursor(Qt::PointingHandCursor);
    videoLabel_ = new ClickableLabel(QStringLiteral("视频教学"), this);
    videoLabel_->setGeometry(620, 124, 150, 24);
    videoLabel_->setCursor(Qt::PointingHandCursor);
    videoLabel_->setStyleSheet(QStringLiteral("color:#c0392b; font-size:11pt; font-weight:bold;"));
    connect(videoButton_, &QPushButton::clicked, this, &HomePage::videoRequested);
    connect(videoLabel_, &ClickableLabel::clicked, this, &HomePage::videoRequested);

    news_ = new QStackedWidget(this);
    news_->setGeometry(522, 180, 254, 270);
    news_->setObjectName(QStringLiteral("newsPanel"));
    news_->setStyleSheet(
        QStringLiteral("QStackedWidget#newsPanel{border:1px solid #b7d0d9; border-radius:4px;"
                       " background:#ffffff;}"));
    auto makeNotice = [this](const QString& picture, const QString& text, QPushButton** button) {
        auto* page = new QWidget(news_);
        auto* layout = new QVBoxLayout(page);
        layout->addStretch();
        auto* pic = new QLabel(page);
        pic->setPixmap(embeddedPixmap(picture));
        pic->setAlignment(Qt::AlignCenter);
        layout->addWidget(pic);
        auto* label = makeHint(text, page);
        layout->addWidget(label);
        if (button) {
            *button = new QPushButton(QStringLiteral("点击重试"), page);
            layout->addWidget(*button, 0, Qt::AlignHCenter);
        }
        layout->addStretch();
        return page;
    };
    news_->addWidget(
        makeNotice(QStringLiteral("news_loading.png"), QStringLiteral("载入中……"), nullptr));
    newsBrowserArea_ = new QWidget(news_);
    new QVBoxLayout(newsBrowserArea_);
    newsBrowserArea_->layout()->setContentsMargins(1, 1, 1, 1);
    news_->addWidget(newsBrowserArea_);
    news_->addWidget(
        makeNotice(QStringLiteral("news_failed.png"), QStringLiteral("读取失败!"), &retry_));
    newsTimer_ = new QTimer(this);
    newsTimer_->setSingleShot(true);

    // The status line: picture, text, version label and refresh picture in a
    // row. The version label always gets the width of its text (at any font
    // size or scale); the status text takes what is left.
    auto* statusRow = new QWidget(this);
    statusRow->setGeometry(522, 460, 254, 22);
    auto* row = new QHBoxLayout(statusRow);
    row->setContentsMargins(2, 0, 0, 0);
    row->setSpacing(4);
    statusPicture_ = new QLabel(statusRow);
    statusPicture_->setFixedSize(16, 16);
    statusText_ = new QLabel(QStringLiteral("正在连接云服务器..."), statusRow);
    statusText_->setMinimumWidth(0);
    statusText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    version_ = new QLabel(statusRow);
    version_->setObjectName(QStringLiteral("标签_姓名数据库_版本号"));
    version_->setStyleSheet(QStringLiteral("color:#6f868e;"));
    version_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    refresh_ = new ClickableLabel(statusRow);
    refresh_->setFixedSize(16, 16);
    refresh_->setPixmap(embeddedPixmap(QStringLiteral("status_refresh.png")));
    refresh_->setCursor(Qt::PointingHandCursor);
    refresh_->setToolTip(QStringLiteral("重新连接云服务器"));
    refresh_->setAccessibleName(refresh_->toolTip());
    row->addWidget(statusPicture_);
    row->addWidget(statusText_, 1);
    row->addWidget(version_);
    row->addWidget(refresh_);
    spinner_ = new QTimer(this);
    spinner_->setInterval(100);
    connect(spinner_, &QTimer::timeout, this, &HomePage::advanceSpinner);
    setStatus(Status::Connecting);
}

void HomePage::setBasicInfoPanel(QWidget* panel) {
    basicHint_->hide();
    basicGroup_->layout()->addWidget(panel);
    // The panel arrives after the page was built: put its controls first in
    // the tab order, as they stand first on the page, before the mode buttons.
    QWidget* previous = nullptr;
    for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        if (previous) setTabOrder(previous, w);
        previous = w;
    }
    if (previous) setTabOrder(previous, modeButtons_[0]);
}

QLineEdit* HomePage::surnameBox() const {
    return basicGroup_->findChild<QLineEdit*>(QStringLiteral("surnameBox"));
}

void HomePage::setStatus(Status status) {
    status_ = status;
    if (status == Status::Connecting) {
        spinnerFrame_ = 0;
        advanceSpinner();
        spinner_->start();
        return;
    }
    spinner_->stop();
    statusPicture_->setPixmap(embeddedPixmap(status == Status::Success
                                                 ? QStringLiteral("status_ok.png")
                                                 : QStringLiteral("status_fail.png")));
}

void HomePage::advanceSpinner() {
    static const QPixmap strip = embeddedPixmap(QStringLiteral("status_connecting.png"));
    // Frames of 16 x 16 logical pixels; the strip may be drawn at twice that.
    const int side = qRound(16 * strip.devicePixelRatio());
    const int frames = std::max(1, strip.width() / side);
    QPixmap frame = strip.copy((spinnerFrame_ % frames) * side, 0, side, side);
    frame.setDevicePixelRatio(strip.devicePixelRatio());
    statusPicture_->setPixmap(frame);
    ++spinnerFrame_;
}

PlaceholderPage::PlaceholderPage(const QString& groupTitle, QWidget* parent) : PagePanel(parent) {
    group_ = new QGroupBox(groupTitle, this);
    group_->setGeometry(10, 6, 765, 476);
    auto* layout = new QVBoxLayout(group_);
    layout->addWidget(makeHint(storedText("shell.pageComingSoon"), group_));
}

NamingPlaceholderPage::NamingPlaceholderPage(QWidget* parent)
    : PlaceholderPage(QStringLiteral("宝宝取名"), parent) {
    group()->setGeometry(10, 6, 620, 476);
    generate_ = new QPushButton(QStringLiteral("生成姓名"), this);
    generate_->setObjectName(QStringLiteral("generateButton"));
    generate_->setProperty("bigButton", true);
    generate_->setGeometry(642, 18, 132, 44);
    generate_->setEnabled(false);
    chart_ = new QPushButton(QStringLiteral("生辰八字查询"), this);
    chart_->setGeometry(642, 72, 132, 32);
}

KnowledgePage::KnowledgePage(QWidget* chooser, const QString& hint, QWidget* parent)
    : PagePanel(parent) {
    chooser->setParent(this);
    chooser->setGeometry(8, 8, 236, 476);
    browserArea_ = new QWidget(this);
    browserArea_->setGeometry(252, 8, 525, 476);
    browserArea_->setObjectName(QStringLiteral("browserArea"));
    browserArea_->setAttribute(Qt::WA_StyledBackground, true);
    browserArea_->setStyleSheet(QStringLiteral(
        "QWidget#browserArea{background:#ffffff; border:1px solid #b7d0d9; border-radius:3px;}"));
    auto* layout = new QVBoxLayout(browserArea_);
    layout->setContentsMargins(1, 1, 1, 1);
    hint_ = makeHint(hint, this);
    hint_->setGeometry(252, 8, 525, 476);
    hint_->setStyleSheet(QStringLiteral("font-size:11pt; color:#5b7d88;"));
    hint_->raise();
}

void KnowledgePage::hideHint() {
    hint_->hide();
}

NamingKnowledgePage::NamingKnowledgePage(QWidget* parent)
    : NamingKnowledgePage(new QListWidget, parent) {}

NamingKnowledgePage::NamingKnowledgePage(QListWidget* list, QWidget* parent)
    : KnowledgePage(list, QStringLiteral("请在左侧选择您想了解的取名知识！"), parent), list_(list) {
    list_->setObjectName(QStringLiteral("articleList"));
    list_->setAlternatingRowColors(true);
    for (std::string_view title : lines(articleTitles())) list_->addItem(fromGbk(title));
    // The list has a one-column header in the design; a label carries it here.
    list_->setGeometry(8, 32, 236, 452);
    auto* caption = new QLabel(QStringLiteral("文章标题(点击查看)"), this);
    caption->setGeometry(8, 8, 236, 24);
    caption->setStyleSheet(QStringLiteral(
        "background:#e7f1f5; border:1px solid #b7d0d9; border-bottom:none; padding-left:6px;"
        " color:#1b4a58; font-weight:bold;"));
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) emit articleChosen(row);
    });
}

ParentingKnowledgePage::ParentingKnowledgePage(QWidget* parent)
    : ParentingKnowledgePage(new QTreeWidget, parent) {}

ParentingKnowledgePage::ParentingKnowledgePage(QTreeWidget* tree, QWidget* parent)
    : KnowledgePage(tree, QStringLiteral("请在左侧选择您想了解的育儿知识！"), parent), tree_(tree) {
    tree_->setObjectName(QStringLiteral("knowledgeTree"));
    tree_->setHeaderHidden(true);
    QTreeWidgetItem* header = nullptr;
    for (std::string_view line : lines(knowledgeTree())) {
        if (line.front() == '#') {
            header = new QTreeWidgetItem(tree_, QStringList{fromGbk(line.substr(1))});
        } else if (header) {
            new QTreeWidgetItem(header, QStringList{fromGbk(line)});
        }
    }
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
                if (item) emit itemChosen(flatIndex(item));
            });
}

void ParentingKnowledgePage::addDailyItems() {
    QTreeWidgetItem* first = tree_->topLevelItem(0);
    if (!first) first = new QTreeWidgetItem(tree_, QStringList{QStringLiteral("育儿知识天天读")});
    QList<QTreeWidgetItem*> items;
    items.reserve(startup::kDailyItems);
    for (int n = 1; n <= startup::kDailyItems; ++n)
        items.append(new QTreeWidgetItem(QStringList{fromGbk(startup::dailyItemText(n))}));
    first->insertChildren(0, items);
    first->setExpanded(false);
}

int ParentingKnowledgePage::flatIndex(const QTreeWidgetItem* item) const {
    int index = 0;
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* top = tree_->topLevelItem(i);
        if (top == item) return index;
        ++index;
        for (int j = 0; j < top->childCount(); ++j, ++index)
            if (top->child(j) == item) return index;
    }
    return -1;
}

QTreeWidgetItem* ParentingKnowledgePage::itemAt(int flat) const {
    int index = 0;
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree_->topLevelItem(i);
        if (index == flat) return top;
        ++index;
        if (flat < index + top->childCount())
            return flat >= index ? top->child(flat - index) : nullptr;
        index += top->childCount();
    }
    return nullptr;
}

ToolsPage::ToolsPage(QWidget* parent) : PagePanel(parent) {
    const QString captions[4] = {QStringLiteral("周公解梦"), QStringLiteral("五行查询"),
                                 QStringLiteral("生辰八字"), QStringLiteral("81数理表")};
    const QString colours[4] = {QStringLiteral("#7d5ba6"), QStringLiteral("#3f9a5b"),
                                QStringLiteral("#c0792b"), QStringLiteral("#2f7fb0")};
    for (int k = 0; k < 4; ++k) {
        auto* b = new QPushButton(captions[k], this);
        b->setProperty("bigButton", true);
        b->setGeometry(60 + (k % 2) * 350, 60 + (k / 2) * 200, 310, 160);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QPushButton{font-size:20pt; color:white; border:none;"
                                        " border-radius:14px; background:%1;}"
                                        "QPushButton:hover{background:%1; border:3px solid "
                                        "rgba(255,255,255,170);}"
                                        "QPushButton:pressed{padding-top:4px;}")
                             .arg(colours[k]));
        connect(b, &QPushButton::clicked, this, [this, k] { emit windowRequested(windowOf(k)); });
        buttons_[k] = b;
    }
}

QString ToolsPage::windowOf(int k) {
    static const QString names[4] = {QStringLiteral("周公解梦"), QStringLiteral("汉字五行"),
                                     QStringLiteral("生辰八字"), QStringLiteral("81数理表")};
    return k >= 0 && k < 4 ? names[k] : QString();
}

}  // namespace langhe::ui
