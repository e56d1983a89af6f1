// Start-up against a misbehaving site on the loopback: refused connections, a
// server that never answers, errors, garbage, a configuration cut mid-value
// and a name database cut or altered by one byte. Start-up must always end in
// time with the window usable, the failure shown and the local database kept.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "chars/messages.h"
#include "loopback_server.h"
#include "online/name_database.h"
#include "online/remote_config.h"
#include "platform/files.h"
#include "platform/http.h"
#include "shell/main_window.h"
#include "shell/online_content.h"
#include "shell/pages.h"
#include "shell/text_boundary.h"
#include "startup/startup.h"
#include "ui_test_support.h"

using namespace langhe;
using namespace langhe::ui;
using langhe::test::LoopbackServer;
using langhe::test::waitUntil;

namespace {

std::string G(const char* utf8) {
    return toGbk(QString::fromUtf8(utf8));
}

std::string ok(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// A port where nothing listens: bound, then closed again.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// The goal: a silent site is reported within 15 s of the launch, with the
// program's own timeouts (onlineGet and the configuration deadline). Here the
// clock starts when the window is created; SilentSiteFromLaunch starts it
// with the process.
constexpr int kBoundMs = 15000;

struct Outcome {
    qint64 startupMs = -1;
    qint64 longestUiGapMs = 0;
    bool failureShown = false;
    bool successShown = false;
    bool databaseKept = false;  // the file, byte for byte
    bool listsKept = false;     // the lists loaded from it
    bool usable = false;
};

class HostileSiteTest : public ::testing::Test {
  protected:
    // Starts a window whose configuration comes from address, with a local
    // name database of version 1 in place.
    Outcome start(const std::string& address) {
        NameDatabase local;
        local.version = "1";
        local.boyOneChar = G("浩");
        local.girlOneChar = G("雪");
        local.boyTwoChar = G("浩然");
        local.girlTwoChar = G("欣怡");
        local.nicknames = G("宝宝");
        const std::string localBytes = encipherNameDatabase(local);
        const std::string dbPath = nameDatabasePath(platform::programFolder());
        EXPECT_TRUE(platform::writeFileAtomic(dbPath, localBytes));

        auto* w = new MainWindow;
        w->setFadeStepMs(1);
        MainWindow::Services s;
        s.ask = [](QWidget*, const QString&, const QString&) { return false; };
        s.inform = [](QWidget*, const QString&, const QString&) {};
        s.exit = [](int) {};
        w->setServices(s);
        OnlineContentOptions options;
        options.source = defaultConfigSource();
        options.source.primary = options.source.backup = address;
        options.openInBrowser = [](const QUrl&) {};
        options.startDetached = [](const QString&, const QStringList&) { return true; };
        options.newsTimeoutMs = 500;
        installOnlineContent(*w, options);
        w->startupHooks().loadNameDatabase = [](WorkerContext&) { loadNameDatabase(); };

        // The user-interface thread must keep turning while the site misbehaves.
        Outcome out;
        QElapsedTimer clock, sinceTick;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            out.longestUiGapMs = std::max(out.longestUiGapMs, sinceTick.restart());
        });
        clock.start();
        sinceTick.start();
        tick.start(10);
        w->create();
        bool pageSwitched = false;
        const bool finished = waitUntil(
            [&] {
                // Switch pages while the start-up runs.
                if (!pageSwitched) {
                    w->runToolbarRoutine(5);
                    pageSwitched = w->currentPage() != 0;
                }
                return w->startupFinished();
            },
            kBoundMs + 20000);
        out.startupMs = finished ? clock.elapsed() : -1;
        tick.stop();
        HomePage* home = w->homePage();
        out.failureShown = home->status() == HomePage::Status::Failure &&
                           home->statusText()->text() == QStringLiteral("连接云服务器失败");
        out.successShown = home->status() == HomePage::Status::Success;
        out.databaseKept = platform::readFile(dbPath) == localBytes;
        out.listsKept = currentNameDatabase().boyTwoChar == G("浩然");
        out.usable = pageSwitched && w->generateButton()->isEnabled();
        delete w;
        return out;
    }

    test::TempProgramFolder folder_;
};

// A configuration that names server's name database, of version 3.
std::string configWithDatabase(const std::string& base) {
    return message("online.marker") + G("\r\n版本号[") + startup::programVersion() +
           G("]\r\n云数据库[") + base + G("/names.ldb]\r\n云数据库_版本号[3]\r\n");
}

std::string serverDatabase() {
    NameDatabase db;
    db.version = "3";
    db.boyOneChar = G("轩");
    db.girlOneChar = G("涵");
    db.boyTwoChar = G("子轩");
    db.girlTwoChar = G("梓涵");
    db.nicknames = G("乐乐");
    return encipherNameDatabase(db);
}

}  // namespace

TEST_F(HostileSiteTest, StartUpAlwaysEndsInTimeAndKeepsTheLocalDatabase) {
    struct Case {
        const char* name;
        LoopbackServer::Responder respond;  // null: nothing listens
    };
    const std::string db = serverDatabase();
    std::string altered = db;
    altered[altered.size() / 2] = static_cast<char>(altered[altered.size() / 2] ^ 0x01);
    std::string base;  // the server's own address, known once it runs
    const Case cases[] = {
        {"refused", nullptr},
        {"silent", [](const std::string&) { return std::nullopt; }},
        {"500",
         [](const std::string&) {
             return std::optional<std::string>(
                 "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\n"
                 "Connection: close\r\n\r\nerror");
         }},
        {"garbage",
         [](const std::string&) {
             std::string junk;
             for (int i = 0; i < 3000; ++i) junk += static_cast<char>((i * 7919) % 251);
             return std::optional<std::string>(junk);
         }},
        {"config cut in transfer",
         [&base](const std::string&) {
             const std::string full = configWithDatabase(base);
             // The header promises the whole text; the connection ends mid-value.
             return std::optional<std::string>(
                 "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(full.size()) +
                 "\r\nConnection: close\r\n\r\n" + full.substr(0, full.size() - 20));
         }},
        {"config text cut mid-value",
         [&base](const std::string&) {
             const std::string full = configWithDatabase(base);
             return std::optional<std::string>(ok(full.substr(0, full.find("names.ldb"))));
         }},
        {"database cut",
         [&base, &db](const std::string& path) {
             return std::optional<std::string>(path == "/names.ldb"
                                                   ? ok(db.substr(0, db.size() / 2))
                                                   : ok(configWithDatabase(base)));
         }},
        {"database altered by one byte",
         [&base, &altered](const std::string& path) {
             return std::optional<std::string>(path == "/names.ldb" ? ok(altered)
                                                                    : ok(configWithDatabase(base)));
         }},
    };
    qint64 worst = 0;
    std::string report;
    for (const Case& c : cases) {
        std::optional<LoopbackServer> server;
        std::string address;
        if (c.respond) {
            server.emplace(c.respond);
            base = server->base();
            address = base + "/config.txt";
        } else {
            address = "http://127.0.0.1:" + std::to_string(closedPort()) + "/config.txt";
        }
        const Outcome o = start(address);
        EXPECT_GE(o.startupMs, 0) << c.name << ": start-up never finished";
        EXPECT_LE(o.startupMs, kBoundMs) << c.name;
        EXPECT_LT(o.longestUiGapMs, 1000) << c.name << ": the window stopped answering";
        EXPECT_TRUE(o.failureShown) << c.name;
        EXPECT_TRUE(o.databaseKept) << c.name;
        EXPECT_TRUE(o.listsKept) << c.name;
        EXPECT_TRUE(o.usable) << c.name;
        worst = std::max(worst, o.startupMs);
        report += std::string("  ") + c.name + ": " + std::to_string(o.startupMs) +
                  " ms, longest UI gap " + std::to_string(o.longestUiGapMs) + " ms\n";
    }
    std::printf(
        "start-up against a misbehaving site (the program's own timeouts):\n%sworst %lld ms\n",
        report.c_str(), static_cast<long long>(worst));
}

// A site that answers slowly but steadily (a piece every 400 ms, longer in all
// than the stall limit) is no silent site: start-up completes and the new
// database arrives.
TEST_F(HostileSiteTest, SlowButSteadySiteStillCompletes) {
    std::string base;
    const std::string db = serverDatabase();
    LoopbackServer server(
        [&base, &db](const std::string& path) {
            return std::optional<std::string>(path == "/names.ldb" ? ok(db)
                                                                   : ok(configWithDatabase(base)));
        },
        400);
    base = server.base();
    const Outcome o = start(base + "/config.txt");
    EXPECT_GE(o.startupMs, 4000) << "the answer should take longer than the stall limit";
    EXPECT_TRUE(o.successShown);
    EXPECT_FALSE(o.databaseKept) << "the server's database replaces the local one";
    EXPECT_TRUE(o.usable);
    EXPECT_LT(o.longestUiGapMs, 1000);
    std::printf("start-up against a slow but steady site: %lld ms\n",
                static_cast<long long>(o.startupMs));
}

#ifdef LANGHE_APP
// The program itself, launched as a user launches it, in a private network
// namespace where the content site's address accepts connections and never
// answers: the failure shows within 15 s of the launch.
TEST(SilentSiteFromLaunch, FailureShowsWithinFifteenSeconds) {
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        GTEST_SKIP() << "a private network namespace needs root and unshare";
    test::TempProgramFolder folder;
    const std::filesystem::path program = folder.path() / "program" / "langhe";
    std::filesystem::copy_file(LANGHE_APP, program);
    ASSERT_TRUE(startup::recordVersionMarker()) << "no launcher question";
    // Brings the namespace's loopback up, binds the site's address (listen
    // only: the kernel completes each connection, nobody answers), then
    // becomes the program, socket and all.
    const QString listener = QStringLiteral(
        "import fcntl, os, socket, struct, sys\n"
        "d = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)\n"
        "flags = struct.unpack('16sH', fcntl.ioctl(d, 0x8913, struct.pack('16sH22x', b'lo', "
        "0))[:18])[1]\n"
        "fcntl.ioctl(d, 0x8914, struct.pack('16sH22x', b'lo', flags | 1))\n"
        "s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)\n"
        "s.bind(('127.0.0.1', 18936)); s.listen(64); s.set_inheritable(True)\n"
        "os.execv(sys.argv[1], sys.argv[1:])\n");
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANGHE_TEST_QUIT_AFTER_STARTUP"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral("unshare"),
                  {QStringLiteral("--net"), QStringLiteral("python3"), QStringLiteral("-c"),
                   listener, QString::fromStdString(program.string())});
    QString status;
    qint64 doneMs = -1;
    QByteArray output;
    while (doneMs < 0 && process.waitForReadyRead(30000)) {
        output += process.readAll();
        const qsizetype at = output.indexOf("start-up done; status ");
        if (at >= 0 && output.indexOf(';', at + 22) > 0) {
            doneMs = clock.elapsed();
            status = QString::fromUtf8(output.mid(at + 22, output.indexOf(';', at + 22) - at - 22));
        }
    }
    process.waitForFinished(5000);
    ASSERT_GE(doneMs, 0) << output.constData();
    EXPECT_EQ(status, QStringLiteral("连接云服务器失败"));
    EXPECT_LE(doneMs, 15000);
    EXPECT_GE(doneMs, 4000) << "the site was not silent: " << output.constData();
    std::printf("a silent site, from the launch to the failure status: %lld ms\n",
                static_cast<long long>(doneMs));
}
#endif
