// Nicknames of four shapes drawn from the nickname list, with the numerology
// strokes of their characters and the meaning of the stroke total.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "naming/run_control.h"

namespace langhe::naming {

enum class NicknameShape {
    All,    // any non-empty nickname
    AA,     // two equal characters: 宝宝
    XiaoA,  // first character 小: 小米
    AEr,    // last character 儿: 宝儿
};

// Whether the trimmed nickname has the shape.
bool nicknameQualifies(std::string_view nickname, NicknameShape shape);

// The nickname limit (a stored text, read at every run).
int nicknameLimit();

// Shuffles the list and keeps, in shuffled order, the trimmed non-empty
// nicknames of the shape up to the limit; each kept one is followed by "|".
std::string pickNicknames(std::string_view list, NicknameShape shape, int limit,
                          const RunControl& control = {});

// StrokeCount of a one-character first and of each character of a rest of at
// most two characters (an empty rest counts 0), joined by ","; empty for any
// other shape.
std::string strokeText(std::string_view first, std::string_view rest);

// The meaning (含义) of the number equal to the sum of the positive numbers
// of a stroke text; empty when the sum is outside 1-81.
std::string meaningOfStrokes(std::string_view strokes);

// A meaning as the balloon tip shows it: every "。" becomes ".<br>".
std::string balloonText(std::string_view meaning);

struct NicknameRow {
    int position = 0;  // from 1
    std::string nickname;
    std::string pinyin;
    std::string strokes;
    std::string meaning;
};

// The list rows of a pickNicknames result.
std::vector<NicknameRow> nicknameRows(std::string_view picked);

}  // namespace langhe::naming
