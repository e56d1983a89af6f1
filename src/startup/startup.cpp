/*
 * Builds the start-up texts and decisions. The caption and banner come from the message table, and
 * the version marker lives under 基本设置/版本号 of server.ini. The desktop launcher is assembled here as
 * a freedesktop entry. Setting keys and returned texts are GBK while paths and launcher text are
 * UTF-8, so gbk and platform::gbkToUtf8 convert at those borders. A launcher is made in three
 * steps: desktopFolder finds where it goes, launcherText builds the entry through the escaping
 * helpers, and createDesktopLauncher writes it and marks it executable.
 */
#include "startup/startup.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "chars/messages.h"
#include "platform/files.h"
#include "platform/gbk_convert.h"
#include "store/settings.h"

namespace fs = std::filesystem;

namespace langhe::startup {
namespace {

// Turns this file's UTF-8 literals into the GBK text that setting keys and the returned texts use.
std::string gbk(std::string_view utf8) {
    return platform::utf8ToGbk(utf8);
}

// Undoes the quoting of one user-dirs.dirs value: "$HOME/Desktop" with \" and \\.
std::string userDirsValue(std::string_view raw, std::string_view home) {
    std::string out;
    // A value not wrapped in double quotes yields empty, which desktopFolder takes as no entry and
    // goes on to the next line.
    if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') return out;
    raw = raw.substr(1, raw.size() - 2);
    // Only a leading $HOME is expanded: "$HOME/My\"Desk" with home /home/a becomes
    // /home/a/My"Desk.
    if (raw.starts_with("$HOME")) {
        out = home;
        raw.remove_prefix(5);
    }
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // A backslash drops itself and keeps the following byte literally; a lone backslash at the
        // very end is kept as it is.
        if (raw[i] == '\\' && i + 1 < raw.size()) ++i;
        out += raw[i];
    }
    return out;
}

// Desktop-entry values escape backslash, line breaks and tabs.
std::string escapeEntryValue(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

// Exec= arguments are double-quoted with ", `, $ and \ escaped; the whole value
// then gets the general escaping above, which doubles those backslashes again.
std::string quoteExecArgument(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        // The backslash is added before the percent check, and % is doubled because Exec= reads %
        // as a field code. For example a"b%c becomes "a\"b%%c", and escapeEntryValue then doubles
        // the backslash.
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        if (c == '%')
            out += "%%";
        else
            out += c;
    }
    return out + "\"";
}

}  // namespace

std::string productTitle() {
    return message("shell.productTitle");
}
std::string programVersion() {
    return message("shell.programVersion");
}
std::string caption() {
    return productTitle() + " " + programVersion() + "  " + message("shell.captionSuffix");
}
std::string bannerText() {
    return message("shell.bannerText");
}

// An absent server.ini reads as the empty fallback too, so the marker is then due.
bool versionMarkerDue() {
    return readSetting(serverIniPath(), gbk("基本设置"), gbk("版本号")) != programVersion();
}

bool recordVersionMarker() {
    return writeSetting(serverIniPath(), gbk("基本设置"), gbk("版本号"), programVersion());
}

std::string desktopFolder() {
    // With HOME unset, home is empty and the fallbacks become /.config and /Desktop.
    const char* homeEnv = std::getenv("HOME");
    const std::string home = homeEnv ? homeEnv : "";
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        config = xdg;
    else
        config = home + "/.config";
    if (const auto dirs = platform::readFile(config + "/user-dirs.dirs")) {
        std::size_t pos = 0;
        // Scans line by line; the first XDG_DESKTOP_DIR line with a usable quoted value wins and
        // any later ones are never read.
        while (pos < dirs->size()) {
            std::size_t end = dirs->find('\n', pos);
            if (end == std::string::npos) end = dirs->size();
            std::string_view line(dirs->data() + pos, end - pos);
            pos = end + 1;
            constexpr std::string_view key = "XDG_DESKTOP_DIR=";
            if (line.starts_with(key)) {
                const std::string value = userDirsValue(line.substr(key.size()), home);
                if (!value.empty()) return value;
            }
        }
    }
    return home + "/Desktop";
}

std::string executablePath() {
    std::error_code ec;
    // /proc/self/exe is the Linux link to the running binary; any error yields the empty text.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

std::string installedMenuEntry() {
    const std::string shipped = platform::shippedDataFolder();
    // A run without a shipped data folder gets no menu entry and so no launcher offer.
    if (shipped.empty()) return {};
    // The entry sits under the data folder's parent: a data folder /usr/share/x would give
    // /usr/share/applications/org.langhe.Langhe.desktop.
    const fs::path entry = fs::path(shipped).parent_path() / "applications" /
                           (std::string(kApplicationId) + ".desktop");
    return platform::fileExists(entry.string()) ? entry.string() : std::string();
}

std::string launcherFileName() {
    return "朗禾取名软件.desktop";
}

std::string launcherText(std::string_view targetUtf8) {
    const std::string title = platform::gbkToUtf8(productTitle());
    std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
    // The fixed UTF-8 name stands in when the converted title comes out empty.
    text += "Name=" + escapeEntryValue(title.empty() ? "朗禾取名" : title) + "\n";
    text += "Exec=" + escapeEntryValue(quoteExecArgument(targetUtf8)) + "\n";
    // Path= sets the launched program's working directory to the target's own folder.
    const std::string folder = fs::path(std::string(targetUtf8)).parent_path().string();
    if (!folder.empty()) text += "Path=" + escapeEntryValue(folder) + "\n";
    // An installed copy has its icon in the theme; a build tree has none.
    if (!platform::shippedDataFolder().empty())
        text += "Icon=" + std::string(kApplicationId) + "\n";
    text += "Terminal=false\nCategories=Utility;\n";
    return text;
}

bool createDesktopLauncher(std::string_view folderUtf8, std::string_view targetUtf8) {
    if (folderUtf8.empty() || targetUtf8.empty()) return false;
    const std::string path = std::string(folderUtf8) + "/" + launcherFileName();
    if (!platform::writeFileAtomic(path, launcherText(targetUtf8))) return false;
    // Desktops start only launchers that are executable.
    std::error_code ec;
    // perm_options::add keeps the existing mode and only sets the three execute bits; if this
    // fails the call reports false even though the file was written.
    fs::permissions(path, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add, ec);
    return !ec;
}

std::string hostName() {
    char buffer[256] = {};
    // Passing one byte less than the zeroed buffer keeps its last byte NUL, so a truncated name
    // still ends there.
    if (::gethostname(buffer, sizeof buffer - 1) != 0) return {};
    return gbk(buffer);
}

std::string dailyItemText(int n) {
    return gbk("育儿知识天天读 - 第") + std::to_string(n) + gbk("天");
}

}  // namespace langhe::startup
