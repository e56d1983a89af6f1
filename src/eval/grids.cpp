#include "eval/grids.h"

#include <array>

#include "chars/gbk.h"
#include "eval/evaluation_impl.h"
#include "eval/indexed_lookups.h"
#include "eval/number_tables.h"

namespace langhe {

using detail::IndexedLookups;

FiveGrids ComputeFiveGrids(std::string_view surname, std::string_view given) {
    return detail::fiveGrids<IndexedLookups>(surname, given);
}
int HeavenGrid(std::string_view s, std::string_view g) {
    return ComputeFiveGrids(s, g).heaven;
}
int PersonGrid(std::string_view s, std::string_view g) {
    return ComputeFiveGrids(s, g).person;
}
int EarthGrid(std::string_view s, std::string_view g) {
    return ComputeFiveGrids(s, g).earth;
}
int TotalGrid(std::string_view s, std::string_view g) {
    return ComputeFiveGrids(s, g).total;
}
int OuterGrid(std::string_view s, std::string_view g) {
    return ComputeFiveGrids(s, g).outer;
}

std::string_view NumberFortune(int n) {
    static const auto items = [] {
        std::array<std::string_view, 82> a{};
        int i = 1;
        for (std::string_view item : gbk::split(numberFortuneListText(), "|", false))
            if (i <= 81) a[i++] = item;
        return a;
    }();
    return (n >= 1 && n <= 81) ? items[n] : std::string_view{};
}

std::string_view NumberElement(int n) {
    return detail::numberElement(n);
}

}  // namespace langhe
