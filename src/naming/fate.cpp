#include "naming/fate.h"

#include "chars/lookup.h"
#include "chars/messages.h"
#include "eval/score.h"
#include "store/settings.h"

namespace langhe::naming {

int fateLimit() {
    return settingToInt(message("naming.fate_limit"));
}

FateDraw drawFateNames(const BirthInput& saved, const NameLists& lists, int limit,
                       const RunControl& control, const std::optional<ChartRule>& chart) {
    PickRequest request;
    request.chart = chart;
    request.surname = saved.surname;
    request.sex = saved.sex;
    request.nameLength = saved.nameLength;
    request.limit = limit;
    request.highScore = true;
    FateDraw draw;
    draw.names = splitNames(pickNames(request, lists, control));
    // Cards past the kept names stay empty; their buttons ignore them.
    for (std::size_t k = 0; k < draw.cards.size() && k < draw.names.size(); ++k) {
        const std::string& given = draw.names[k];
        FateCard& card = draw.cards[k];
        card.fullName = saved.surname + given;
        card.score = NameScore(saved.surname, given);
        card.pinyin = PinyinOf(card.fullName);
        card.traditional = TraditionalForm(card.fullName);
        card.elements = NameElements(saved.surname, given);
    }
    return draw;
}

}  // namespace langhe::naming
