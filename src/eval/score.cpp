#include "eval/score.h"

#include "eval/evaluation_impl.h"
#include "eval/indexed_lookups.h"

namespace langhe {

using detail::IndexedLookups;

int GridFortunePoints(std::string_view s, std::string_view g) {
    return detail::gridFortunePoints<IndexedLookups>(s, g);
}
int RelationPoints(std::string_view s, std::string_view g) {
    return detail::relationPoints<IndexedLookups>(s, g);
}
int ThreeTalentsPoints(std::string_view s, std::string_view g) {
    return detail::threeTalentsPoints<IndexedLookups>(s, g);
}
int NameScore(std::string_view s, std::string_view g) {
    return detail::nameScore<IndexedLookups>(s, g);
}

int ScoredNumber(int n) {
    return detail::scoredNumber(n);
}
std::string_view ScoringFortune(int n) {
    return detail::scoringFortune<IndexedLookups>(n);
}

}  // namespace langhe
