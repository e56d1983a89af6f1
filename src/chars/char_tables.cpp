#include "chars/char_tables.h"

#include <cstdio>
#include <cstdlib>

#include "chars/embedded.h"

LANGHE_DECLARE_EMBEDDED(stroke_lists_gbk)
LANGHE_DECLARE_EMBEDDED(modern_strokes_gbk)
LANGHE_DECLARE_EMBEDDED(element_lists_gbk)
LANGHE_DECLARE_EMBEDDED(pinyin_gbk)
LANGHE_DECLARE_EMBEDDED(traditional_gbk)

namespace langhe {

const std::array<std::string_view, 5> kElementNames = {"\xBD\xF0", "\xC4\xBE", "\xCB\xAE",
                                                       "\xBB\xF0", "\xCD\xC1"};
const std::string_view kNoElement = "\xBF\xD5";

namespace {

// Splits a generated file of lines ending in "\n" into exactly N lines. A
// wrong count means a broken build, so it stops the program at once.
template <std::size_t N>
std::array<std::string_view, N> lines(std::string_view text, const char* name) {
    std::array<std::string_view, N> out{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            std::fprintf(stderr, "embedded table %s has fewer than %zu lines\n", name, N);
            std::abort();
        }
        out[i] = text.substr(start, end - start);
        start = end + 1;
    }
    return out;
}

}  // namespace

const CharTables& charTables() {
    static const CharTables tables = [] {
        CharTables t;
        t.strokeLists = lines<30>(LANGHE_EMBEDDED(stroke_lists_gbk), "stroke_lists");
        t.modernStrokes = LANGHE_EMBEDDED(modern_strokes_gbk);
        t.elementLists = lines<5>(LANGHE_EMBEDDED(element_lists_gbk), "element_lists");
        t.readings = LANGHE_EMBEDDED(pinyin_gbk);
        t.traditional = LANGHE_EMBEDDED(traditional_gbk);
        return t;
    }();
    return tables;
}

}  // namespace langhe
