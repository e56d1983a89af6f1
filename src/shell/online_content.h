// The online content of the main window: the remote part of start-up (remote
// configuration, news panel, version check, name-database update and status
// line), the reconnect routine, and the browsers of the home page and the two
// knowledge pages.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

#include "online/remote_config.h"
#include "shell/browser.h"

namespace langhe::ui {

class MainWindow;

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
void openNewWindowsIn(Browser* browser, std::function<void(const QUrl&)> openInBrowser);

// Puts the browsers into the pages, sets the remote start-up and reconnect
// hooks and installs the windows "教学视频" and "关于我们"; call before
// MainWindow::create().
void installOnlineContent(MainWindow& window, OnlineContentOptions options);
void installOnlineContent(MainWindow& window);

}  // namespace langhe::ui
