// The QApplication of the widget tests, plus the helpers of ui_test_support.h.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFont>
#include <QMouseEvent>
#include <atomic>
#include <cstdlib>

#include "online/name_database.h"
#include "platform/files.h"
#include "shell/fonts.h"
#include "shell/web_engine.h"
#include "ui_test_support.h"

namespace fs = std::filesystem;

namespace langhe::test {

namespace {

class QtEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Chromium's sandbox cannot start as root (these machines run as
        // root); ctest hands the discovered tests only the first entry of
        // their environment, so the binary sees to it itself.
        if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // The browser engine as the program sets it up.
        ui::prepareWebEngine();
        static int argc = 1;
        static char name[] = "ui_tests";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        ui::installFontSubstitutions();
        QApplication::setFont(QFont(ui::cjkFamily(), 9));
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

  private:
    QApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const qtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

std::string getenvOr(const char* name, bool* had = nullptr) {
    const char* v = std::getenv(name);
    if (had) *had = v != nullptr;
    return v ? v : "";
}

}  // namespace

TempProgramFolder::TempProgramFolder() {
    static std::atomic<int> counter{0};
    dir_ = fs::temp_directory_path() /
           ("langhe-ui-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "program");
    fs::create_directories(dir_ / "home" / "Desktop");
    platform::setProgramFolderForTesting((dir_ / "program").string());
    oldHome_ = getenvOr("HOME");
    oldConfig_ = getenvOr("XDG_CONFIG_HOME", &hadConfig_);
    setenv("HOME", (dir_ / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir_ / "home" / ".config").c_str(), 1);
}

TempProgramFolder::~TempProgramFolder() {
    platform::setProgramFolderForTesting("");
    setenv("HOME", oldHome_.c_str(), 1);
    if (hadConfig_)
        setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void installShippedNameDatabase() {
    const auto db = platform::readFile(LANGHE_SOURCE_DIR "/site/www/data/names.ldb");
    ASSERT_TRUE(db.has_value());
    ASSERT_TRUE(platform::writeFileAtomic(nameDatabasePath(platform::programFolder()), *db));
    ASSERT_TRUE(loadNameDatabase());
}

void whenModalOpens(std::function<void(QWidget*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        timer->stop();
        timer->deleteLater();
        action(modal);
        if (modal->isVisible()) modal->close();
    });
    timer->start();
}

void leftClick(QWidget* widget, QPoint pos) {
    const QPointF local(pos);
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

}  // namespace langhe::test
