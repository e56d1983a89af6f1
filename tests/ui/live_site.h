// A langhe-site process over a temporary document root on a free loopback
// port, for widget tests of the online windows.
#pragma once

#ifdef LANGHE_SITE

#include <unistd.h>

#include <QProcess>
#include <QString>
#include <filesystem>
#include <fstream>
#include <string>

namespace langhe::test {

inline void putFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

class LiveSite {
  public:
    // A fresh, empty document root named after tag; fill it, then start().
    explicit LiveSite(const std::string& tag)
        : root_(std::filesystem::temp_directory_path() /
                ("langhe-" + tag + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~LiveSite() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            process_.waitForFinished(5000);
        }
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& root() const { return root_; }

    // Starts the site; false when it did not report its address.
    bool start() {
        process_.start(QStringLiteral(LANGHE_SITE),
                       {"--port", "0", "--root", QString::fromStdString(root_.string())});
        if (!process_.waitForReadyRead(10000)) return false;
        const QString line = QString::fromUtf8(process_.readLine());
        const qsizetype at = line.indexOf("http://");
        if (at >= 0) base_ = line.mid(at).section('/', 0, 2);
        return !base_.isEmpty();
    }
    // "http://127.0.0.1:<port>", without a trailing slash.
    const QString& base() const { return base_; }

  private:
    std::filesystem::path root_;
    QProcess process_;
    QString base_;
};

}  // namespace langhe::test

#endif  // LANGHE_SITE
