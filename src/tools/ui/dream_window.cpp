#include "tools/ui/dream_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "online/remote_config.h"
#include "platform/http.h"
#include "shell/online_content.h"
#include "shell/pictures.h"
#include "shell/text_boundary.h"
#include "shell/worker.h"
#include "tools/dream.h"

namespace langhe::ui {

void KeywordTree::mousePressEvent(QMouseEvent* event) {
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::mousePressEvent(event);
    QTreeWidgetItem* after = currentItem();
    // The search runs after the press is handled, so that a message box
    // does not open in the middle of the tree's own mouse handling.
    if (after && after != before)
        QMetaObject::invokeMethod(
            this, [this, after] { emit itemPicked(after); }, Qt::QueuedConnection);
}

DreamWindow::DreamWindow(MainWindow::Services services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
    setWindowTitle(QStringLiteral("周公解梦"));
    setFixedSize(794, 514);

    auto* picture = new QLabel(this);
    picture->setPixmap(embeddedPixmap(QStringLiteral("dream_banner.png")));
    picture->setGeometry(12, 10, 112, 112);
    top_ = new QLabel(this);
    top_->setGeometry(138, 14, 644, 104);
    top_->setWordWrap(true);
    top_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    top_->setStyleSheet(QStringLiteral("font-size:10.5pt; color:#3c3466;"));
    top_->setText(storedText("tools.dreamTopText"));

    auto* prompt = new QLabel(QStringLiteral("做梦的内容:"), this);
    prompt->setGeometry(8, 134, 76, 26);
    keyword_ = new QLineEdit(this);
    keyword_->setAccessibleName(QStringLiteral("做梦的内容"));
    keyword_->setGeometry(84, 134, 110, 26);
    prompt->setBuddy(keyword_);
    search_ = new QPushButton(QStringLiteral("搜索"), this);
    search_->setAccessibleName(search_->text());
    search_->setGeometry(198, 133, 55, 28);
    search_->setDefault(true);
    connect(search_, &QPushButton::clicked, this, &DreamWindow::searchClicked);

    tree_ = new KeywordTree(this);
    tree_->setAccessibleName(QStringLiteral("解梦关键词"));
    tree_->setGeometry(8, 168, 245, 308);
    tree_->setHeaderHidden(true);
    fillTree();
    connect(tree_, &KeywordTree::itemPicked, this, [this](QTreeWidgetItem* item) {
        if (item->parent()) dreamSearch(item->text(0), tree_);  // categories start nothing
    });

    browser_ = makeBrowser(this);
    browser_->widget()->setAccessibleName(QStringLiteral("解梦内容"));
    browser_->widget()->setGeometry(259, 131, 527, 347);
    prompt_ = new QLabel(QStringLiteral("请在左侧选择(或输入)您要解梦的关键词！"), this);
    prompt_->setAlignment(Qt::AlignCenter);
    prompt_->setGeometry(259, 131 + 347 / 2 - 14, 527, 28);
    prompt_->setStyleSheet(QStringLiteral("color:#555; font-size:11pt;"));
    browser_->onLoadFinished([prompt = prompt_](bool) { prompt->hide(); });
    fetch_ = new Worker(this);
}

void DreamWindow::fillTree() {
    for (const DreamCategory& category : dreamCategories()) {
        auto* top = new QTreeWidgetItem(tree_, {fromGbk(category.name)});
        for (const std::string& item : category.items) new QTreeWidgetItem(top, {fromGbk(item)});
        top->setExpanded(false);
    }
}

void DreamWindow::searchClicked() {
    if (keyword_->text().isEmpty()) {
        services_.inform(this, windowTitle(), storedText("tools.dreamEmptyKeyword"));
        keyword_->setFocus();
        return;
    }
    dreamSearch(keyword_->text(), search_);
}

void DreamWindow::dreamSearch(const QString& keyword, QWidget* starter) {
    // A new search replaces one still waiting; its control is usable again.
    if (starter_ && starter_ != starter) starter_->setEnabled(true);
    starter_ = starter;
    starter->setEnabled(false);
    setCursor(Qt::BusyCursor);
    const std::string address =
        dreamSearchAddress(currentRemoteConfig().dreamSearchAddress, toGbk(keyword));
    fetch_->restart([this, address](WorkerContext& context) {
        platform::HttpOptions options;
        options.stop = context.stopToken();
        std::string page = platform::httpGet(address, options);
        context.post([this, address, page = std::move(page)] {
            unsetCursor();
            // The starter stays disabled until the message is answered.
            showOutcome(address, page);
            endSearch();
            emit searchFinished();
        });
    });
}

bool DreamWindow::searching() const {
    return fetch_->isRunning();
}

void DreamWindow::showOutcome(const std::string& address, const std::string& page) {
    switch (decideDreamPage(page)) {
        case DreamOutcome::NotFound:
            services_.inform(this, QStringLiteral("周公解梦"), storedText("tools.dreamNotFound"));
            break;
        case DreamOutcome::Found:
            // The service's answer page is only ever a web page.
            if (platform::isWebAddress(address)) browser_->load(QUrl(fromGbk(address)));
            break;
        case DreamOutcome::NoAnswer:
            services_.error(this, QStringLiteral("周公解梦"), storedText("tools.dreamNoAnswer"));
            break;
    }
}

void DreamWindow::endSearch() {
    if (starter_) starter_->setEnabled(true);
    starter_ = nullptr;
    unsetCursor();
}

void DreamWindow::done(int result) {
    // Closing the window abandons a search that still waits.
    fetch_->stop(0);
    endSearch();
    QDialog::done(result);
}

}  // namespace langhe::ui
