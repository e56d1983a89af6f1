// Drives the desktop program's main window for scripts/screenshot: builds it as
// the program does, visits every page through the toolbar, saves one PNG per
// page plus the skin window, and prints the start-up times.
// Usage: langhe-screenshot <output folder>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/features.h"
#include "calendar/ui/birth_chart_window.h"
#include "eval/ui/element_window.h"
#include "eval/ui/number_table_window.h"
#include "eval/ui/scoring_page.h"
#include "online/name_database.h"
#include "platform/files.h"
#include "shell/fonts.h"
#include "shell/main_window.h"
#include "shell/skin_window.h"
#include "shell/text_boundary.h"
#include "shots.h"
#include "store/settings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

using langhe::ui::MainWindow;

// Milliseconds since this process started, from the kernel's accounting.
double sinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long start = 0;
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) start = std::stoull(field);
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0;
    uptimeFile >> uptime;
    return (uptime - double(start) / double(sysconf(_SC_CLK_TCK))) * 1000.0;
}

void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

namespace langhe::shots {

bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

void click(QWidget* widget, QPoint pos) {
    const QPointF local(pos), global(widget->mapToGlobal(pos));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

}  // namespace langhe::shots

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);

    // A fresh program folder and home, so that shots never depend on (or
    // touch) the user's own settings and desktop.
    const std::filesystem::path temp =
        std::filesystem::temp_directory_path() / ("langhe-shots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(temp / "home");
    langhe::platform::setProgramFolderForTesting((temp / "program").string());
    setenv("HOME", (temp / "home").c_str(), 1);
    // The name database the content site ships, as a first start downloads it.
    if (const auto db = langhe::platform::readFile(LANGHE_SOURCE_DIR "/site/www/data/names.ldb"))
        langhe::platform::writeFileAtomic(
            langhe::nameDatabasePath(langhe::platform::programFolder()), *db);
    langhe::writeSetting(langhe::serverIniPath(), langhe::ui::toGbk(QStringLiteral("常用")),
                         langhe::ui::toGbk(QStringLiteral("姓")),
                         langhe::ui::toGbk(QStringLiteral("李")));

    langhe::ui::installFontSubstitutions();
    QApplication::setFont(QFont(langhe::ui::cjkFamily(), 9));
    MainWindow window;
    MainWindow::Services services;
    services.ask = [](QWidget*, const QString&, const QString&) { return false; };
    services.inform = [](QWidget*, const QString&, const QString&) {};
    services.error = [](QWidget*, const QString&, const QString&) {};
    window.setServices(services);
    langhe::ui::installFeatures(window);

    double shownAt = -1, readyAt = -1;
    QObject::connect(&window, &MainWindow::startupDone, [&] { readyAt = sinceProcessStart(); });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (shownAt < 0 && window.isVisible()) shownAt = sinceProcessStart();
    });
    watch.start(1);
    window.create();
    QElapsedTimer wait;
    wait.start();
    while (readyAt < 0 && wait.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    watch.stop();
    std::printf("window shown: %.0f ms after process start\n", shownAt);
    std::printf("生成姓名 enabled: %.0f ms after process start\n", readyAt);
    settle(400);

    int failures = 0;
    auto save = [&](QWidget* widget, const QString& name) {
        const QString path = out + "/" + name + ".png";
        if (!widget->grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(path));
        }
    };
    struct Visit {
        int item;
        const char* name;
    };
    for (const Visit v :
         {Visit{1, "01-home"}, Visit{2, "02-naming"}, Visit{3, "03-poem"}, Visit{5, "05-scoring"},
          Visit{6, "06-nicknames"}, Visit{7, "07-naming-knowledge"},
          Visit{8, "08-parenting-knowledge"}, Visit{9, "09-tools"}}) {
        window.frame().clickToolbarItem(v.item);
        settle(300);
        save(&window, QString::fromLatin1(v.name));
    }
    // The scoring page with a report, then the reference windows in use.
    window.frame().clickToolbarItem(5);
    if (auto* scoring = qobject_cast<langhe::ui::ScoringPage*>(window.page(2))) {
        scoring->surnameBox()->setText(QStringLiteral("王"));
        scoring->givenNameBox()->setText(QStringLiteral("浩然"));
        scoring->monthBox()->setCurrentIndex(7);
        scoring->dayBox()->setCurrentIndex(22);
        scoring->scoreButton()->click();
        settle(300);
        save(&window, QStringLiteral("11-scoring-report"));
        scoring->topicButton(langhe::Topic::Personality)->click();
        settle(200);
        save(&window, QStringLiteral("12-scoring-interpretation"));
    }
    {
        langhe::ui::NumberTableWindow numbers(&window);
        numbers.show();
        numbers.list()->selectRow(0);
        settle(300);
        save(&numbers, QStringLiteral("13-number-table"));
    }
    {
        langhe::ui::ElementWindow element(&window);
        element.show();
        element.input()->setText(QStringLiteral("浩"));
        settle(300);
        save(&element, QStringLiteral("14-element"));
    }
    {
        langhe::ui::BirthChartWindow chart(&window);
        chart.show();
        auto pick = [](QComboBox* box, const QString& text) {
            const int i = box->findText(text);
            box->setCurrentIndex(i);
            emit box->activated(i);
        };
        pick(chart.yearList(), QStringLiteral("2014"));
        pick(chart.monthList(), QStringLiteral("7"));
        pick(chart.dayList(), QStringLiteral("8"));
        pick(chart.hourList(), QStringLiteral("9"));
        settle(300);
        save(&chart, QStringLiteral("15-birth-chart"));
    }
    {
        langhe::shots::ShotContext context{window, save, settle};
        langhe::shots::namingShots(context);
        langhe::shots::poemShots(context);
        langhe::shots::referenceShots(context);
    }
    window.frame().clickToolbarItem(1);
    {
        langhe::ui::SkinWindow skin(&window);
        skin.show();
        settle(300);
        save(&skin, QStringLiteral("10-skin-window"));
    }
    std::error_code ec;
    std::filesystem::remove_all(temp, ec);
    return failures ? 1 : 0;
}
