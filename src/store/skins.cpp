/*
 * Manages the skin files under the program's Skin folder and two keys of Skin/config.ini: the path
 * of the current picture and the window opacity. resolveStartupSkin creates the folders and picks
 * the start-up bytes. On a first run it falls back to the embedded default, and when the named
 * picture is gone it falls back to a generated solid-colour BMP. The opacity helpers convert
 * between slider positions and stored opacity text in hundredths, so a written value reads back
 * exactly. SkinCarousel keeps the sorted picture list with a 1-based index, and its click and add
 * steps rewrite the current-skin key and set skinChanged_.
 */
#include "store/skins.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "chars/embedded.h"
#include "platform/files.h"
#include "platform/gbk_convert.h"
#include "store/settings.h"

// The two pictures built into the program, whose bytes defaultSkinJpeg and placeholderJpeg return.
LANGHE_DECLARE_EMBEDDED(default_skin_jpg)
LANGHE_DECLARE_EMBEDDED(skin_placeholder_jpg)

namespace fs = std::filesystem;

namespace langhe::skins {
namespace {

std::string gbk(std::string_view utf8) {
    return platform::utf8ToGbk(utf8);
}

const std::string& sectionFolder() {
    // The section and key names are converted to GBK once and kept for the life of the process,
    // because the files store GBK text.
    static const std::string s = gbk("皮肤目录");
    return s;
}
const std::string& keyFolder() {
    static const std::string s = gbk("目录");
    return s;
}
const std::string& sectionOpacity() {
    static const std::string s = gbk("窗口透明度");
    return s;
}
const std::string& keyOpacity() {
    static const std::string s = gbk("透明度");
    return s;
}

fs::path asPath(std::string_view utf8) {
    // Going through u8string makes the bytes count as UTF-8 whatever the narrow encoding of the
    // locale.
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

void removeThumbsDb() {
    // Errors, a missing file among them, are ignored.
    std::error_code ec;
    fs::remove(asPath(pictureSkinFolder() + "/Thumbs.db"), ec);
}

void put32(std::string& out, std::uint32_t v) {
    // Writes the lowest byte first, as BMP fields need: 30054 becomes the hex bytes 66 75 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(char(v >> (8 * i) & 255));
}
void put16(std::string& out, std::uint16_t v) {
    out.push_back(char(v & 255));
    out.push_back(char(v >> 8 & 255));
}

}  // namespace

std::string skinFolder() {
    return platform::programFolder() + "/Skin";
}
std::string pictureSkinFolder() {
    return skinFolder() + "/图片皮肤";
}
std::string solidSkinFolder() {
    return skinFolder() + "/纯色皮肤";
}
std::string defaultSkinPath() {
    return pictureSkinFolder() + "/默认皮肤.jpg";
}
std::string solidSkinPath(std::uint32_t colour) {
    return solidSkinFolder() + "/" + std::to_string(colour) + ".PNG";
}

std::string_view defaultSkinJpeg() {
    return LANGHE_EMBEDDED(default_skin_jpg);
}
std::string_view placeholderJpeg() {
    return LANGHE_EMBEDDED(skin_placeholder_jpg);
}

bool isDefaultSkin(std::string_view bytes) {
    return bytes == defaultSkinJpeg();
}

std::string solidColourBmp(std::uint32_t colour) {
    constexpr int side = 100;
    constexpr std::uint32_t rowBytes = side * 3;  // already a multiple of 4
    constexpr std::uint32_t pixelBytes = rowBytes * side;
    std::string out;
    out.reserve(54 + pixelBytes);
    // The 14-byte file header holds the signature, the total size 54 + 30000, a reserved field and
    // the pixel offset 54, which is 14 + 40.
    out += "BM";
    put32(out, 54 + pixelBytes);
    put32(out, 0);
    put32(out, 54);
    // The 40-byte info header holds a width and height of 100 (a positive height stores rows
    // bottom-up), one plane, 24 bits per pixel, no compression and the pixel data size.
    put32(out, 40);
    put32(out, side);
    put32(out, side);
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, pixelBytes);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    // BMP pixels are blue, green, red in byte order: colourValue(1, 2, 3) is written as the bytes
    // 03 02 01.
    const char bgr[3] = {char(blueOf(colour)), char(greenOf(colour)), char(redOf(colour))};
    for (int i = 0; i < side * side; ++i) out.append(bgr, 3);
    return out;
}

std::string currentSkinPath() {
    return platform::gbkToUtf8(readSetting(skinConfigPath(), sectionFolder(), keyFolder()));
}

bool setCurrentSkinPath(std::string_view utf8Path) {
    return writeSetting(skinConfigPath(), sectionFolder(), keyFolder(), gbk(utf8Path));
}

std::string readSkin(std::string_view utf8Path) {
    // An empty path returns empty at once, so an absent 目录 value never reaches the file reader.
    if (utf8Path.empty()) return {};
    return platform::readFile(utf8Path).value_or(std::string());
}

void ensureDefaultSkinFile() {
    // Only presence is checked; an existing file with other bytes is left alone.
    if (!platform::fileExists(defaultSkinPath()))
        platform::writeFileAtomic(defaultSkinPath(), defaultSkinJpeg());
}

std::string resolveStartupSkin() {
    std::error_code ec;
    // Errors are ignored here; writes into a missing folder later simply fail.
    fs::create_directories(asPath(pictureSkinFolder()), ec);
    fs::create_directories(asPath(solidSkinFolder()), ec);
    // A missing config.ini counts as a first run. The default is written, made current and set
    // opaque, and the embedded bytes are returned without reading the file back.
    if (!platform::fileExists(skinConfigPath())) {
        platform::writeFileAtomic(defaultSkinPath(), defaultSkinJpeg());
        setCurrentSkinPath(defaultSkinPath());
        writeSetting(skinConfigPath(), sectionOpacity(), keyOpacity(), "255");
        return std::string(defaultSkinJpeg());
    }
    const std::string current = currentSkinPath();
    if (!current.empty() && platform::fileExists(current)) return readSkin(current);
    // The named picture is gone: fall back to the solid colour, writing a real
    // picture of it so the file is usable before the skin window rewrites it.
    const std::string fallback = solidSkinPath(kFallbackColour);
    const std::string bmp = solidColourBmp(kFallbackColour);
    platform::writeFileAtomic(fallback, bmp);
    setCurrentSkinPath(fallback);
    return bmp;
}

double parseOpacity(std::string_view text) {
    // Read by hand rather than with stod: the value is always written with a
    // decimal point, whatever the numeric locale of the process.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    double value = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // The integer part is capped at 1e6 so a long digit run stays finite; the clamp below
        // brings it to 255 anyway.
        value = std::min(value * 10 + (text[i] - '0'), 1e6);
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        // Each fraction digit weighs a tenth of the one before: "229.5" adds 5 x 0.1 to 229.
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10) {
            value += (text[i] - '0') * scale;
            digits = true;
        }
    }
    // Unreadable counts as opaque; anything else is held to what the slider
    // can set, so no stored value can make a window (nearly) invisible.
    if (!digits) return 255;
    // The lower bound is opacityForPosition(91) = (25500 - 255 x 90) / 100 = 25.5, so "-3" gives
    // 25.5 and "300" gives 255.
    return std::clamp(negative ? -value : value, opacityForPosition(kSliderCap), 255.0);
}

int storedFrameOpacity() {
    // int() truncates: a stored 229.5 gives the frames 229.
    return int(storedOpacityValue());
}

double storedOpacityValue() {
    return parseOpacity(readSetting(skinConfigPath(), sectionOpacity(), keyOpacity()));
}

int sliderPositionForOpacity(double opacity) {
    // v * 100 / 255 rather than v / 255 * 100 keeps 229.5 -> 90 exact.
    const int percent = int(std::floor(opacity * 100.0 / 255.0 + 1e-9));
    return std::clamp(100 - percent + 1, kSliderMin, kSliderMax);
}

int clampSliderPosition(int position) {
    // The upper bound is kSliderCap, while sliderPositionForOpacity can return up to kSliderMax.
    return std::clamp(position, kSliderMin, kSliderCap);
}

namespace {
// The opacity in hundredths: 255 - t/100*255 = (25500 - 255 t) / 100.
int opacityHundredths(int position) {
    // Integer arithmetic keeps every step exact: position 11 gives t = 10 and 25500 - 2550 =
    // 22950.
    const int t = position - 1;
    return 25500 - 255 * t;
}
}  // namespace

double opacityForPosition(int position) {
    return opacityHundredths(position) / 100.0;
}

std::string opacityTextForPosition(int position) {
    const int h = opacityHundredths(position);
    std::string text = std::to_string(h / 100);
    // h = 22950 gives "229" and then ".5", with the zero second digit dropped; h = 2550 gives
    // "25.5". The absolute value keeps negative hundredths from a position above 101 from printing
    // a minus after the point.
    const int frac = std::abs(h % 100);
    if (frac != 0) {
        text += '.';
        text += char('0' + frac / 10);
        if (frac % 10) text += char('0' + frac % 10);
    }
    // A negative value under one has a whole part of 0 with no sign, so the minus is put in front:
    // -50 becomes "-0.5".
    if (h < 0 && h / 100 == 0) text.insert(0, "-");
    return text;
}

std::string percentText(int position) {
    // Position 11 shows "10%".
    return std::to_string(position - 1) + "%";
}

int applySliderPosition(int position) {
    // The result of the write is ignored. The returned value truncates: position 11 writes "229.5"
    // and returns 229.
    writeSetting(skinConfigPath(), sectionOpacity(), keyOpacity(),
                 opacityTextForPosition(position));
    return int(opacityForPosition(position));
}

std::vector<std::string> listPictureSkins() {
    std::vector<std::string> out;
    std::error_code ec;
    // An error while opening or stepping ends the listing with what was gathered, and entries
    // whose type check fails are skipped.
    for (fs::directory_iterator it(asPath(pictureSkinFolder()), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::u8string name = it->path().filename().u8string();
        // Names are kept as UTF-8 bytes so the paths match those built elsewhere from
        // pictureSkinFolder.
        out.push_back(pictureSkinFolder() + "/" + std::string(name.begin(), name.end()));
    }
    // The byte-wise sort makes the order independent of directory iteration order.
    std::sort(out.begin(), out.end());
    return out;
}

void SkinCarousel::rebuild() {
    ensureDefaultSkinFile();
    removeThumbsDb();
    list_ = listPictureSkins();
}

void SkinCarousel::open() {
    rebuild();
    // Each open starts at the first picture; with an empty list index 1 is already the
    // placeholder.
    index_ = 1;
    backVisible_ = forwardVisible_ = true;
}

std::string SkinCarousel::shownPath() const {
    // index_ is 1-based, hence the - 1.
    return showsPlaceholder() ? std::string() : list_[std::size_t(index_ - 1)];
}

bool SkinCarousel::showsDeleteMark() const {
    // The whole file is read and compared with the embedded default, so a renamed copy of the
    // default gets no mark either.
    return !showsPlaceholder() && !isDefaultSkin(readSkin(shownPath()));
}

void SkinCarousel::back() {
    // Back from the first picture goes to placeholder slot 0 and hides the back arrow; further
    // backs stay at 0.
    if (index_ > 1) {
        --index_;
        forwardVisible_ = true;
    } else {
        index_ = 0;
        backVisible_ = false;
    }
}

void SkinCarousel::forward() {
    if (index_ < int(list_.size())) {
        ++index_;
        backVisible_ = true;
    } else {
        index_ = int(list_.size()) + 1;
        forwardVisible_ = false;
    }
}

SkinCarousel::Click SkinCarousel::click(int x, int y) {
    // Cleared first so it tells only what this click did; a click on the placeholder changes
    // nothing here.
    skinChanged_ = false;
    if (showsPlaceholder()) return Click::AddRequested;
    const bool onMark = x >= 225 && x <= 235 && y >= 5 && y <= 15;
    if (onMark && showsDeleteMark()) {
        // Restores the default and drops Thumbs.db before removal so the rebuilt list matches the
        // folder.
        ensureDefaultSkinFile();
        removeThumbsDb();
        const std::string victim = shownPath();
        // Decided before removal, since shownPath points at another file once the list is rebuilt.
        const bool wasCurrent = victim == currentSkinPath();
        std::error_code ec;
        fs::remove(asPath(victim), ec);
        rebuild();
        // After deleting the last picture, the index steps back to the new last one. Otherwise
        // index_ stays, so the next picture slides into the slot and becomes current if the
        // deleted one was.
        if (index_ > int(list_.size())) {
            index_ = int(list_.size());
        } else if (wasCurrent) {
            setCurrentSkinPath(shownPath());
            skinChanged_ = true;
        }
        backVisible_ = forwardVisible_ = true;
        return Click::Deleted;
    }
    // Any other click, on or off the mark, makes the shown picture current, even when it already
    // is.
    setCurrentSkinPath(shownPath());
    skinChanged_ = true;
    return Click::Chosen;
}

bool SkinCarousel::add(std::string_view sourcePath) {
    const fs::path source = asPath(sourcePath);
    const std::u8string name = source.filename().u8string();
    if (name.empty()) return false;
    const std::string target = pictureSkinFolder() + "/" + std::string(name.begin(), name.end());
    std::error_code ec;
    // A missing target makes equivalent report an error and return false, so the copy runs; a
    // source already in the folder is not copied onto itself.
    if (!fs::equivalent(source, asPath(target), ec)) {
        const auto bytes = platform::readFile(sourcePath);
        if (!bytes || !platform::writeFileAtomic(target, *bytes)) return false;
    }
    // A file of the same name replaces the earlier one instead of being listed twice.
    auto it = std::find(list_.begin(), list_.end(), target);
    // index_ then points at the entry, found or appended. The list is not resorted, so a new file
    // stays last until the next open.
    if (it == list_.end()) it = list_.insert(list_.end(), target);
    index_ = int(it - list_.begin()) + 1;
    backVisible_ = forwardVisible_ = true;
    setCurrentSkinPath(target);
    skinChanged_ = true;
    return true;
}

}  // namespace langhe::skins
