// Shots of the online windows: the dream window after a search, the surname
// origin of the naming page's surname, a tutorial clip playing and the about
// window. They need the content site: a langhe-site of this build serves the
// source tree's document root on a free port for these shots only.
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>

#include "naming/ui/naming_page.h"
#include "online/remote_config.h"
#include "platform/http.h"
#include "shell/about_window.h"
#include "shell/main_window.h"
#include "shell/web/content_browser.h"
#include "shell/text_boundary.h"
#include "shell/video_window.h"
#include "shots.h"
#include "tools/ui/dream_window.h"
#include "tools/ui/surname_window.h"

namespace langhe::shots {
namespace {

namespace fs = std::filesystem;

// The document root to serve: the source tree's, or a copy of it with a
// stand-in clip while the tutorial clips are not there yet.
QString documentRoot(const fs::path& scratch) {
    const fs::path www = fs::path(LANGHE_SOURCE_DIR) / "site" / "www";
    if (fs::exists(www / "tutorials" / "video" / "1.webm")) return QString::fromStdString(www);
    const fs::path copy = scratch / "www";
    std::error_code ec;
    fs::remove_all(copy, ec);
    fs::copy(www, copy, fs::copy_options::recursive, ec);
    fs::create_directories(copy / "tutorials" / "video", ec);
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=480x270:rate=25", "-t",
                  "20", "-c:v", "libvpx", "-b:v", "600k", "-an",
                  QString::fromStdString((copy / "tutorials" / "video" / "1.webm").string())});
    if (!ffmpeg.waitForFinished(120000))
        std::fprintf(stderr, "no stand-in clip: ffmpeg did not run\n");
    return QString::fromStdString(copy.string());
}

bool pageLoaded(QWebEngineView* view, int ms = 15000) {
    bool loaded = false;
    auto c = QObject::connect(view, &QWebEngineView::loadFinished, [&loaded] { loaded = true; });
    const bool ok = waitFor([&loaded] { return loaded; }, ms);
    QObject::disconnect(c);
    return ok;
}

}  // namespace

void referenceShots(ShotContext& shot) {
    using namespace langhe::ui;
    MainWindow& window = shot.window;
    const fs::path scratch =
        fs::temp_directory_path() /
        ("langhe-shots-site-" + std::to_string(QCoreApplication::applicationPid()));
    QProcess site;
    site.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../site/langhe-site"),
               {"--port", "0", "--root", documentRoot(scratch)});
    QString base;
    if (site.waitForReadyRead(10000)) {
        const QString line = QString::fromUtf8(site.readLine());
        if (const qsizetype at = line.indexOf("http://"); at >= 0)
            base = line.mid(at).section('/', 0, 2);
    }
    if (base.isEmpty()) {
        std::fprintf(stderr, "langhe-site did not start; no shots of the online windows\n");
        return;
    }
    const RemoteConfig saved = currentRemoteConfig();
    setCurrentRemoteConfig(
        parseRemoteConfig(platform::httpGet(toGbk(base + QStringLiteral("/config.txt")))));

    {
        DreamWindow dream(window.services(), &window);
        dream.show();
        shot.settle(200);
        shot.save(&dream, QStringLiteral("40-dream-start"));
        QTreeWidget* tree = dream.tree();
        QTreeWidgetItem* body = tree->topLevelItem(4);
        tree->expandItem(body);
        tree->setCurrentItem(body->child(2));
        dream.dreamSearch(body->child(2)->text(0), tree);
        // The page is fetched on a worker; the tree is back once it is shown.
        for (int i = 0; i < 300 && !tree->isEnabled(); ++i) shot.settle(50);
        pageLoaded(contentBrowser(dream.browser()));
        shot.settle(500);
        shot.save(&dream, QStringLiteral("41-dream"));
    }
    if (auto* page = qobject_cast<NamingPage*>(window.page(MainWindow::NamingPageIndex))) {
        window.frame().clickToolbarItem(2);
        page->surnameBox()->setText(QStringLiteral("王"));
        if (auto* button = page->findChild<QPushButton*>(QStringLiteral("surnameOriginButton"))) {
            shot.settle(200);
            shot.save(&window, QStringLiteral("42-naming-surname-button"));
            button->click();
            // The surname list comes on a worker; the button is back once it is used.
            for (int i = 0; i < 300 && !button->isEnabled(); ++i) shot.settle(50);
            if (auto* origin = window.findChild<SurnameOriginWindow*>()) {
                pageLoaded(contentBrowser(origin->browser()));
                shot.settle(500);
                shot.save(origin, QStringLiteral("43-surname-origin"));
                origin->close();
            }
        }
    }
    {
        VideoWindow video(
            currentRemoteConfig().videos, [](const QUrl&) {}, &window);
        video.show();
        video.list()->setCurrentItem(video.list()->topLevelItem(0));
        pageLoaded(contentBrowser(video.browser()));
        // Scroll to the clip and let it play a little.
        contentBrowser(video.browser())->page()->runJavaScript(
            QStringLiteral("var v=document.querySelector('video');"
                           "if(v){v.scrollIntoView({block:'center'});v.muted=true;v.play();}"));
        shot.settle(3000);
        shot.save(&video, QStringLiteral("44-tutorial-video"));
    }
    {
        AboutWindow about(
            currentRemoteConfig().aboutAddress, [](const QUrl&) {}, &window);
        about.show();
        pageLoaded(contentBrowser(about.browser()));
        shot.settle(500);
        shot.save(&about, QStringLiteral("45-about"));
    }
    setCurrentRemoteConfig(saved);
    site.terminate();
    site.waitForFinished(5000);
    std::error_code ec;
    fs::remove_all(scratch, ec);
}

}  // namespace langhe::shots
