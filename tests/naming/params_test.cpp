#include "naming/params.h"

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

TEST(ReadNameFilter, ControlsToRestrictions) {
    FilterControls c;
    EXPECT_EQ(readNameFilter(c).minStrokes, 0);  // range unchecked

    c.strokeRangeChecked = true;
    NameFilter f = readNameFilter(c);
    EXPECT_EQ(f.minStrokes, 5);
    EXPECT_EQ(f.maxStrokes, 15);
    for (const char* bad : {"0", "abc", "-4", ""}) {
        c.minText = bad;
        EXPECT_EQ(readNameFilter(c).minStrokes, 0) << bad;
    }

    c.second.checked = true;
    c.second.pinyinText = G("MinG");
    c.second.elements = {true, false, false, true, false};
    EXPECT_EQ(readNameFilter(c).secondPinyin, "ming");
    EXPECT_EQ(readNameFilter(c).secondElements, "");
    c.second.pinyinSelected = false;
    f = readNameFilter(c);
    EXPECT_EQ(f.secondPinyin, "");
    EXPECT_EQ(U(f.secondElements), "金火");  // fixed order, not click order

    c.third.elements = {false, true, true, false, false};  // row unchecked
    EXPECT_EQ(readNameFilter(c).thirdElements, "");

    c.fixedText = G(" 明");
    EXPECT_EQ(readNameFilter(c).secondFixed, "");
    c.fixedChecked = true;
    EXPECT_EQ(readNameFilter(c).secondFixed, G(" 明"));
    c.fixedPosition = 3;
    f = readNameFilter(c);
    EXPECT_EQ(f.secondFixed, "");
    EXPECT_EQ(f.thirdFixed, G(" 明"));
}

class BasicInfoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = temp_.path();
        ini_ = (dir_ / "server.ini").string();
    }
    std::string key(const char* k) { return readSetting(ini_, G("常用"), G(k), "<absent>"); }

    test::TempFolder temp_{"basicinfo"};

    fs::path dir_;
    std::string ini_;
};

TEST_F(BasicInfoTest, SavedGirlWithTwoCharacterNameReadsBack) {
    BirthInput in;
    in.surname = G("欧阳");
    in.sex = 2;
    in.nameLength = 2;
    in.year = "2024";
    in.month = 4;
    in.day = 17;
    in.hour = 9;
    const BirthInput back = saveBasicInfo(in, ini_);
    EXPECT_EQ(key("性别"), "2");
    EXPECT_EQ(key("个数"), "2");
    EXPECT_EQ(key("月"), "4");
    EXPECT_EQ(back.surname, in.surname);
    EXPECT_EQ(back.sex, 2);
    EXPECT_EQ(back.nameLength, 2);
    EXPECT_EQ(back.year, "2024");
    EXPECT_EQ(back.day, 17);
    EXPECT_EQ(back.hour, 9);
    EXPECT_EQ(savedBirthInput().surname, in.surname);  // the copy the modes read
    EXPECT_TRUE(hasSavedSurname());
}

TEST_F(BasicInfoTest, EmptyYearLeavesTheBirthPositionsAndOddValuesFallBack) {
    writeSetting(ini_, G("常用"), G("姓"), "  ");
    writeSetting(ini_, G("常用"), G("年"), "");
    writeSetting(ini_, G("常用"), G("月"), "5");
    writeSetting(ini_, G("常用"), G("性别"), "3");
    writeSetting(ini_, G("常用"), G("个数"), "x");
    const BirthInput b = loadBasicInfo(ini_);
    EXPECT_EQ(b.month, 0);
    EXPECT_EQ(b.sex, 1);
    EXPECT_EQ(b.nameLength, 1);
    EXPECT_FALSE(hasSavedSurname());  // blanks only

    const BirthInput absent = loadBasicInfo((dir_ / "none.ini").string());
    EXPECT_EQ(absent.surname, "");
    EXPECT_EQ(absent.sex, 1);
    EXPECT_EQ(absent.nameLength, 1);
}
