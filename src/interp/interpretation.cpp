#include "interp/interpretation.h"

#include <array>

#include "chars/messages.h"
#include "interp/star_sign.h"
#include "platform/gbk_convert.h"

namespace langhe {
namespace {

constexpr std::array<const char*, 4> kTopicKeys = {"personality", "love", "career", "traits"};
constexpr std::array<const char*, 4> kSuffixes = {"个性的解析：", "爱情的解析：", "的解析：",
                                                  "优缺点的解析："};

}  // namespace

std::string TopicHeadingSuffix(Topic topic) {
    return platform::utf8ToGbk(kSuffixes[static_cast<int>(topic)]);
}

std::string InterpretationText(Topic topic, int month, int day) {
    if (ImpossibleDay(month, day)) return StarSignText(month, day);  // "日期有错误"
    const int sign = StarSignIndex(month, day);
    if (sign == 0) return {};
    return message(std::string("interpretation.") + kTopicKeys[static_cast<int>(topic)] +
                   std::to_string(sign));
}

RichText InterpretationLines(Topic topic, int month, int day) {
    return {{StarSignName(month, day) + TopicHeadingSuffix(topic), kInterpretationHeadingColour},
            {InterpretationText(topic, month, day), kInterpretationTextColour}};
}

}  // namespace langhe
