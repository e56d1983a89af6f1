#include "shell/online_content.h"

#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <atomic>
#include <memory>

#include "online/name_database.h"
#include "platform/files.h"
#include "platform/http.h"
#include "shell/about_window.h"
#include "shell/main_window.h"
#include "shell/pages.h"
#include "shell/text_boundary.h"
#include "shell/video_window.h"
#include "startup/startup.h"

namespace langhe::ui {

void openNewWindowsIn(Browser* browser, std::function<void(const QUrl&)> openInBrowser) {
    browser->onNewWindowRefused([browser, open = std::move(openInBrowser)] {
        const QByteArray link = browser->linkStatus().trimmed().toUtf8();
        const std::string_view text(link.constData(), std::size_t(link.size()));
        if (!text.empty() && platform::isWebAddress(text)) open(QUrl(QString::fromUtf8(link)));
    });
}

namespace {

using Options = std::shared_ptr<const OnlineContentOptions>;
// Gives the browser of a panel, made on first use.
using BrowserMaker = std::function<Browser*()>;

QUrl urlOf(const std::string& gbkAddress) {
    return QUrl(fromGbk(gbkAddress));
}

// The configuration source with the worker's waits: a cancelled run stops
// asking the site and stops waiting at once.
ConfigSource cancellable(const ConfigSource& source, const WorkerContext& context) {
    ConfigSource s = source;
    s.get = [get = source.get, &context](std::string_view address) {
        return context.cancelled() || !get ? std::string() : get(address);
    };
    s.pause = [&context](std::chrono::milliseconds ms) { context.sleepFor(int(ms.count())); };
    return s;
}

// Step 4 of the remote start-up and the reconnect routine: update the name
// database and show the outcome in the status line.
void updateCloudStatus(MainWindow* window, const RemoteConfig& config, WorkerContext& context) {
    bool ok = false;
    if (!config.nameDatabaseAddress.empty()) {
        NameDatabaseUpdate update = defaultNameDatabaseUpdate();
        update.pause = [&context](std::chrono::milliseconds ms) {
            context.sleepFor(int(ms.count()));
        };
        update.showVersion = [window, &context](const std::string& label) {
            const QString text = fromGbk(label);
            context.post([window, text] {
                if (HomePage* home = window->homePage()) home->versionLabel()->setText(text);
            });
        };
        ok = updateNameDatabase(config, update);
    }
    context.post([window, ok] {
        HomePage* home = window->homePage();
        if (!home) return;
        home->setStatus(ok ? HomePage::Status::Success : HomePage::Status::Failure);
        home->statusText()->setText(ok ? QStringLiteral("成功连接至云服务器")
                                       : QStringLiteral("连接云服务器失败"));
    });
}

// On the user-interface thread: the information box, then the update program
// or the update page, then the end of the process.
void demandUpdate(MainWindow* window, const OnlineContentOptions& options,
                  const RemoteConfig& config) {
    const MainWindow::Services& services = window->services();
    services.inform(window, window->caption(), storedText("online_ui.updateRequired"));
    const std::string folder = platform::programFolder();
    const std::string updater = updateProgramPath(folder);
    if (platform::fileExists(updater)) {
        const std::string self = startup::executablePath();
        QStringList arguments;
        for (const std::string& argument :
             updateProgramArguments(self.substr(self.find_last_of('/') + 1)))
            arguments << fromUtf8Path(argument);
        options.startDetached(fromUtf8Path(updater), arguments);
    } else if (platform::isWebAddress(config.updateAddress)) {
        // Only a web address goes to the default browser, never a file or script.
        options.openInBrowser(urlOf(config.updateAddress));
    }
    services.exit(0);
}

void remoteStartup(MainWindow* window, const Options& options, const BrowserMaker& newsBrowser,
                   WorkerContext& context) {
    const RemoteConfig config = fetchRemoteConfig(cancellable(options->source, context));
    setCurrentRemoteConfig(config);
    if (context.cancelled()) return;

    // News panel.
    const QString news = fromGbk(config.newsAddress);
    context.post([window, news, options, newsBrowser] {
        HomePage* home = window->homePage();
        if (!home) return;
        if (!news.isEmpty()) {
            Browser* browser = newsBrowser();
            home->newsTimer()->start(options->newsTimeoutMs);
            browser->load(QUrl(news));
        } else {
            home->newsPanel()->setCurrentIndex(2);
            home->retryButton()->hide();
        }
    });

    // Version check: the program ends here, without the database update.
    if (updateRequired(config, startup::programVersion())) {
        auto handled = std::make_shared<std::atomic<bool>>(false);
        context.post([window, options, config, handled] {
            demandUpdate(window, *options, config);
            *handled = true;
        });
        while (!*handled && context.sleepFor(20)) {
        }
        return;
    }

    updateCloudStatus(window, config, context);
}

void refreshCloudStatus(MainWindow* window, WorkerContext& context) {
    context.post([window] {
        HomePage* home = window->homePage();
        if (!home) return;
        home->statusText()->setText(QStringLiteral("正在连接云服务器..."));
        home->setStatus(HomePage::Status::Connecting);
    });
    updateCloudStatus(window, currentRemoteConfig(), context);
}

// The browser of a panel, made the first time it is needed: the browser
// engine starts with the first browser, so the window shows without waiting
// for it. setUp connects the new browser.
BrowserMaker browserMaker(QWidget* area, std::function<void(Browser*)> setUp) {
    auto made = std::make_shared<Browser*>(nullptr);
    return [area, setUp = std::move(setUp), made]() -> Browser* {
        if (!*made) {
            *made = makeBrowser(area);
            area->layout()->addWidget((*made)->widget());
            setUp(*made);
        }
        return *made;
    };
}

// Runs action once, when widget is first shown.
class FirstShow : public QObject {
  public:
    FirstShow(QWidget* widget, std::function<void()> action)
        : QObject(widget), action_(std::move(action)) {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            deleteLater();
            action_();
        }
        return false;
    }

  private:
    std::function<void()> action_;
};

BrowserMaker installNewsPanel(MainWindow& window, const Options& options) {
    HomePage* home = window.homePage();
    MainWindow* w = &window;
    auto showBanner = [w] {
        const std::string banner = currentRemoteConfig().bannerText;
        if (!banner.empty()) w->frame().setBannerText(fromGbk(banner));
    };
    BrowserMaker browser =
        browserMaker(home->newsBrowserArea(), [home, showBanner, options](Browser* b) {
            b->onLoadFinished([home, b, showBanner](bool ok) {
                // A failed load keeps the requested address in Qt; it is no
                // news page.
                const QString news = fromGbk(currentRemoteConfig().newsAddress);
                if (ok && !news.isEmpty() && b->address().toString() == news)
                    home->newsPanel()->setCurrentIndex(1);
                showBanner();
            });
            openNewWindowsIn(b, options->openInBrowser);
        });
    QObject::connect(home->newsTimer(), &QTimer::timeout, home, [home, showBanner] {
        home->newsTimer()->stop();
        if (home->newsPanel()->currentIndex() == 0) home->newsPanel()->setCurrentIndex(2);
        showBanner();
    });
    QObject::connect(home->retryButton(), &QPushButton::clicked, home, [home, browser, options] {
        home->newsPanel()->setCurrentIndex(0);
        browser()->load(QUrl(fromGbk(currentRemoteConfig().newsAddress)));
        home->newsTimer()->start(options->newsTimeoutMs);
    });
    return browser;
}

void installKnowledgePages(MainWindow& window) {
    NamingKnowledgePage* naming = window.namingKnowledgePage();
    BrowserMaker list = browserMaker(naming->browserArea(), [naming](Browser* b) {
        b->onLoadFinished([naming](bool) { naming->hideHint(); });
    });
    new FirstShow(naming, [list] { list(); });
    QObject::connect(naming, &NamingKnowledgePage::articleChosen, naming, [list](int row) {
        if (auto address = articleListAddress(currentRemoteConfig().contentBaseAddress, row))
            list()->load(urlOf(*address));
    });

    ParentingKnowledgePage* parenting = window.parentingKnowledgePage();
    BrowserMaker tree = browserMaker(parenting->browserArea(), [parenting](Browser* b) {
        b->onLoadFinished([parenting](bool) { parenting->hideHint(); });
    });
    new FirstShow(parenting, [tree] { tree(); });
    QObject::connect(parenting, &ParentingKnowledgePage::itemChosen, parenting, [tree](int index) {
        if (auto address = knowledgeTreeAddress(currentRemoteConfig().contentBaseAddress, index))
            tree()->load(urlOf(*address));
    });
}

}  // namespace

void installOnlineContent(MainWindow& window, OnlineContentOptions options) {
    if (!options.openInBrowser)
        options.openInBrowser = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    if (!options.startDetached)
        options.startDetached = [](const QString& program, const QStringList& arguments) {
            return QProcess::startDetached(program, arguments);
        };
    const auto shared = std::make_shared<const OnlineContentOptions>(std::move(options));
    const BrowserMaker news = installNewsPanel(window, shared);
    installKnowledgePages(window);
    window.setWindowFactory(QStringLiteral("教学视频"), [shared](QWidget* parent) -> QDialog* {
        return new VideoWindow(currentRemoteConfig().videos, shared->openInBrowser, parent);
    });
    window.setWindowFactory(QStringLiteral("关于我们"), [shared](QWidget* parent) -> QDialog* {
        return new AboutWindow(currentRemoteConfig().aboutAddress, shared->openInBrowser, parent);
    });

    MainWindow* w = &window;
    StartupHooks& hooks = window.startupHooks();
    hooks.remoteStartup = [w, shared, news](WorkerContext& context) {
        remoteStartup(w, shared, news, context);
    };
    hooks.refreshCloudStatus = [w](WorkerContext& context) { refreshCloudStatus(w, context); };
}

void installOnlineContent(MainWindow& window) {
    installOnlineContent(window, OnlineContentOptions{});
}

}  // namespace langhe::ui
