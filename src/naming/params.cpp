#include "naming/params.h"

#include <mutex>

#include "chars/gbk.h"
#include "store/settings.h"

namespace langhe::naming {
namespace {

constexpr std::string_view kSection = "\xB3\xA3\xD3\xC3";  // 常用
constexpr std::string_view kSurname = "\xD0\xD5";          // 姓
constexpr std::string_view kYear = "\xC4\xEA";             // 年
constexpr std::string_view kMonth = "\xD4\xC2";            // 月
constexpr std::string_view kDay = "\xC8\xD5";              // 日
constexpr std::string_view kHour = "\xCA\xB1";             // 时
constexpr std::string_view kSex = "\xD0\xD4\xB1\xF0";      // 性别
constexpr std::string_view kLength = "\xB8\xF6\xCA\xFD";   // 个数

std::mutex savedMutex;
BirthInput saved;

int positiveOrZero(const std::string& text) {
    const int n = settingToInt(text);
    return n > 0 ? n : 0;
}

std::string lowerAscii(std::string text) {
    // Only single-byte letters: a GBK trail byte may fall in 'A'..'Z'.
    for (std::size_t i = 0; i < text.size(); i += gbk::charLength(text, i))
        if (text[i] >= 'A' && text[i] <= 'Z') text[i] = static_cast<char>(text[i] - 'A' + 'a');
    return text;
}

std::string tickedElements(const std::array<bool, 5>& ticks) {
    std::string out;
    for (std::size_t i = 0; i < ticks.size(); ++i)
        if (ticks[i]) out += kElementOrder[i];
    return out;
}

}  // namespace

NameFilter readNameFilter(const FilterControls& c) {
    NameFilter f;
    if (c.strokeRangeChecked) {
        f.minStrokes = positiveOrZero(c.minText);
        f.maxStrokes = positiveOrZero(c.maxText);
    }
    auto row = [](const FilterRow& r, std::string& pinyin, std::string& elements) {
        if (!r.checked) return;
        if (r.pinyinSelected) {
            if (!r.pinyinText.empty()) pinyin = lowerAscii(r.pinyinText);
        } else {
            elements = tickedElements(r.elements);
        }
    };
    row(c.second, f.secondPinyin, f.secondElements);
    row(c.third, f.thirdPinyin, f.thirdElements);
    if (c.fixedChecked) (c.fixedPosition == 3 ? f.thirdFixed : f.secondFixed) = c.fixedText;
    return f;
}

BirthInput saveBasicInfo(const BirthInput& in, std::string_view path) {
    // The seven keys in one write: a crash never leaves half a save behind.
    const std::string month = std::to_string(in.month), day = std::to_string(in.day),
                      hour = std::to_string(in.hour), sex = std::to_string(in.sex),
                      length = std::to_string(in.nameLength);
    const SettingEntry entries[] = {
        {kSurname, in.surname}, {kYear, in.year}, {kMonth, month},  {kDay, day},
        {kHour, hour},          {kSex, sex},      {kLength, length}};
    writeSettings(path, kSection, entries);
    return loadBasicInfo(path);
}

BirthInput saveBasicInfo(const BirthInput& input) {
    return saveBasicInfo(input, serverIniPath());
}

BirthInput loadBasicInfo(std::string_view path) {
    BirthInput b;
    b.surname = readSetting(path, kSection, kSurname);
    b.year = readSetting(path, kSection, kYear);
    if (!b.year.empty()) {
        b.month = settingToInt(readSetting(path, kSection, kMonth));
        b.day = settingToInt(readSetting(path, kSection, kDay));
        b.hour = settingToInt(readSetting(path, kSection, kHour));
    }
    b.sex = settingToInt(readSetting(path, kSection, kSex)) == 2 ? 2 : 1;
    b.nameLength = settingToInt(readSetting(path, kSection, kLength)) == 2 ? 2 : 1;
    std::lock_guard lock(savedMutex);
    saved = b;
    return b;
}

BirthInput loadBasicInfo() {
    return loadBasicInfo(serverIniPath());
}

BirthInput savedBirthInput() {
    std::lock_guard lock(savedMutex);
    return saved;
}

bool hasSavedSurname() {
    return !gbk::trim(savedBirthInput().surname).empty();
}

}  // namespace langhe::naming
