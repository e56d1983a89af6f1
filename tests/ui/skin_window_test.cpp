#include "shell/skin_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <filesystem>

#include "platform/files.h"
#include "shell/main_window.h"
#include "shell/text_boundary.h"
#include "shell/window_frame.h"
#include "store/settings.h"
#include "store/skins.h"
#include "ui_test_support.h"

using namespace langhe;
using namespace langhe::ui;
using langhe::test::waitUntil;
namespace fs = std::filesystem;

namespace {

QByteArray fileBytes(const std::string& path) {
    const std::string s = platform::readFile(path).value_or("");
    return QByteArray(s.data(), qsizetype(s.size()));
}

// A started main window over a fresh program folder, and its skin window.
class SkinWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        main_ = new MainWindow;
        main_->setFadeStepMs(1);
        MainWindow::Services s;
        s.ask = [](QWidget*, const QString&, const QString&) { return false; };
        s.inform = [](QWidget*, const QString&, const QString&) {};
        s.exit = [](int) {};
        main_->setServices(s);
        main_->create();
        ASSERT_TRUE(waitUntil([this] { return main_->startupFinished(); }));
    }
    void TearDown() override { delete main_; }
    std::string opacitySetting() {
        return readSetting(skinConfigPath(), toGbk(QStringLiteral("窗口透明度")),
                           toGbk(QStringLiteral("透明度")), "<absent>");
    }

    test::TempProgramFolder folder_;
    MainWindow* main_ = nullptr;
};

TEST_F(SkinWindowTest, FirstStartShowsTheDefaultSkinOpaque) {
    EXPECT_EQ(skins::currentSkinPath(), skins::defaultSkinPath());
    EXPECT_EQ(opacitySetting(), "255");
    SkinWindow w(main_);
    EXPECT_EQ(w.frame().frameOpacity(), 255);
    EXPECT_EQ(w.slider()->value(), 1);
    EXPECT_EQ(w.percentLabel()->text(), QStringLiteral("0%"));
    EXPECT_TRUE(w.frame().hasTitleButton(WindowFrame::TitleButton::Close));
    EXPECT_FALSE(w.frame().hasTitleButton(WindowFrame::TitleButton::Minimise));
    EXPECT_FALSE(w.frame().hasTitleButton(WindowFrame::TitleButton::Skin));
    EXPECT_TRUE(skins::isDefaultSkin(std::string(w.frame().frameBackground().constData(),
                                                 std::size_t(w.frame().frameBackground().size()))));
    EXPECT_EQ(main_->frame().frameBackground(), w.frame().frameBackground());
    // The swatch files are written as the window opens.
    for (std::uint32_t c : skins::kSwatchColours)
        EXPECT_TRUE(fs::exists(fs::path(skins::solidSkinPath(c)))) << c;
    EXPECT_FALSE(w.canvas()->deleteMarkShown());
}

TEST_F(SkinWindowTest, SliderStopsAtNinetyPercent) {
    SkinWindow w(main_);
    w.slider()->setValue(101);
    EXPECT_EQ(w.slider()->value(), 91);
    EXPECT_EQ(w.percentLabel()->text(), QStringLiteral("90%"));
    EXPECT_EQ(opacitySetting(), "25.5");
    EXPECT_EQ(w.frame().frameOpacity(), 25);
    EXPECT_EQ(main_->frame().frameOpacity(), 25);
    w.slider()->setValue(11);
    EXPECT_EQ(opacitySetting(), "229.5");
    EXPECT_EQ(main_->frame().frameOpacity(), 229);
    // Reopening puts the slider back where it was, without rewriting it.
    SkinWindow again(main_);
    EXPECT_EQ(again.slider()->value(), 11);
    EXPECT_EQ(again.percentLabel()->text(), QStringLiteral("10%"));
    EXPECT_EQ(again.frame().frameOpacity(), 229);
    EXPECT_EQ(opacitySetting(), "229.5");
}

TEST_F(SkinWindowTest, SwatchAndColourPickerChooseSolidSkins) {
    SkinWindow w(main_);
    w.frame().clickFrameButton(6);
    const std::string swatch = skins::solidSkinPath(16744576);
    EXPECT_EQ(skins::currentSkinPath(), swatch);
    EXPECT_EQ(main_->frame().frameBackground(), fileBytes(swatch));
    EXPECT_EQ(w.frame().frameBackground(), fileBytes(swatch));

    w.setColourPicker([] { return QColor(10, 20, 30); });
    w.frame().clickFrameButton(SkinWindow::kColourButton);
    const std::string picked = skins::solidSkinPath(skins::colourValue(10, 20, 30));
    EXPECT_TRUE(picked.ends_with("/" + std::to_string(10 + 20 * 256 + 30 * 65536) + ".PNG"));
    EXPECT_EQ(skins::currentSkinPath(), picked);
    EXPECT_EQ(main_->frame().frameBackground(), fileBytes(picked));
    QImage shown;
    shown.loadFromData(main_->frame().frameBackground());
    EXPECT_EQ(shown.pixelColor(50, 50), QColor(10, 20, 30));

    // A cancelled picker changes nothing.
    w.setColourPicker([] { return QColor(); });
    w.frame().clickFrameButton(SkinWindow::kColourButton);
    EXPECT_EQ(skins::currentSkinPath(), picked);
}

TEST_F(SkinWindowTest, CarouselAddsChoosesAndDeletesPictures) {
    const fs::path source = folder_.path() / "sea.png";
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(QString::fromStdString(source.string())));
    }
    SkinWindow w(main_);
    // To the right end: the placeholder, and ">" hidden.
    w.forwardButton()->click();
    EXPECT_TRUE(w.carousel().showsPlaceholder());
    EXPECT_TRUE(w.forwardButton()->isHidden());
    int asked = 0;
    w.setFilePicker([&] {
        ++asked;
        return QString();
    });
    w.clickCanvas(100, 100);  // cancelled: nothing changes
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(skins::currentSkinPath(), skins::defaultSkinPath());

    w.setFilePicker([&] { return QString::fromStdString(source.string()); });
    w.clickCanvas(100, 100);
    const std::string copied = skins::pictureSkinFolder() + "/sea.png";
    EXPECT_EQ(skins::currentSkinPath(), copied);
    EXPECT_EQ(main_->frame().frameBackground(), fileBytes(copied));
    EXPECT_TRUE(w.canvas()->deleteMarkShown());
    EXPECT_FALSE(w.forwardButton()->isHidden());

    // Choose the default skin again, then delete the added picture.
    w.backButton()->click();
    w.clickCanvas(20, 20);
    EXPECT_EQ(skins::currentSkinPath(), skins::defaultSkinPath());
    w.forwardButton()->click();
    ASSERT_EQ(w.carousel().shownPath(), copied);
    w.clickCanvas(230, 10);
    EXPECT_FALSE(fs::exists(fs::path(copied)));
    EXPECT_EQ(skins::currentSkinPath(), skins::defaultSkinPath());
}

TEST_F(SkinWindowTest, DeletingTheCurrentSkinSwitchesTheMainWindow) {
    const std::string a = skins::pictureSkinFolder() + "/a.png";
    const std::string b = skins::pictureSkinFolder() + "/b.png";
    for (const auto& [path, colour] : {std::pair{a, Qt::red}, std::pair{b, Qt::blue}}) {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(path)));
    }
    skins::setCurrentSkinPath(a);
    main_->applySkin();
    SkinWindow w(main_);
    ASSERT_EQ(w.carousel().shownPath(), a);
    ASSERT_TRUE(w.canvas()->deleteMarkShown());
    w.clickCanvas(230, 10);
    EXPECT_FALSE(fs::exists(fs::path(a)));
    EXPECT_EQ(skins::currentSkinPath(), b);
    EXPECT_EQ(w.carousel().shownPath(), b);
    EXPECT_EQ(main_->frame().frameBackground(), fileBytes(b));
    EXPECT_EQ(w.frame().frameBackground(), fileBytes(b));
}

TEST(SkinStartup, MissingSkinFileGivesTheFallbackColour) {
    test::TempProgramFolder folder;
    skins::resolveStartupSkin();
    skins::setCurrentSkinPath(skins::pictureSkinFolder() + "/gone.jpg");
    MainWindow main;
    main.setFadeStepMs(1);
    MainWindow::Services s;
    s.ask = [](QWidget*, const QString&, const QString&) { return false; };
    main.setServices(s);
    main.create();
    ASSERT_TRUE(waitUntil([&] { return main.startupFinished(); }));
    EXPECT_EQ(skins::currentSkinPath(), skins::solidSkinPath(16744576));
    QImage shown;
    ASSERT_TRUE(shown.loadFromData(main.frame().frameBackground()));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(128, 128, 255));
}

}  // namespace
