#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>

namespace fs = std::filesystem;

namespace langhe::platform {
namespace {

std::mutex folderMutex;
std::string folderOverride;

std::string computeProgramFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path dir = exe.parent_path();
        if (::access(dir.c_str(), W_OK) == 0) return dir.string();
    }
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local/share";
    else
        base = fs::temp_directory_path();
    const fs::path dir = base / "langhe";
    fs::create_directories(dir, ec);
    return dir.string();
}

}  // namespace

std::string programFolder() {
    std::lock_guard lock(folderMutex);
    if (!folderOverride.empty()) return folderOverride;
    return computeProgramFolder();
}

void setProgramFolderForTesting(std::string folder) {
    std::lock_guard lock(folderMutex);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    folderOverride = std::move(folder);
}

std::optional<std::string> readFile(std::string_view path) {
    const std::string p(path);
    int fd;
    do fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return std::nullopt;
    std::string data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            data.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            // Includes a folder in place of the file (EISDIR): never "empty".
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return data;
}

bool writeFileAtomic(std::string_view path, std::string_view bytes) {
    const fs::path target{std::string(path)};
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::random_device rd;
    const fs::path temp = target.string() + ".tmp" + std::to_string(rd() % 1000000);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool pathExists(std::string_view path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(fs::path{std::string(path)}, ec));
}

bool fileExists(std::string_view path) {
    std::error_code ec;
    return fs::is_regular_file(fs::path{std::string(path)}, ec);
}

}  // namespace langhe::platform
