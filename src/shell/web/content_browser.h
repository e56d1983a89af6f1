// The browser engine's side of Browser, built into the module liblanghe_web
// (the only code that links Qt WebEngine). Tests link the module and reach
// the engine through contentBrowser().
#pragma once

#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>
#include <vector>

#include "shell/browser.h"

namespace langhe::ui {

// A page that never opens a window of its own: every request is refused and
// reported. It keeps the status-bar text (the link under the pointer). It goes
// only to addresses that webAddress accepts.
class ContentPage : public QWebEnginePage {
    Q_OBJECT
  public:
    ContentPage(bool (*webAddress)(const QUrl&), QObject* parent = nullptr);
    QString statusText() const { return statusText_; }

  signals:
    void newWindowRefused();

  protected:
    QWebEnginePage* createWindow(WebWindowType type) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

  private:
    bool (*webAddress_)(const QUrl&);
    QString statusText_;
};

class ContentBrowser : public QWebEngineView, public Browser {
    Q_OBJECT
  public:
    ContentBrowser(bool (*webAddress)(const QUrl&), QWidget* parent = nullptr);
    ContentPage* contentPage() const { return page_; }

    QWidget* widget() override { return this; }
    void load(const QUrl& url) override { setUrl(url); }
    QUrl address() const override { return url(); }
    QString linkStatus() const override { return page_->statusText(); }
    void onLoadFinished(std::function<void(bool)> done) override;
    void onNewWindowRefused(std::function<void()> refused) override;

  private:
    ContentPage* page_;
};

// The engine behind a Browser the module made (null for any other).
inline ContentBrowser* contentBrowser(Browser* browser) {
    return dynamic_cast<ContentBrowser*>(browser);
}

}  // namespace langhe::ui
