#include "naming/favourites.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "store/settings.h"
#include "test_util.h"

using namespace langhe;
using namespace langhe::naming;
using langhe::test::G;
using langhe::test::U;
namespace fs = std::filesystem;

namespace {

class FavouritesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = temp_.path();
        ini_ = (dir_ / "server.ini").string();
    }
    void store(const std::string& utf8) {
        ASSERT_TRUE(writeSetting(ini_, G("基本设置"), G("喜欢的名字"), G(utf8)));
    }
    std::string stored() { return U(readSetting(ini_, G("基本设置"), G("喜欢的名字"), "?")); }
    std::vector<std::string> names(const FavouritesList& f) {
        std::vector<std::string> out;
        for (const std::string& n : f.names()) out.push_back(U(n));
        return out;
    }

    test::TempFolder temp_{"favourites"};

    fs::path dir_;
    std::string ini_;
};

}  // namespace

TEST_F(FavouritesTest, LoadTrimsSkipsEmptyPiecesAndKeepsDuplicates) {
    store(" 李明 ||   |王芳|李明|\t张伟");
    FavouritesList f(ini_);
    f.load();
    EXPECT_EQ(names(f), (std::vector<std::string>{"李明", "王芳", "李明", "张伟"}));
    EXPECT_EQ(U(f.caption()), "喜欢的名字(4个)");

    f.add(G("李明"));  // already there: nothing added, but the key is rewritten
    EXPECT_EQ(f.count(), 4u);
    EXPECT_EQ(stored(), "李明|王芳|李明|张伟");
    f.add(G("李明 "));  // exact comparison: a different text
    EXPECT_EQ(f.count(), 5u);
    EXPECT_TRUE(f.isFavourite(G("王芳")));
    EXPECT_FALSE(f.isFavourite(G("王")));
}

TEST_F(FavouritesTest, RemoveAndClearRewriteTheKey) {
    FavouritesList f(ini_);
    f.load();
    EXPECT_EQ(f.count(), 0u);  // no file
    EXPECT_EQ(U(f.caption()), "喜欢的名字(0个)");
    for (const char* n : {"李明", "王芳", "张伟"}) f.add(G(n));
    f.removeAt(1);
    EXPECT_EQ(names(f), (std::vector<std::string>{"李明", "张伟"}));
    EXPECT_EQ(stored(), "李明|张伟");
    f.removeAt(7);
    EXPECT_EQ(f.count(), 2u);

    FavouritesList again(ini_);
    again.load();
    EXPECT_EQ(names(again), names(f));

    f.clear();
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(U(f.caption()), "喜欢的名字(0个)");
}

// The stored value outgrows the settings reader's cut: loading and saving it
// again must keep every name.
TEST_F(FavouritesTest, ThreeThousandNamesSurviveSaveAndReload) {
    const std::string surnames = G("王李张刘陈杨赵黄");
    const std::string given = G("明华伟芳娜静敏强磊军洋勇艳杰娟涛");
    std::vector<std::string> all;
    std::string joined;
    for (std::size_t i = 0; all.size() < 3000; ++i) {
        const std::size_t a = i % 8, b = (i / 8) % 16, c = (i / 128) % 16;
        std::string name = surnames.substr(2 * a, 2) + given.substr(2 * b, 2);
        if (i >= 128) name += given.substr(2 * c, 2);
        if (i >= 2048) name += given.substr(2 * ((i / 2048) % 16), 2);
        all.push_back(name);
        joined += (i ? "|" : "") + name;
    }
    ASSERT_TRUE(writeSetting(ini_, G("基本设置"), G("喜欢的名字"), joined));
    ASSERT_GT(readWholeSetting(ini_, G("基本设置"), G("喜欢的名字")).size(), kSettingValueLimit);

    FavouritesList restarted(ini_);
    restarted.load();
    EXPECT_EQ(restarted.names(), all);
    restarted.add(G("周新"));  // a later change rewrites the whole list
    FavouritesList again(ini_);
    again.load();
    ASSERT_EQ(again.count(), 3001u);
    EXPECT_EQ(again.names().front(), all.front());
    EXPECT_EQ(again.names()[2999], all.back());
}
