// Skins of the main window: the skin folders and files, the start-up choice of
// the skin picture, the opacity arithmetic of the skin window and its carousel
// of picture skins. Paths here are UTF-8 file-system paths; the "目录" value in
// Skin/config.ini holds the same path as GBK text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace langhe::skins {

// Colours are 0x00BBGGRR values, written in decimal in file names.
inline constexpr std::array<std::uint32_t, 10> kSwatchColours = {
    0, 32896, 32768, 8421376, 8388608, 16744576, 8445952, 12607488, 24768, 16746496};
inline constexpr std::uint32_t kFallbackColour = 16744576;

inline constexpr int kSliderMin = 1;
inline constexpr int kSliderMax = 101;
// The slider never goes past 90 % transparency.
inline constexpr int kSliderCap = 91;

constexpr std::uint32_t colourValue(int red, int green, int blue) {
    return std::uint32_t(red & 255) | std::uint32_t(green & 255) << 8 |
           std::uint32_t(blue & 255) << 16;
}
constexpr int redOf(std::uint32_t c) {
    return int(c & 255);
}
constexpr int greenOf(std::uint32_t c) {
    return int(c >> 8 & 255);
}
constexpr int blueOf(std::uint32_t c) {
    return int(c >> 16 & 255);
}

std::string skinFolder();         // <program>/Skin
std::string pictureSkinFolder();  // <program>/Skin/图片皮肤
std::string solidSkinFolder();    // <program>/Skin/纯色皮肤
std::string defaultSkinPath();    // <program>/Skin/图片皮肤/默认皮肤.jpg
std::string solidSkinPath(std::uint32_t colour);

// The embedded pictures.
std::string_view defaultSkinJpeg();
std::string_view placeholderJpeg();

// True when bytes are exactly the embedded default skin, whatever the name.
bool isDefaultSkin(std::string_view bytes);

// A 100 x 100 24-bit BMP filled with colour (what the ".PNG" swatch files hold).
std::string solidColourBmp(std::uint32_t colour);

// "目录" as a UTF-8 path (empty when absent), and its setter.
std::string currentSkinPath();
bool setCurrentSkinPath(std::string_view utf8Path);

// The bytes of a skin file; empty when it cannot be read.
std::string readSkin(std::string_view utf8Path);

// Creates the skin folders, falls back as needed and returns the picture bytes
// the main window's frame starts with (see docs/shell.md).
std::string resolveStartupSkin();

// Writes the default skin file when it is missing.
void ensureDefaultSkinFile();

// An opacity text as the slider writes it ("229.5"), read independently of the
// locale: absent, empty or unreadable counts as 255, and the value is held to
// the slider's range (25.5 to 255).
double parseOpacity(std::string_view text);
// Window opacity stored in "透明度": the integer part for the frames and the
// decimal value for the skin window's slider, both through parseOpacity.
int storedFrameOpacity();
double storedOpacityValue();

int sliderPositionForOpacity(double opacity);
int clampSliderPosition(int position);
// Opacity of slider position p: 255 - (p - 1) / 100 * 255, exact to 1/100.
double opacityForPosition(int position);
// The same as decimal text without trailing zeros: "255", "229.5", "25.5".
std::string opacityTextForPosition(int position);
std::string percentText(int position);  // "(p - 1)%"
// Writes "透明度" for the position and returns the integer opacity to apply.
int applySliderPosition(int position);

// Every file of the picture-skin folder, sorted by name so that the carousel
// order is stable.
std::vector<std::string> listPictureSkins();

// The carousel of the skin window. Index 0 and size()+1 show the placeholder.
class SkinCarousel {
  public:
    enum class Click { Nothing, Deleted, Chosen, AddRequested };

    // Rewrites a missing default skin, drops Thumbs.db and lists the folder.
    void open();
    void back();
    void forward();

    int index() const { return index_; }
    const std::vector<std::string>& list() const { return list_; }
    bool showsPlaceholder() const { return index_ < 1 || index_ > int(list_.size()); }
    std::string shownPath() const;
    bool backVisible() const { return backVisible_; }
    bool forwardVisible() const { return forwardVisible_; }
    // The delete mark is drawn over every picture except the default skin.
    bool showsDeleteMark() const;

    // A release of the left button on the canvas at (x, y). On Deleted and
    // Chosen, skinChanged() tells whether "目录" was set to a new picture
    // that the windows must now show.
    Click click(int x, int y);
    bool skinChanged() const { return skinChanged_; }

    // Copies the chosen file into the picture-skin folder and makes it the
    // current skin. False (and nothing changed) when the copy fails.
    bool add(std::string_view sourcePath);

  private:
    void rebuild();
    std::vector<std::string> list_;
    int index_ = 1;
    bool backVisible_ = true;
    bool forwardVisible_ = true;
    bool skinChanged_ = false;
};

}  // namespace langhe::skins
