#include "store/skins.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <filesystem>

#include "platform/files.h"
#include "store/settings.h"
#include "test_util.h"

using namespace langhe;
using namespace langhe::skins;
using langhe::test::G;
namespace fs = std::filesystem;

namespace {

// A fresh program folder per test.
class SkinsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = temp_.path();
        platform::setProgramFolderForTesting(dir_.string());
    }
    void TearDown() override { platform::setProgramFolderForTesting(""); }
    std::string folderSetting() { return readSetting(skinConfigPath(), G("皮肤目录"), G("目录")); }
    std::string opacitySetting() {
        return readSetting(skinConfigPath(), G("窗口透明度"), G("透明度"), "<absent>");
    }
    std::string addPicture(const std::string& name, const std::string& bytes) {
        const std::string path = pictureSkinFolder() + "/" + name;
        EXPECT_TRUE(platform::writeFileAtomic(path, bytes));
        return path;
    }

    test::TempFolder temp_{"skins"};

    fs::path dir_;
};

TEST_F(SkinsTest, FirstStartCreatesFoldersDefaultSkinAndSettings) {
    const std::string bytes = resolveStartupSkin();
    EXPECT_TRUE(isDefaultSkin(bytes));
    EXPECT_TRUE(fs::is_directory(fs::path(solidSkinFolder())));
    EXPECT_EQ(platform::readFile(defaultSkinPath()).value_or(""), defaultSkinJpeg());
    // The path is stored as GBK text and reads back as the same UTF-8 path.
    EXPECT_EQ(folderSetting(), G(defaultSkinPath()));
    EXPECT_EQ(currentSkinPath(), defaultSkinPath());
    EXPECT_EQ(opacitySetting(), "255");
    EXPECT_EQ(storedFrameOpacity(), 255);
    // A second start keeps the chosen picture.
    const std::string mine = addPicture("mine.jpg", "picture bytes");
    ASSERT_TRUE(setCurrentSkinPath(mine));
    EXPECT_EQ(resolveStartupSkin(), "picture bytes");
}

TEST_F(SkinsTest, MissingSkinFileFallsBackToTheSolidColour) {
    resolveStartupSkin();
    ASSERT_TRUE(setCurrentSkinPath(pictureSkinFolder() + "/deleted.jpg"));
    const std::string bytes = resolveStartupSkin();
    const std::string fallback = solidSkinPath(16744576);
    EXPECT_EQ(currentSkinPath(), fallback);
    EXPECT_TRUE(fallback.ends_with("/Skin/纯色皮肤/16744576.PNG"));
    EXPECT_EQ(platform::readFile(fallback).value_or(""), bytes);
    // The file is a real 100 x 100 picture of red 128, green 128, blue 255.
    ASSERT_EQ(bytes.size(), 54u + 100 * 100 * 3);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(bytes[54]), 255);  // blue comes first
    EXPECT_EQ(static_cast<unsigned char>(bytes[55]), 128);
    EXPECT_EQ(static_cast<unsigned char>(bytes[56]), 128);
}

TEST_F(SkinsTest, SwatchColoursMatchTheirComponents) {
    EXPECT_EQ(colourValue(128, 128, 255), 16744576u);
    EXPECT_EQ(colourValue(0, 136, 255), 16746496u);
    EXPECT_EQ(colourValue(192, 96, 0), 24768u);
    EXPECT_EQ(kSwatchColours[5], kFallbackColour);
}

TEST_F(SkinsTest, OpacityArithmetic) {
    struct Case {
        int position;
        const char* text;
        int opacity;
        const char* percent;
    };
    for (const Case& c :
         {Case{1, "255", 255, "0%"}, Case{11, "229.5", 229, "10%"}, Case{91, "25.5", 25, "90%"},
          Case{2, "252.45", 252, "1%"}, Case{4, "247.35", 247, "3%"}}) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(opacityTextForPosition(c.position), c.text);
        EXPECT_EQ(int(opacityForPosition(c.position)), c.opacity);
        EXPECT_EQ(percentText(c.position), c.percent);
        // Reading the written value back puts the slider where it was.
        EXPECT_EQ(sliderPositionForOpacity(std::stod(c.text)), c.position);
    }
    EXPECT_EQ(clampSliderPosition(101), 91);
    EXPECT_EQ(clampSliderPosition(0), 1);
    EXPECT_EQ(sliderPositionForOpacity(0), 101);
}

TEST_F(SkinsTest, StoredOpacityReadings) {
    EXPECT_EQ(storedFrameOpacity(), 255);  // no file
    EXPECT_DOUBLE_EQ(storedOpacityValue(), 255);
    const std::string section = G("窗口透明度"), key = G("透明度");
    writeSetting(skinConfigPath(), section, key, "229.5");
    EXPECT_EQ(storedFrameOpacity(), 229);
    EXPECT_DOUBLE_EQ(storedOpacityValue(), 229.5);
    EXPECT_EQ(sliderPositionForOpacity(storedOpacityValue()), 11);
    writeSetting(skinConfigPath(), section, key, "");
    EXPECT_EQ(storedFrameOpacity(), 255);
    EXPECT_DOUBLE_EQ(storedOpacityValue(), 255);
    EXPECT_EQ(applySliderPosition(91), 25);
    EXPECT_EQ(opacitySetting(), "25.5");
}

TEST_F(SkinsTest, DamagedOpacityNeverHidesAWindow) {
    // Unreadable -> opaque; anything else held to the slider's 25.5 ... 255.
    const struct {
        const char* text;
        int frame;
        double value;
    } cases[] = {
        {"abc", 255, 255},   {"0", 25, 25.5},           {"-5", 25, 25.5},    {"10", 25, 25.5},
        {"25.4", 25, 25.5},  {"25.5", 25, 25.5},        {"26", 26, 26},      {"229.5", 229, 229.5},
        {"300", 255, 255},   {"99999999999", 255, 255}, {" 128x", 128, 128}, {".5", 25, 25.5},
        {"-", 255, 255},     {".", 255, 255},           {"nan", 255, 255},   {"inf", 255, 255},
        {"229,5", 229, 229},
    };
    const std::string section = G("窗口透明度"), key = G("透明度");
    // The text is always written with a point: a decimal-comma locale must not
    // change how it reads (when such a locale is installed).
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) break;
    for (const auto& c : cases) {
        ASSERT_TRUE(writeSetting(skinConfigPath(), section, key, c.text));
        EXPECT_EQ(storedFrameOpacity(), c.frame) << c.text;
        EXPECT_DOUBLE_EQ(storedOpacityValue(), c.value) << c.text;
        EXPECT_GE(sliderPositionForOpacity(storedOpacityValue()), kSliderMin) << c.text;
        EXPECT_LE(sliderPositionForOpacity(storedOpacityValue()), kSliderCap) << c.text;
    }
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST_F(SkinsTest, CarouselWalksToThePlaceholdersAtBothEnds) {
    resolveStartupSkin();
    addPicture("a.jpg", "A");
    fs::create_directories(fs::path(pictureSkinFolder()));
    addPicture("Thumbs.db", "cache");
    SkinCarousel c;
    c.open();
    EXPECT_FALSE(fs::exists(fs::path(pictureSkinFolder() + "/Thumbs.db")));
    ASSERT_EQ(c.list().size(), 2u);
    EXPECT_EQ(c.index(), 1);
    EXPECT_EQ(c.shownPath(), pictureSkinFolder() + "/a.jpg");
    EXPECT_TRUE(c.showsDeleteMark());
    c.forward();
    EXPECT_EQ(c.shownPath(), defaultSkinPath());
    EXPECT_FALSE(c.showsDeleteMark());
    c.forward();
    EXPECT_TRUE(c.showsPlaceholder());
    EXPECT_FALSE(c.forwardVisible());
    EXPECT_EQ(c.index(), 3);
    EXPECT_EQ(c.click(10, 10), SkinCarousel::Click::AddRequested);
    c.back();
    c.back();
    c.back();
    EXPECT_EQ(c.index(), 0);
    EXPECT_FALSE(c.backVisible());
    EXPECT_TRUE(c.showsPlaceholder());
}

TEST_F(SkinsTest, DefaultSkinIsRecognisedByItsBytesAndNeverDeleted) {
    resolveStartupSkin();
    addPicture("copy.jpg", std::string(defaultSkinJpeg()));
    fs::remove(fs::path(defaultSkinPath()));
    SkinCarousel c;
    c.open();  // brings the default file back
    EXPECT_TRUE(fs::exists(fs::path(defaultSkinPath())));
    EXPECT_EQ(c.shownPath(), pictureSkinFolder() + "/copy.jpg");
    EXPECT_FALSE(c.showsDeleteMark());
    // A click on the mark's place chooses instead of deleting.
    EXPECT_EQ(c.click(230, 10), SkinCarousel::Click::Chosen);
    EXPECT_TRUE(fs::exists(fs::path(pictureSkinFolder() + "/copy.jpg")));
    EXPECT_EQ(currentSkinPath(), pictureSkinFolder() + "/copy.jpg");
}

TEST_F(SkinsTest, DeletingTheCurrentSkinSwitchesToTheNextPicture) {
    resolveStartupSkin();
    const std::string a = addPicture("a.jpg", "A");
    const std::string b = addPicture("b.jpg", "B");
    ASSERT_TRUE(setCurrentSkinPath(a));
    SkinCarousel c;
    c.open();
    ASSERT_EQ(c.shownPath(), a);
    EXPECT_EQ(c.click(4, 4), SkinCarousel::Click::Chosen);  // off the mark
    EXPECT_EQ(c.click(225, 15), SkinCarousel::Click::Deleted);
    EXPECT_FALSE(fs::exists(fs::path(a)));
    EXPECT_TRUE(c.skinChanged());
    EXPECT_EQ(c.shownPath(), b);
    EXPECT_EQ(currentSkinPath(), b);
}

TEST_F(SkinsTest, DeletingAnotherSkinKeepsTheCurrentOne) {
    resolveStartupSkin();
    const std::string a = addPicture("a.jpg", "A");
    const std::string last = addPicture("龙.jpg", "L");  // sorts after the default skin
    SkinCarousel c;
    c.open();
    ASSERT_EQ(c.list().back(), last);
    c.click(230, 10);  // deletes a, which is not current
    EXPECT_FALSE(c.skinChanged());
    EXPECT_EQ(currentSkinPath(), defaultSkinPath());
    EXPECT_EQ(c.shownPath(), defaultSkinPath());
    // The current skin as the last picture: the carousel steps back and
    // "目录" keeps naming the deleted file until the next start falls back.
    c.forward();
    ASSERT_TRUE(setCurrentSkinPath(last));
    EXPECT_EQ(c.click(230, 10), SkinCarousel::Click::Deleted);
    EXPECT_FALSE(fs::exists(fs::path(last)));
    EXPECT_EQ(c.shownPath(), defaultSkinPath());
    EXPECT_EQ(currentSkinPath(), last);
    EXPECT_TRUE(c.backVisible() && c.forwardVisible());
}

TEST_F(SkinsTest, AddCopiesTheFileAndMakesItCurrent) {
    resolveStartupSkin();
    const fs::path outside = dir_ / "outside" / "sea.png";
    ASSERT_TRUE(platform::writeFileAtomic(outside.string(), "SEA"));
    SkinCarousel c;
    c.open();
    ASSERT_TRUE(c.add(outside.string()));
    const std::string copied = pictureSkinFolder() + "/sea.png";
    EXPECT_EQ(platform::readFile(copied).value_or(""), "SEA");
    EXPECT_EQ(c.shownPath(), copied);
    EXPECT_EQ(c.index(), int(c.list().size()));
    EXPECT_EQ(currentSkinPath(), copied);
    // Adding the same name again does not list it twice.
    ASSERT_TRUE(c.add(outside.string()));
    EXPECT_EQ(c.list().size(), 2u);
    EXPECT_FALSE(c.add((dir_ / "missing.png").string()));
    EXPECT_EQ(currentSkinPath(), copied);
}

}  // namespace
