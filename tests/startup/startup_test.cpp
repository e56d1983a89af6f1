/*
 * Tests the startup module against a temporary program folder. SetUp points the program folder at
 * the fixture's temporary directory, so every path built from it, such as server.ini and the
 * Desktop folder, falls inside that directory; TearDown clears it. The tests cover the caption
 * text, the version marker kept in server.ini, the desktop folder resolved from HOME and
 * XDG_CONFIG_HOME, the text and file of the desktop launcher, and the daily item label.
 */
#include "startup/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files.h"
#include "store/settings.h"
#include "test_util.h"

using namespace langhe;
using langhe::test::G;
using langhe::test::U;
namespace fs = std::filesystem;

namespace {

class StartupTest : public ::testing::Test {
  protected:
    // The override must come before any startup call, because serverIniPath() and the other paths
    // resolve against it; clearing it in TearDown keeps the temporary folder from leaking into
    // later tests.
    void SetUp() override {
        dir_ = temp_.path();
        platform::setProgramFolderForTesting(dir_.string());
    }
    void TearDown() override { platform::setProgramFolderForTesting(""); }
    test::TempFolder temp_{"startup"};
    fs::path dir_;
};

TEST_F(StartupTest, CaptionJoinsTheStoredTexts) {
    const std::string title = startup::productTitle(), version = startup::programVersion();
    ASSERT_FALSE(title.empty());
    ASSERT_FALSE(version.empty());
    EXPECT_TRUE(startup::caption().starts_with(title + " " + version + "  "));
    EXPECT_GT(startup::caption().size(), title.size() + version.size() + 3);
}

// The marker is due whenever server.ini lacks 基本设置/版本号 or holds a value other than
// programVersion(); recording it clears the due state until another version is written.
TEST_F(StartupTest, VersionMarkerIsDueOncePerVersion) {
    EXPECT_TRUE(startup::versionMarkerDue());  // no server.ini
    ASSERT_TRUE(startup::recordVersionMarker());
    EXPECT_FALSE(startup::versionMarkerDue());
    EXPECT_EQ(readSetting(serverIniPath(), G("基本设置"), G("版本号")), startup::programVersion());
    writeSetting(serverIniPath(), G("基本设置"), G("版本号"), "V0.9");
    EXPECT_TRUE(startup::versionMarkerDue());
}

// HOME and XDG_CONFIG_HOME are saved and restored around the test. With no user-dirs.dirs the
// result is HOME/Desktop; once the file names XDG_DESKTOP_DIR, "$HOME" in it is expanded and the
// comment line is skipped.
TEST_F(StartupTest, DesktopFolderFollowsUserDirs) {
    const char* oldHome = std::getenv("HOME");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string home = oldHome ? oldHome : "";
    const std::string config = oldConfig ? oldConfig : "";
    setenv("HOME", dir_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir_ / "cfg").c_str(), 1);
    EXPECT_EQ(startup::desktopFolder(), dir_.string() + "/Desktop");
    ASSERT_TRUE(platform::writeFileAtomic((dir_ / "cfg/user-dirs.dirs").string(),
                                          "# comment\nXDG_DESKTOP_DIR=\"$HOME/桌面\"\n"));
    EXPECT_EQ(startup::desktopFolder(), dir_.string() + "/桌面");
    setenv("HOME", home.c_str(), 1);
    if (oldConfig)
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST_F(StartupTest, LauncherStartsTheProgramEvenWithAwkwardPaths) {
    const std::string target = "/opt/my \"apps\"/lang$he";
    const std::string text = startup::launcherText(target);
    EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(text.find("Type=Application\n"), std::string::npos);
    // Quoted per the desktop-entry rules: \" and \$ inside quotes, each
    // backslash then doubled by the string escaping.
    EXPECT_NE(text.find("Exec=\"/opt/my \\\\\"apps\\\\\"/lang\\\\$he\"\n"), std::string::npos)
        << text;
    ASSERT_TRUE(startup::createDesktopLauncher((dir_ / "Desktop").string(), target));
    const fs::path file = dir_ / "Desktop" / "朗禾取名软件.desktop";
    EXPECT_EQ(platform::readFile(file.string()).value_or(""), text);
    // The launcher must carry the owner execute bit, and an empty folder makes
    // createDesktopLauncher return false.
    EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_FALSE(startup::createDesktopLauncher("", target));
}

TEST_F(StartupTest, DailyItemText) {
    EXPECT_EQ(U(startup::dailyItemText(1)), "育儿知识天天读 - 第1天");
    EXPECT_EQ(U(startup::dailyItemText(365)), "育儿知识天天读 - 第365天");
}

}  // namespace
