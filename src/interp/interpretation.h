// The four interpretation topics, one text per topic and star sign.
#pragma once

#include <string>

#include "chars/rich_line.h"

namespace langhe {

enum class Topic { Personality = 0, Love = 1, Career = 2, Traits = 3 };

// Heading suffix of a topic (GBK): "个性的解析：", "爱情的解析：", "的解析：",
// "优缺点的解析：".
std::string TopicHeadingSuffix(Topic topic);

// The decoded text for the sign of (month, day); "日期有错误" for an
// impossible day; empty when no sign covers the date.
std::string InterpretationText(Topic topic, int month, int day);

// The two lines a topic button writes: the heading (sign name + suffix,
// orange) and the text (grey).
RichText InterpretationLines(Topic topic, int month, int day);

inline constexpr std::uint32_t kInterpretationHeadingColour = rgb(255, 128, 0);
inline constexpr std::uint32_t kInterpretationTextColour = rgb(96, 96, 96);

}  // namespace langhe
