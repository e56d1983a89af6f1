// The Qt-free decisions of start-up: the caption, the version marker with the
// desktop-launcher offer, the host name and the daily items of the knowledge
// tree. Texts are GBK unless a name says UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace langhe::startup {

// Decoded once from the stored texts.
std::string productTitle();
std::string programVersion();
// productTitle + " " + programVersion + "  " + suffix.
std::string caption();
std::string bannerText();

// True when "版本号" of server.ini differs from programVersion (an absent key
// reads as empty and so differs): the launcher question is due.
bool versionMarkerDue();
// Writes "版本号" = programVersion; false when server.ini cannot be written.
bool recordVersionMarker();

// The user's desktop folder (UTF-8): XDG_DESKTOP_DIR from user-dirs.dirs, else
// $HOME/Desktop.
std::string desktopFolder();
// The running executable (UTF-8).
std::string executablePath();
// The desktop-entry and AppStream id of an installed copy.
inline constexpr std::string_view kApplicationId = "org.langhe.Langhe";
// The menu entry an installed copy ships (<prefix>/share/applications/<id>.desktop),
// or the empty text when the program does not run from such an installation:
// the desktop launcher is then not offered.
std::string installedMenuEntry();
// File name of the launcher in the desktop folder (UTF-8).
std::string launcherFileName();
// The freedesktop entry that starts target.
std::string launcherText(std::string_view targetUtf8);
// Writes the launcher into folder; false on any failure.
bool createDesktopLauncher(std::string_view folderUtf8, std::string_view targetUtf8);

// The computer's host name (GBK), empty when unknown.
std::string hostName();

// "育儿知识天天读 - 第" + n + "天".
std::string dailyItemText(int n);
inline constexpr int kDailyItems = 365;

}  // namespace langhe::startup
