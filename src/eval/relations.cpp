#include "eval/relations.h"

#include <array>

#include "eval/evaluation_impl.h"
#include "eval/indexed_lookups.h"

namespace langhe {
namespace {

constexpr std::string_view kGenerating = "\xCF\xE0\xC9\xFA";  // 相生
constexpr std::string_view kOvercoming = "\xCF\xE0\xBF\xCB";  // 相克
constexpr std::string_view kOther = "\xC6\xE4\xCB\xFB";       // 其他

std::string_view relationText(detail::Relation r) {
    switch (r) {
        case detail::Relation::Generating:
            return kGenerating;
        case detail::Relation::Overcoming:
            return kOvercoming;
        default:
            return kOther;
    }
}

}  // namespace

std::string ThreeTalents(std::string_view surname, std::string_view given) {
    return detail::threeTalents<detail::IndexedLookups>(surname, given);
}

std::string_view ElementRelation(std::string_view a, std::string_view b) {
    return relationText(detail::relationOfElements(ElementOf(a), ElementOf(b)));
}

std::vector<std::string_view> NameRelations(std::string_view surname, std::string_view given) {
    std::array<std::string_view, 4> chars;
    const int n = detail::nameCharacters(surname, given, chars);
    std::vector<std::string_view> out;
    for (int i = 0; i + 1 < n; ++i) out.push_back(ElementRelation(chars[i], chars[i + 1]));
    return out;
}

}  // namespace langhe
