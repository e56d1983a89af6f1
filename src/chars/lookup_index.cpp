#include "chars/lookup_index.h"

#include <string_view>

#include "chars/char_tables.h"
#include "chars/gbk.h"
#include "chars/lookup_scan.h"

namespace langhe {
namespace {

unsigned code(std::string_view s, std::size_t pos = 0) {
    return static_cast<unsigned char>(s[pos]) << 8 | static_cast<unsigned char>(s[pos + 1]);
}

// Calls f(pos) for each two-byte character at an aligned position: exactly
// the places where a two-byte needle with a lead byte can match.
template <typename F>
void eachChar(std::string_view text, F f) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = gbk::charLength(text, pos);
        if (len == 2) f(pos);
        pos += len;
    }
}

}  // namespace

std::unique_ptr<LookupIndex> buildLookupIndex() {
    auto ix = std::make_unique<LookupIndex>();
    const CharTables& t = charTables();
    for (std::size_t n = 0; n < t.strokeLists.size(); ++n)
        eachChar(t.strokeLists[n], [&](std::size_t pos) {
            auto& slot = ix->stroke[code(t.strokeLists[n], pos)];
            if (slot == 0) slot = static_cast<std::uint8_t>(n + 1);
        });
    eachChar(t.modernStrokes, [&](std::size_t pos) {
        auto& slot = ix->modern[code(t.modernStrokes, pos)];
        if (slot == 0) slot = static_cast<std::uint8_t>(scan::readCount(t.modernStrokes, pos + 2));
    });
    for (std::size_t i = 0; i < t.elementLists.size(); ++i)
        eachChar(t.elementLists[i], [&](std::size_t pos) {
            ix->element[code(t.elementLists[i], pos)] = static_cast<std::uint8_t>(i + 1);
        });
    eachChar(t.readings, [&](std::size_t pos) {
        auto& slot = ix->reading[code(t.readings, pos)];
        if (slot != 0) return;
        std::size_t end = pos + 2;
        while (end < t.readings.size() && t.readings[end] >= 'a' && t.readings[end] <= 'z') ++end;
        slot = static_cast<std::uint32_t>((pos + 2) << 8 | (end - pos - 2));
    });
    for (std::size_t p = 0; p + 4 <= t.traditional.size(); p += 4) {
        auto& slot = ix->traditional[code(t.traditional, p)];
        if (slot == 0) slot = static_cast<std::uint16_t>(code(t.traditional, p + 2));
    }
    return ix;
}

}  // namespace langhe
