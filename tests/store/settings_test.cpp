#include "store/settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "test_util.h"

using namespace langhe;
using langhe::test::G;
namespace fs = std::filesystem;

namespace {

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { path_ = (dir_ / "server.ini").string(); }
    void writeRaw(const std::string& bytes) {
        ASSERT_TRUE(platform::writeFileAtomic(path_, bytes));
    }
    std::string raw() { return platform::readFile(path_).value_or("<missing>"); }

    test::TempFolder temp_{"settings"};
    fs::path dir_ = temp_.path();
    std::string path_;
};

}  // namespace

TEST_F(SettingsTest, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(readSetting(path_, G("常用"), G("姓"), "x"), "x");
    EXPECT_EQ(readSetting(path_, G("常用"), G("姓")), "");
    writeRaw(G("[常用]\r\n姓=李\r\n"));
    EXPECT_EQ(readSetting(path_, G("基本设置"), G("姓"), "d"), "d");
    EXPECT_EQ(readSetting(path_, G("常用"), G("年"), "d"), "d");
    EXPECT_EQ(readSetting(path_, G("常用"), G("姓"), "d"), G("李"));
}

TEST_F(SettingsTest, LeadingControlCharactersOfPathSectionAndKeyAreSkipped) {
    writeRaw(G("[常用]\r\n姓=王\r\n"));
    EXPECT_EQ(readSetting("  \t" + path_, " \x01" + G("常用"), "\t " + G("姓")), G("王"));
}

TEST_F(SettingsTest, LongValuesAreCutWhenRead) {
    std::string names;
    while (names.size() < 12000) names += G("张伟") + "|";
    ASSERT_TRUE(writeSetting(path_, G("基本设置"), G("喜欢的名字"), names));
    const std::string read = readSetting(path_, G("基本设置"), G("喜欢的名字"));
    EXPECT_EQ(read.size(), kSettingValueLimit);
    EXPECT_EQ(read, names.substr(0, kSettingValueLimit));
}

TEST_F(SettingsTest, WritesCreateFileSectionAndKeyAndKeepOtherLines) {
    ASSERT_TRUE(writeSetting(path_, G("常用"), G("姓"), G("李")));
    ASSERT_TRUE(writeSetting(path_, G("基本设置"), G("版本号"), "1.0"));
    ASSERT_TRUE(writeSetting(path_, G("常用"), G("年"), "2014"));
    ASSERT_TRUE(writeSetting(path_, G("常用"), G("姓"), G("欧阳")));
    EXPECT_EQ(raw(), G("[常用]\r\n姓=欧阳\r\n年=2014\r\n[基本设置]\r\n版本号=1.0\r\n"));
    // Foreign lines and comments survive a write.
    writeRaw(G("; note\r\n[常用]\r\n姓=王\r\n\r\n[其他]\r\nx=1\r\n"));
    ASSERT_TRUE(writeSetting(path_, G("常用"), G("月"), "3"));
    EXPECT_EQ(raw(), G("; note\r\n[常用]\r\n姓=王\r\n月=3\r\n\r\n[其他]\r\nx=1\r\n"));
}

TEST_F(SettingsTest, SeveralKeysInOneWrite) {
    writeRaw(G("; note\r\n[常用]\r\n姓=王\r\n年=2014\r\n\r\n[其他]\r\nx=1\r\n"));
    const std::string surname = G("姓"), month = G("月"), year = G("年"), sex = G("性别"),
                      li = G("李");
    const SettingEntry entries[] = {{month, "3"}, {surname, li}, {sex, "2"}, {year, ""}};
    ASSERT_TRUE(writeSettings(path_, G("常用"), entries));
    // Present keys keep their place, new ones follow the section's last line in order.
    EXPECT_EQ(raw(),
              G("; note\r\n[常用]\r\n姓=李\r\n年=\r\n月=3\r\n性别=2\r\n\r\n[其他]\r\nx=1\r\n"));
    const std::string base = raw();
    ASSERT_TRUE(writeSettings((dir_ / "new.ini").string(), G("常用"), entries));
    EXPECT_EQ(platform::readFile((dir_ / "new.ini").string()).value_or(""),
              G("[常用]\r\n月=3\r\n姓=李\r\n性别=2\r\n年=\r\n"));
    // An empty key refuses the whole write.
    const SettingEntry bad[] = {{month, "4"}, {"", "x"}};
    EXPECT_FALSE(writeSettings(path_, G("常用"), bad));
    EXPECT_EQ(raw(), base);
}

TEST_F(SettingsTest, LineBreaksInAValueCannotCreateKeys) {
    ASSERT_TRUE(writeSetting(path_, G("常用"), G("姓"), G("李") + "\r\n[基本设置]\n版本号=9"));
    EXPECT_EQ(readSetting(path_, G("基本设置"), G("版本号"), "none"), "none");
    EXPECT_EQ(readSetting(path_, G("常用"), G("姓")), G("李") + "  [基本设置] 版本号=9");
}

TEST_F(SettingsTest, WriteReplacesTheFileAtomically) {
    ASSERT_TRUE(writeSetting(path_, G("基本设置"), G("喜欢的名字"), G("张伟|李明")));
    const auto before = fs::status(path_).permissions();
    ASSERT_TRUE(writeSetting(path_, G("基本设置"), G("喜欢的名字"), G("张伟")));
    EXPECT_EQ(fs::status(path_).permissions(), before);
    // No temporary file is left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++files;
    EXPECT_EQ(files, 1);
    // A write into a folder that cannot be created fails without touching anything.
    EXPECT_FALSE(writeSetting((dir_ / "server.ini" / "x.ini").string(), "a", "b", "c"));
    EXPECT_EQ(readSetting(path_, G("基本设置"), G("喜欢的名字")), G("张伟"));
}

TEST_F(SettingsTest, AFileThatExistsButCannotBeReadIsNeverReplaced) {
    // Tests run as root, where permission bits do not stop a read; a folder in
    // the file's place and a link that loops fail the read all the same.
    const std::string section = G("基本设置"), key = G("喜欢的名字");
    fs::create_directory(path_);
    EXPECT_FALSE(writeSetting(path_, section, key, G("张伟")));
    EXPECT_TRUE(fs::is_directory(path_));

    const std::string looped = (dir_ / "looped.ini").string();
    fs::create_symlink("looped.ini", looped);
    EXPECT_FALSE(writeSetting(looped, section, key, G("张伟")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(looped)));

    // A readable link is read through, so the other keys survive the write.
    const std::string target = (dir_ / "real.ini").string();
    ASSERT_TRUE(writeSetting(target, section, key, G("李明")));
    ASSERT_TRUE(writeSetting(target, G("常用"), G("姓"), G("李")));
    const std::string linked = (dir_ / "linked.ini").string();
    fs::create_symlink("real.ini", linked);
    EXPECT_TRUE(writeSetting(linked, section, key, G("王芳")));
    EXPECT_EQ(readSetting(linked, G("常用"), G("姓")), G("李"));
    EXPECT_EQ(readSetting(linked, section, key), G("王芳"));
}

TEST_F(SettingsTest, OnlySurnameInCommonSectionLeavesOtherKeysAbsent) {
    writeRaw(G("[常用]\r\n姓=李\r\n"));
    EXPECT_EQ(readSetting(path_, G("常用"), G("姓")), G("李"));
    EXPECT_EQ(readSetting(path_, G("常用"), G("年")), "");
    EXPECT_EQ(readSetting(path_, G("常用"), G("月"), "keep"), "keep");
}

TEST(SettingToInt, ReadsSignAndLeadingDigits) {
    const std::pair<const char*, int> cases[] = {
        {"229.5", 229}, {"", 0},      {"  42", 42},
        {"-7x", -7},    {"+3", 3},    {"abc", 0},
        {"255", 255},   {"25.5", 25}, {"99999999999", 2147483647},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(settingToInt(text), value) << text;
}
