// The online content of the main window: the remote part of start-up (remote
// configuration, news panel, version check, name-database update and status
// line), the reconnect routine, and the browsers of the home page and the two
// knowledge pages.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>

#include "online/remote_config.h"

namespace langhe::ui {

class MainWindow;

// A page that never opens a window of its own: every request is refused and
// reported. It keeps the status-bar text (the link under the pointer). It goes
// only to web addresses: a navigation to a file, data, script or any other
// scheme is refused (the window shows what it shows for a failed load).
class ContentPage : public QWebEnginePage {
    Q_OBJECT
  public:
    explicit ContentPage(QObject* parent = nullptr);
    QString statusText() const { return statusText_; }

  signals:
    void newWindowRefused();

  protected:
    QWebEnginePage* createWindow(WebWindowType type) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

  private:
    QString statusText_;
};

class ContentBrowser : public QWebEngineView {
    Q_OBJECT
  public:
    explicit ContentBrowser(QWidget* parent = nullptr);
    ContentPage* contentPage() const { return page_; }

  private:
    ContentPage* page_;
};

struct OnlineContentOptions {
    ConfigSource source = defaultConfigSource();
    // The system's default browser (QDesktopServices::openUrl).
    std::function<void(const QUrl&)> openInBrowser;
    // Starts a program without waiting for it (QProcess::startDetached).
    std::function<bool(const QString& program, const QStringList& arguments)> startDetached;
    // How long the news panel waits for the news page before it shows "读取失败!".
    int newsTimeoutMs = 10000;
};

// A new-window request of browser opens the link under the pointer (its
// status-bar text, trimmed) with openInBrowser when it is an http or https
// address; the new window itself is always refused.
void openNewWindowsIn(ContentBrowser* browser, std::function<void(const QUrl&)> openInBrowser);

// Puts the browsers into the pages, sets the remote start-up and reconnect
// hooks and installs the windows "教学视频" and "关于我们"; call before
// MainWindow::create().
void installOnlineContent(MainWindow& window, OnlineContentOptions options);
void installOnlineContent(MainWindow& window);

}  // namespace langhe::ui
