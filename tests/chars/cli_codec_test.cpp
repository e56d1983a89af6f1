#include <gtest/gtest.h>

#include "test_util.h"

using langhe::test::run;

TEST(CliCodec, EncodeThenDecodeGivesTheText) {
    const std::string cli = LANGHE_CLI;
    int status = -1;
    std::string stored = run(cli + " codec encode '你好，宝宝'", &status);
    ASSERT_EQ(status, 0);
    while (!stored.empty() && stored.back() == '\n') stored.pop_back();
    EXPECT_EQ(run(cli + " codec decode '" + stored + "'", &status), "你好，宝宝\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run(cli + " codec decode '" + stored + "' --json"),
              "{\"input\":\"" + stored + "\",\"output\":\"你好，宝宝\"}\n");
}

TEST(CliCodec, BadArgumentsExitWithTwo) {
    const std::string cli = LANGHE_CLI;
    int status = -1;
    run(cli + " codec frobnicate x 2>/dev/null", &status);
    EXPECT_EQ(status, 2);
    run(cli + " no-such-command 2>/dev/null", &status);
    EXPECT_EQ(status, 2);
    run(cli + " codec encode x --seed notanumber 2>/dev/null", &status);
    EXPECT_EQ(status, 2);
}
