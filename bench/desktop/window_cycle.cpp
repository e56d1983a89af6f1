// Memory of the desktop program and its browser processes (the sum of Pss in
// /proc/PID/smaps_rollup over the process tree) at the idle home page, and
// after the dream, video and about windows were opened and closed ten times
// (each time with a page loaded in it). Builds the main window as the program
// does; run by bench/desktop/memory.py against a content site on port 18936.
#include <dirent.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/features.h"
#include "shell/fonts.h"
#include "shell/main_window.h"
#include "shell/pages.h"
#include "shell/video_window.h"
#include "shell/web/content_browser.h"
#include "shell/web_engine.h"
#include "tools/ui/dream_window.h"

using namespace langhe::ui;

namespace {

void settle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// This process and its descendants.
std::vector<int> processTree() {
    std::map<int, std::vector<int>> children;
    if (DIR* d = ::opendir("/proc")) {
        while (dirent* e = ::readdir(d)) {
            const int pid = std::atoi(e->d_name);
            if (pid <= 0) continue;
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string all((std::istreambuf_iterator<char>(stat)), {});
            const auto close = all.rfind(')');
            if (close == std::string::npos) continue;
            std::istringstream rest(all.substr(close + 2));
            std::string state;
            int ppid = 0;
            rest >> state >> ppid;
            children[ppid].push_back(pid);
        }
        ::closedir(d);
    }
    std::vector<int> tree{::getpid()};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (int child : children[tree[i]]) tree.push_back(child);
    return tree;
}

// The sum, and each process's share when detail is asked for.
double treePssMb(bool detail = false) {
    long kb = 0;
    for (int pid : processTree()) {
        std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
        for (std::string line; std::getline(rollup, line);) {
            if (line.rfind("Pss:", 0) != 0) continue;
            kb += std::atol(line.c_str() + 4);
            if (detail) std::printf("  %7d %6.1f MB\n", pid, std::atol(line.c_str() + 4) / 1024.0);
        }
    }
    return kb / 1024.0;
}

// Opens the window by name through the main window, loads a page in it, waits
// for the page, and closes it.
void openLoadAndClose(MainWindow& window, const QString& name) {
    QTimer::singleShot(0, [name] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* browser = modal ? modal->findChild<ContentBrowser*>() : nullptr;
        if (!browser) {
            if (modal) modal->close();
            return;
        }
        bool loaded = false;
        QObject::connect(browser, &QWebEngineView::loadFinished, [&loaded] { loaded = true; });
        if (auto* dream = qobject_cast<DreamWindow*>(modal))
            dream->dreamSearch(QStringLiteral("蛇"), dream->searchButton());
        else if (auto* video = qobject_cast<VideoWindow*>(modal))
            video->list()->setCurrentItem(video->list()->topLevelItem(0));
        if (!waitFor([&loaded] { return loaded; }, 15000))
            std::fprintf(stderr, "%s: no page loaded\n", qPrintable(name));
        settle(300);
        modal->close();
    });
    window.openWindow(name);
}

}  // namespace

int main(int argc, char** argv) {
    prepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutions();
    QApplication::setFont(QFont(cjkFamily(), 9));
    MainWindow window;
    MainWindow::Services services;
    services.ask = [](QWidget*, const QString&, const QString&) { return false; };
    window.setServices(services);
    installFeatures(window);
    window.create();
    if (!waitFor([&window] { return window.startupFinished(); }, 30000) ||
        !waitFor([&window] { return window.homePage()->newsPanel()->currentIndex() == 1; },
                 15000)) {
        std::fprintf(stderr, "window_cycle: no news page (is the site on port 18936?)\n");
        return 1;
    }
    settle(3000);
    const double idle = treePssMb(true);
    std::printf("idle home page: %.1f MB\n", idle);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    double afterFirst = 0;
    for (int round = 1; round <= rounds; ++round) {
        for (const char* name : {"周公解梦", "教学视频", "关于我们"})
            openLoadAndClose(window, QString::fromUtf8(name));
        settle(1500);
        const double now = treePssMb();
        std::printf("after round %d: %.1f MB\n", round, now);
        if (round == 1) afterFirst = now;
    }
    settle(3000);
    const double last = treePssMb(true);
    std::printf("after %d rounds, settled: %.1f MB (%+.1f MB since round 1, %+.1f MB since idle)\n",
                rounds, last, last - afterFirst, last - idle);
    std::fflush(stdout);
    std::_Exit(0);
}
