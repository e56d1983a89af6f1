// Helpers shared by the core tests: write test texts in UTF-8, compare in GBK.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gbk_convert.h"

namespace langhe::test {

inline std::string G(const std::string& utf8) {
    return platform::utf8ToGbk(utf8);
}
inline std::string U(const std::string& gbk) {
    return platform::gbkToUtf8(gbk);
}

// The path of an executable found on PATH, or the empty text.
inline std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t at = 0; at <= dirs.size();) {
        std::size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        const std::string candidate = dirs.substr(at, end - at) + "/" + name;
        if (end > at && access(candidate.c_str(), X_OK) == 0) return candidate;
        at = end + 1;
    }
    return {};
}

// Fails the test (never skips it) when a program it runs is missing, naming
// the Debian package that scripts/common.sh installs for it.
inline bool requireProgram(const std::string& program, const std::string& package) {
    if (!findProgram(program).empty()) return true;
    ADD_FAILURE() << program << " is not installed: it comes with the Debian package " << package
                  << " (scripts/common.sh installs it)";
    return false;
}

// Runs a shell command and returns its standard output; exit status in *status.
inline std::string run(const std::string& command, int* status = nullptr) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int rc = pclose(pipe);
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return output;
}

// A fresh folder for the running test under the system temp folder, named
// after tag, the process and the test; removed again afterwards.
class TempFolder {
  public:
    explicit TempFolder(const std::string& tag)
        : path_(std::filesystem::temp_directory_path() /
                ("langhe-" + tag + "-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace langhe::test
