// The two versions of the favourites and of the basic information that the
// crash test's child saves in turn, shared by the child and the test.
#pragma once

#include <string>

#include "naming/params.h"

namespace langhe::crash {

// Section and key of the favourites in server.ini (基本设置 / 喜欢的名字).
inline const std::string kFavouritesSection = "\xBB\xF9\xB1\xBE\xC9\xE8\xD6\xC3";
inline const std::string kFavouritesKey = "\xCF\xB2\xBB\xB6\xB5\xC4\xC3\xFB\xD7\xD6";

// 1,600 three-character names: longer than the 10,239-byte read limit, so a
// torn write could not hide behind the cut. The versions differ in every name.
inline std::string favourites(int version) {
    std::string joined;
    for (int i = 0; i < 1600; ++i) {
        if (i) joined += '|';
        joined += "\xD5\xC5";  // 张
        joined += static_cast<char>(0xB0 + (i + version * 7) % 40);
        joined += static_cast<char>(0xA1 + i % 90);
        joined += static_cast<char>(0xC0 + (i * 3 + version) % 40);
        joined += static_cast<char>(0xA1 + (i + version) % 90);
    }
    return joined;
}

inline naming::BirthInput basicInfo(int version) {
    naming::BirthInput b;
    b.surname = version ? "\xC5\xB7\xD1\xF4" : "\xC0\xEE";  // 欧阳 / 李
    b.sex = version ? 2 : 1;
    b.nameLength = version ? 2 : 1;
    b.year = version ? "2025" : "2014";
    b.month = version ? 11 : 0;
    b.day = version ? 30 : 0;
    b.hour = version ? 23 : 0;
    return b;
}

}  // namespace langhe::crash
