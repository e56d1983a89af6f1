#include "tools/surname.h"

#include <gtest/gtest.h>

#include "test_util.h"

using namespace langhe;
using langhe::test::G;

namespace {

std::string listOf(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += (i ? " " : "") + G("姓") + std::to_string(i);
    return text;
}

}  // namespace

TEST(Surnames, ListSplitsAtSingleBlanksAndNeedsMoreThanHundred) {
    EXPECT_FALSE(surnameListAccepted(parseSurnameList(listOf(100))));
    EXPECT_TRUE(surnameListAccepted(parseSurnameList(listOf(101))));
    EXPECT_FALSE(surnameListAccepted(parseSurnameList("")));

    // Doubled blanks give empty pieces, which are dropped; pieces are kept untrimmed.
    const auto list = parseSurnameList(G("王  李\t 张\r\n赵"));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], G("王"));
    EXPECT_EQ(list[1], G("李\t"));
    EXPECT_EQ(list[2], G("张\r\n赵"));
}

TEST(Surnames, OriginAddressNeedsAnExactMatch) {
    const auto list = parseSurnameList(G("王 李 欧阳"));
    EXPECT_EQ(surnameOriginAddress("B", list, G("欧阳")), G("B/name/欧阳.htm"));
    EXPECT_EQ(surnameOriginAddress("B", list, G("李 ")), "B/index.htm");
    EXPECT_EQ(surnameOriginAddress("B", list, G("赵")), "B/index.htm");
    EXPECT_EQ(surnameIndexAddress("B"), "B/index.htm");
    EXPECT_EQ(surnameListAddress("B").rfind("B/", 0), 0u);
    EXPECT_GT(allSurnamesAddress("B").size(), 2u);
}

TEST(Surnames, TypedSearchTextCannotChangeTheAddress) {
    const std::string address = findSurnameAddress("http://s", G("李/../x?y#z"));
    EXPECT_EQ(address.rfind("http://s/", 0), 0u);
    EXPECT_NE(address.find("%C0%EE%2F%2E%2E%2Fx%3Fy%23z"), std::string::npos) << address;
    EXPECT_EQ(address.find("/../"), std::string::npos);
}
