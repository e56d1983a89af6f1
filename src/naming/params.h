// The facts about the baby shared by every naming mode, the restrictions of a
// generation run, and the basic information kept in server.ini.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace langhe::naming {

struct BirthInput {
    std::string surname;  // as typed, GBK
    int sex = 1;          // 1 boy, 2 girl
    int nameLength = 1;   // 1: one-character given name, 2: two characters
    std::string year;     // the year list's text; empty when none was saved
    int month = 0;        // 0-based positions in the birthday lists
    int day = 0;
    int hour = 0;
};

// The eight restrictions of a run; an empty text or 0 means none.
struct NameFilter {
    int minStrokes = 0;
    int maxStrokes = 0;
    std::string secondPinyin;
    std::string thirdPinyin;
    std::string secondElements;  // e.g. 木水, always in the order 金木水火土
    std::string thirdElements;
    std::string secondFixed;
    std::string thirdFixed;
};

// The filter controls of the naming page as the user left them.
struct FilterRow {
    bool checked = false;            // "第二个字" / "第三个字"
    bool pinyinSelected = true;      // selector on "拼音" (else "五行")
    std::string pinyinText;          // GBK as typed
    std::array<bool, 5> elements{};  // ticks of 金 木 水 火 土
};

struct FilterControls {
    FilterRow second;
    FilterRow third;
    bool fixedChecked = false;  // "第"
    int fixedPosition = 2;      // 2 ("二") or 3 ("三")
    std::string fixedText;
    bool strokeRangeChecked = false;
    std::string minText = "5";
    std::string maxText = "15";
};

NameFilter readNameFilter(const FilterControls& controls);

// The five element texts in the order that ties and filters use (GBK).
inline constexpr std::array<std::string_view, 5> kElementOrder = {
    "\xBD\xF0", "\xC4\xBE", "\xCB\xAE", "\xBB\xF0", "\xCD\xC1"};  // 金 木 水 火 土

// Writes the basic information to section 常用 of the settings file, then
// loads it back (the copy every mode reads afterwards).
BirthInput saveBasicInfo(const BirthInput& input, std::string_view iniPath);
BirthInput saveBasicInfo(const BirthInput& input);  // server.ini

// Reads the basic information and refreshes the saved copy. Month, day and
// hour are read only when the year is not empty (otherwise they stay 0 and the
// birthday lists are left as they are). 性别 "2" is a girl, anything else a
// boy; 个数 "2" is a two-character given name, anything else one.
BirthInput loadBasicInfo(std::string_view iniPath);
BirthInput loadBasicInfo();  // server.ini

// The copy refreshed by the latest load (thread-safe).
BirthInput savedBirthInput();

// Whether the saved surname, trimmed, is not empty.
bool hasSavedSurname();

}  // namespace langhe::naming
