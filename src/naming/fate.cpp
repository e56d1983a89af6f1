#include "naming/fate.h"

#include "chars/gbk.h"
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

namespace {

// Every character-aligned "{key}" of text replaced by value.
std::string fillIn(std::string text, std::string_view key, std::string_view value) {
    for (std::size_t at = gbk::find(text, key); at != std::string::npos;
         at = gbk::find(text, key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

std::string fateText(const char* key, const BirthInput& saved, std::size_t found) {
    std::string text = message(std::string("naming.") + key);
    text = fillIn(std::move(text), "{n}", std::to_string(found));
    text = fillIn(std::move(text), "{score}", std::to_string(kHighScore));
    return fillIn(std::move(text), "{surname}", gbk::trim(saved.surname));
}

}  // namespace

FateShortfall fateShortfall(const BirthInput& saved, std::size_t found, bool byChart) {
    FateShortfall out;
    if (found >= std::size_t(kFateCards)) return out;
    // Any length other than 1 draws two-character given names (listFor).
    const bool oneChar = saved.nameLength == 1;
    out.title = fateText(found == 0 ? "fate_none_title" : "fate_short_title", saved, found);
    out.reason = fateText(byChart   ? "fate_reason_chart"
                          : oneChar ? "fate_reason_one_char"
                                    : "fate_reason_two_char",
                          saved, found);
    out.advice = fateText(oneChar ? "fate_advice_one_char" : "fate_advice_two_char", saved, found);
    out.offerTwoCharNames = oneChar;
    return out;
}

}  // namespace langhe::naming
