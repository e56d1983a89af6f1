#include "chars/lookup.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "chars/char_tables.h"
#include "chars/gbk.h"
#include "chars/lookup_scan.h"

namespace langhe {
namespace {

// Per two-byte code, the answer the linear scan gives for that one
// character. A code is lead byte * 256 + trail byte.
struct Index {
    std::array<std::uint8_t, 65536> stroke{};        // first stroke list holding it, 0 if none
    std::array<std::uint8_t, 65536> modern{};        // count after its first entry, 0 if none
    std::array<std::uint8_t, 65536> element{};       // 1-5: last element list holding it, 0: none
    std::array<std::uint32_t, 65536> reading{};      // offset << 8 | length in the reading table
    std::array<std::uint16_t, 65536> traditional{};  // traditional code, 0 if unchanged
};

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

std::unique_ptr<Index> buildIndex() {
    auto ix = std::make_unique<Index>();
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

const Index& index() {
    static const std::unique_ptr<Index> ix = buildIndex();
    return *ix;
}

// One double-byte character: the input shape the index answers.
bool isOneChar(std::string_view c) {
    return c.size() == 2 && gbk::isLeadByte(c[0]);
}

// Answers for one-byte texts (ASCII letters, a space, a stray lead byte), each
// scanned once on first use and kept: -1 means not yet known.
template <typename F>
int oneByte(std::array<std::atomic<int>, 256>& memo, char b, F scan) {
    auto& slot = memo[static_cast<unsigned char>(b)];
    int v = slot.load(std::memory_order_relaxed);
    if (v < 0) {
        v = scan(std::string_view(&b, 1));
        slot.store(v, std::memory_order_relaxed);
    }
    return v;
}

struct OneByteMemo {
    std::array<std::array<std::atomic<int>, 256>, 3> rows;
    OneByteMemo() {
        for (auto& row : rows)
            for (auto& slot : row) slot.store(-1);
    }
};

std::array<std::atomic<int>, 256>& memo(int which) {
    static OneByteMemo m;
    return m.rows[which];
}

std::string_view readingOf(const Index& ix, std::string_view piece) {
    if (static_cast<unsigned char>(piece[0]) < 0x81) return {};
    const std::uint32_t slot = ix.reading[code(piece)];
    return charTables().readings.substr(slot >> 8, slot & 0xFF);
}

}  // namespace

int ModernStrokeCount(std::string_view c) {
    if (c.empty()) return 0;
    if (c.size() == 1) return oneByte(memo(0), c[0], scan::ModernStrokeCount);
    if (static_cast<unsigned char>(c[0]) < 0x7F) return 0;
    return index().modern[code(c)];
}

int StrokeCount(std::string_view c) {
    if (c.size() == 1) return oneByte(memo(1), c[0], scan::StrokeCount);
    if (!isOneChar(c)) return scan::StrokeCount(c);
    const int n = index().stroke[code(c)];
    return n != 0 ? n : ModernStrokeCount(c);
}

std::string_view ElementOf(std::string_view t) {
    if (t.size() == 1) {
        const int e = oneByte(memo(2), t[0], [](std::string_view b) {
            const std::string_view name = scan::ElementOf(b);
            for (std::size_t i = 0; i < kElementNames.size(); ++i)
                if (name == kElementNames[i]) return static_cast<int>(i) + 1;
            return 0;
        });
        return e != 0 ? kElementNames[e - 1] : kNoElement;
    }
    if (!isOneChar(t)) return scan::ElementOf(t);
    const int e = index().element[code(t)];
    return e != 0 ? kElementNames[e - 1] : kNoElement;
}

std::string NameElements(std::string_view surname, std::string_view given) {
    std::string out;
    for (const std::string_view part : {surname, given}) {
        const gbk::NamePart p = gbk::namePart(part);
        if (p.count >= 1) out += ElementOf(p.first);
        if (p.count == 2) out += ElementOf(p.second);
    }
    return out;
}

std::string PinyinOf(std::string_view t) {
    const Index& ix = index();
    std::string out;
    for (std::size_t i = 0; i + 2 <= t.size(); i += 2) {
        if (i > 0) out += ' ';
        out += readingOf(ix, t.substr(i, 2));
    }
    return out;
}

std::string TraditionalForm(std::string_view t) {
    const Index& ix = index();
    std::string out(t);
    for (std::size_t pos = 0; pos < t.size();) {
        const std::size_t len = gbk::charLength(t, pos);
        if (len == 2) {
            if (const unsigned to = ix.traditional[code(t, pos)]) {
                out[pos] = static_cast<char>(to >> 8);
                out[pos + 1] = static_cast<char>(to & 0xFF);
            }
        }
        pos += len;
    }
    return out;
}

}  // namespace langhe
