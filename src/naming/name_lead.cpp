#include "naming/name_lead.h"

#include <string>

#include "naming/name_source.h"
#include "online/name_database.h"

namespace langhe::naming {
namespace {

constexpr std::string_view kMeaningCaption = "\xD4\xA2\xD2\xE2\xA3\xBA";  // 寓意：
constexpr std::string_view kSourceCaption = "\xB3\xF6\xB4\xA6\xA3\xBA";   // 出处：

}  // namespace

RichText nameLeadLines(std::string_view given) {
    RichText lines;
    const std::string meaning = meaningOf(given);
    const std::string source = sourceCaption(sourceOf(given));
    if (!meaning.empty())
        lines.push_back({std::string(kMeaningCaption) + meaning, kNameLeadColour});
    if (!source.empty()) lines.push_back({std::string(kSourceCaption) + source, kNameLeadColour});
    if (!lines.empty()) lines.push_back({std::string(), rgb(0, 0, 0)});
    return lines;
}

}  // namespace langhe::naming
