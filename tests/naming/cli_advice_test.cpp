// langhe-cli advice, and the homophone field of generate --json.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "test_util.h"

using langhe::test::run;
namespace fs = std::filesystem;

namespace {

std::string cli(const std::string& args, int* status = nullptr) {
    return run(std::string(LANGHE_CLI) + " " + args + " 2>/dev/null", status);
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(CliAdvice, TextNamesEveryAnswer) {
    int status = -1;
    const std::string bad = cli("advice 杜 子腾", &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(has(bad, "姓名：杜子腾\n拼音：du4 zi3 teng2\n寓意：")) << bad;
    EXPECT_TRUE(has(bad, "\n出处：")) << bad;
    EXPECT_TRUE(has(bad, "\n谐音：听起来像“肚子疼”，建议换一个名字\n")) << bad;
    EXPECT_TRUE(has(bad, "\n规范字：每个字都在通用规范汉字表内\n")) << bad;
    EXPECT_TRUE(has(bad, "\n常见名：不在")) << bad;

    const std::string good = cli("advice 王 浩然");
    EXPECT_TRUE(has(good, "\n谐音：没有听起来像不雅词语的读音\n")) << good;
    EXPECT_TRUE(has(good, "\n常见名：2019 年男孩第 2 名，")) << good;

    EXPECT_TRUE(
        has(cli("advice 张 華明"), "\n规范字：“華”不在通用规范汉字表内，登记户口时可能无法使用\n"));
}

TEST(CliAdvice, JsonFields) {
    int status = -1;
    const std::string bad = cli("advice 范 统華 --json", &status);
    EXPECT_EQ(status, 0);
    for (const char* part : {"{\"surname\":\"范\",\"given\":\"统華\",", "\"homophones\":[\"饭桶\"]",
                             "\"standard\":false", "\"nonStandard\":[\"華\"]", "\"popular\":false",
                             "\"popularIn\":[]", "\"meaning\":", "\"source\":"})
        EXPECT_TRUE(has(bad, part)) << part << "\n" << bad;

    const std::string good = cli("advice 王 浩然 --json");
    for (const char* part :
         {"\"pinyin\":\"wang2 hao4 ran2\"", "\"homophones\":[]", "\"standard\":true",
          "\"nonStandard\":[]", "\"popular\":true", "{\"year\":2019,\"sex\":1,\"rank\":2}"})
        EXPECT_TRUE(has(good, part)) << part << "\n" << good;
    // a popular name has a written meaning in the name database
    EXPECT_FALSE(has(good, "\"meaning\":\"\"")) << good;
}

TEST(CliAdvice, WrongArgumentsAreAUsageError) {
    for (const char* args : {"advice", "advice 王", "advice 王 浩 然", "advice ' ' 浩然"}) {
        int status = -1;
        cli(args, &status);
        EXPECT_EQ(status, 2) << args;
    }
}

TEST(CliAdvice, GeneratedRowsCarryNoHomophone) {
    const std::string names =
        (fs::temp_directory_path() / ("langhe-advice-" + std::to_string(::getpid()) + ".txt"))
            .string();
    std::ofstream(names) << "子腾|浩然|琦燕";
    const std::string json =
        cli("generate --surname 杜 --sex 1 --length 2 --json --names " + names);
    fs::remove(names);
    EXPECT_TRUE(has(json, "\"given\":\"浩然\"")) << json;
    EXPECT_TRUE(has(json, "\"homophones\":[]")) << json;
    EXPECT_FALSE(has(json, "子腾")) << json;
    EXPECT_FALSE(has(json, "琦燕")) << json;
}

}  // namespace
