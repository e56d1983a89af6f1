#include "shell/web/content_browser.h"

#include <QDialog>
#include <QShortcut>

namespace langhe::ui {

ContentPage::ContentPage(bool (*webAddress)(const QUrl&), QObject* parent)
    : QWebEnginePage(parent), webAddress_(webAddress) {
    connect(this, &QWebEnginePage::linkHovered, this,
            [this](const QString& url) { statusText_ = url; });
}

QWebEnginePage* ContentPage::createWindow(WebWindowType) {
    emit newWindowRefused();
    return nullptr;
}

bool ContentPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
    return webAddress_ && webAddress_(url);
}

ContentBrowser::ContentBrowser(bool (*webAddress)(const QUrl&), QWidget* parent)
    : QWebEngineView(parent), page_(new ContentPage(webAddress, this)) {
    setPage(page_);
    // The page swallows the keys it gets, so Escape would never reach the
    // window around the browser: closing that window is done here, for every
    // window that shows a browser.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (auto* dialog = qobject_cast<QDialog*>(window())) dialog->close();
    });
}

void ContentBrowser::onLoadFinished(std::function<void(bool)> done) {
    connect(this, &QWebEngineView::loadFinished, this, std::move(done));
}

void ContentBrowser::onNewWindowRefused(std::function<void()> refused) {
    connect(page_, &ContentPage::newWindowRefused, this, std::move(refused));
}

}  // namespace langhe::ui

extern "C" Q_DECL_EXPORT langhe::ui::Browser* langheMakeBrowser(QWidget* parent,
                                                                bool (*webAddress)(const QUrl&)) {
    return new langhe::ui::ContentBrowser(webAddress, parent);
}
