#include "shell/browser.h"

#include <dlfcn.h>
#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QWidget>

#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/http.h"

namespace langhe::ui {
namespace {

bool webAddress(const QUrl& url) {
    if (url.toString() == QStringLiteral("about:blank")) return true;
    const QByteArray address = url.toEncoded();
    return platform::isWebAddress(
        std::string_view(address.constData(), std::size_t(address.size())));
}

// Already in the process (a program that links the module), else beside the
// executable (a build or a portable copy), else where the package installs it
// (its library folder, relative to the program's).
MakeBrowserFunction loadModule() {
    if (void* linked = ::dlsym(RTLD_DEFAULT, kMakeBrowserSymbol))
        return reinterpret_cast<MakeBrowserFunction>(linked);
    const QString folder = QCoreApplication::applicationDirPath();
    QStringList places{folder + QStringLiteral("/liblanghe_web.so")};
#ifdef LANGHE_WEB_MODULE
    places << folder + QStringLiteral("/" LANGHE_WEB_MODULE);
#endif
    for (const QString& file : places) {
        auto* library = new QLibrary(file);  // stays loaded for the whole run
        if (auto make = reinterpret_cast<MakeBrowserFunction>(library->resolve(kMakeBrowserSymbol)))
            return make;
        delete library;
    }
    std::fprintf(stderr, "langhe: the browser module is missing; web pages stay blank\n");
    return nullptr;
}

std::once_flag loaded;
MakeBrowserFunction make = nullptr;

MakeBrowserFunction module() {
    std::call_once(loaded, [] { make = loadModule(); });
    return make;
}

// Stands in for the browser when the module cannot be loaded.
class BlankBrowser : public Browser {
  public:
    explicit BlankBrowser(QWidget* parent) : widget_(new QWidget(parent)) {}
    QWidget* widget() override { return widget_; }
    void load(const QUrl& url) override { address_ = url; }
    QUrl address() const override { return address_; }
    QString linkStatus() const override { return {}; }
    void onLoadFinished(std::function<void(bool)>) override {}
    void onNewWindowRefused(std::function<void()>) override {}

  private:
    QWidget* widget_;
    QUrl address_;
};

}  // namespace

Browser* makeBrowser(QWidget* parent) {
    if (MakeBrowserFunction make = module()) return make(parent, webAddress);
    // Deleted with its widget.
    auto* blank = new BlankBrowser(parent);
    QObject::connect(blank->widget(), &QObject::destroyed, [blank] { delete blank; });
    return blank;
}

void preloadBrowserEngine() {
    static std::once_flag started;
    std::call_once(started, [] { std::thread([] { module(); }).detach(); });
}

}  // namespace langhe::ui
