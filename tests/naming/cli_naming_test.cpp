#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_util.h"

using langhe::test::run;
namespace fs = std::filesystem;

namespace {

class CliNaming : public ::testing::Test {
  protected:
    void SetUp() override {
        names_ = (fs::temp_directory_path() /
                  ("langhe-cli-names-" + std::to_string(::getpid()) + ".txt"))
                     .string();
        std::ofstream(names_)
            << "子轩|浩宇|梓涵|欣怡\n雨泽|博文|思远|明|华|嘉怡|宝宝|小米|宝儿|小宝儿";
    }
    void TearDown() override { fs::remove(names_); }
    std::string cli(const std::string& args, int* status = nullptr) {
        return run(std::string(LANGHE_CLI) + " " + args + " 2>/dev/null", status);
    }
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    std::string names_;
};

}  // namespace

TEST_F(CliNaming, GenerateFromAPlainFile) {
    int status = -1;
    const std::string base = "generate --surname 李 --sex 1 --length 2 --names " + names_;
    const std::string a = cli(base + " --seed 5", &status);
    EXPECT_EQ(status, 0);
    // 14 entries, less 李宝宝 and 李小米, which read on one tone.
    EXPECT_EQ(lines(a).size(), 12u);
    for (const std::string& l : lines(a)) EXPECT_EQ(l.rfind("李", 0), 0u) << l;
    EXPECT_EQ(cli(base + " --seed 5"), a);
    EXPECT_EQ(lines(cli(base + " --seed 5 --limit 3")).size(), 3u);
    EXPECT_EQ(lines(cli(base + " --fixed3 ' 宇 '")), std::vector<std::string>{"李浩宇"});

    const std::string json = cli(
        "generate --surname 王 --sex 2 --length 2 --high-score --json --names " + names_, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(json.front(), '[');
    for (const char* field : {"\"name\":", "\"pinyin\":", "\"elements\":", "\"grids\":{\"heaven\":",
                              "\"outer\":", "\"score\":"})
        EXPECT_NE(json.find(field), std::string::npos) << field;
    EXPECT_EQ(json.find("\"score\":8"), std::string::npos);  // nothing below 90
    EXPECT_EQ(json.find("\"score\":7"), std::string::npos);
}

TEST_F(CliNaming, UsageErrorsExitTwo) {
    const std::string names = " --names " + names_;
    for (const std::string& args : {
             "generate --sex 1 --length 2" + names,
             "generate --surname 李 --sex 3 --length 2" + names,
             "generate --surname 李 --sex 1 --length 0" + names,
             "generate --surname 李 --sex 1 --length 2 --elements2 木空" + names,
             "generate --surname 李 --sex 1 --length 2 --limit 0" + names,
             std::string("poems --poet 李白 --title 春"),
             std::string("poems"),
             "nicknames --shape BB" + names,
         }) {
        int status = -1;
        cli(args, &status);
        EXPECT_EQ(status, 2) << args;
    }
}

TEST_F(CliNaming, PoetsPoemsAndNicknames) {
    EXPECT_EQ(lines(cli("poets")).front(), "李白");
    for (const std::string& l : lines(cli("poets 禹"))) EXPECT_NE(l.find("禹"), std::string::npos);

    int status = -1;
    const std::string poem = cli("poems --title 春日宴宋主簿山亭得寒字 --json", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(poem,
              "[{\"title\":\"春日宴宋主簿山亭得寒字\",\"poet\":\"宋之问\",\"text\":"
              "\"公子正邀欢，林亭春未兰。攀岩践苔易，迷路出花难。窗覆垂杨暖，阶侵瀑水寒。"
              "帝城归路直，留兴接鹓鸾。\"}]\n");
    const auto byPoet = lines(cli("poems --poet 宋之问"));
    ASSERT_FALSE(byPoet.empty());
    EXPECT_EQ(byPoet.size() % 2, 0u);
    EXPECT_EQ(byPoet.front().rfind("宋之问:", 0), 0u);

    const auto aer = lines(cli("nicknames --shape Aer --names " + names_, &status));
    EXPECT_EQ(status, 0);
    ASSERT_EQ(aer.size(), 2u);
    for (const std::string& l : aer) EXPECT_NE(l.find("儿\t"), std::string::npos) << l;
}
