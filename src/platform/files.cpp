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

fs::path executableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

std::string computeShippedFolder() {
    const fs::path dir = executableFolder();
    if (dir.empty() || dir.filename() != "bin") return {};
    const fs::path shared = dir.parent_path() / "share" / "langhe";
    std::error_code ec;
    return fs::is_directory(shared, ec) ? shared.string() : std::string();
}

std::string computeProgramFolder() {
    std::error_code ec;
    const fs::path exeDir = executableFolder();
    // Never beside an installed executable, even where root could write there.
    if (!exeDir.empty() && shippedDataFolder().empty() && ::access(exeDir.c_str(), W_OK) == 0)
        return exeDir.string();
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

std::string shippedDataFolder() {
    static const std::string folder = computeShippedFolder();
    return folder;
}

void copyShippedDefaults() {
    const std::string from = shippedDataFolder();
    if (from.empty()) return;
    const fs::path to = programFolder();
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(from, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const fs::path target = to / fs::relative(it->path(), from, ec);
        if (ec || fs::exists(fs::symlink_status(target, ec))) continue;
        fs::create_directories(target.parent_path(), ec);
        fs::copy_file(it->path(), target, ec);
        // Shipped files are read-only; the copies are the user's to change.
        fs::permissions(target, fs::perms::owner_write, fs::perm_options::add, ec);
    }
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
    // A fresh temporary name (O_EXCL), so that two writers never share one.
    std::random_device rd;
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = target.string() + ".tmp" + std::to_string(rd() % 1000000);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            ok = false;
    }
    // On disk before the rename: a crash or a power cut leaves the old or the
    // new content, never an empty file under the real name.
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) {
        fs::rename(temp, target, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temp, ec);
        return false;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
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
