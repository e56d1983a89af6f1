// The character lookups on arbitrary bytes: the indexed answers equal the
// linear scans, and the name score of any two texts stays within 62-100.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "chars/lookup.h"
#include "chars/lookup_scan.h"
#include "eval/grids.h"
#include "eval/score.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Names are short; the plain scans cost a table pass per character.
    size = std::min<std::size_t>(size, 48);
    const std::string t(reinterpret_cast<const char*>(data), size);
    using namespace langhe;
    if (StrokeCount(t) != scan::StrokeCount(t)) __builtin_trap();
    if (ModernStrokeCount(t) != scan::ModernStrokeCount(t)) __builtin_trap();
    if (ElementOf(t) != scan::ElementOf(t)) __builtin_trap();
    if (PinyinOf(t) != scan::PinyinOf(t)) __builtin_trap();
    const std::string traditional = TraditionalForm(t);
    if (traditional != scan::TraditionalForm(t) || traditional.size() != t.size()) __builtin_trap();
    // The first byte tells where the surname ends.
    const std::size_t cut = size ? data[0] % (size + 1) : 0;
    const std::string surname = t.substr(0, cut), given = t.substr(cut);
    (void)NameElements(surname, given);
    (void)ComputeFiveGrids(surname, given);
    const int score = NameScore(surname, given);
    if (score < 62 || score > 100) __builtin_trap();
    return 0;
}
