// An embedded web browser. The browser engine is large (loading it takes a
// tenth of a second or more, before any window could show): it lives in a
// module of its own, liblanghe_web, loaded when the first browser is made or
// by preloadBrowserEngine, so the main window shows without waiting for it.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace langhe::ui {

class Browser {
  public:
    virtual ~Browser() = default;
    // The browser's widget, owned by the parent it was made in.
    virtual QWidget* widget() = 0;
    virtual void load(const QUrl& url) = 0;
    virtual QUrl address() const = 0;
    // The status-bar text: the address of the link under the pointer.
    virtual QString linkStatus() const = 0;
    // Runs done after every finished load (ok: the page loaded).
    virtual void onLoadFinished(std::function<void(bool ok)> done) = 0;
    // Runs refused when a page asks for a window of its own (always refused).
    virtual void onNewWindowRefused(std::function<void()> refused) = 0;
};

// A browser in parent. It goes only to web addresses: a navigation to a file,
// data, script or any other scheme is refused. Without the module it is a
// blank panel that loads nothing.
Browser* makeBrowser(QWidget* parent);

// Loads the module on a thread of its own (once); makeBrowser waits for it.
void preloadBrowserEngine();

// What the module exports (C linkage, looked up by name).
using MakeBrowserFunction = Browser* (*)(QWidget* parent, bool (*webAddress)(const QUrl&));
inline constexpr char kMakeBrowserSymbol[] = "langheMakeBrowser";

}  // namespace langhe::ui
