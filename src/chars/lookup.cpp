#include "chars/lookup.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "chars/char_tables.h"
#include "chars/embedded.h"
#include "chars/gbk.h"
#include "chars/lookup_index.h"
#include "chars/lookup_scan.h"

LANGHE_DECLARE_EMBEDDED(lookup_index_bin)

namespace langhe {
namespace {

unsigned code(std::string_view s, std::size_t pos = 0) {
    return static_cast<unsigned char>(s[pos]) << 8 | static_cast<unsigned char>(s[pos + 1]);
}

using Index = LookupIndex;

// The index the build embedded; built here only when the blob does not fit
// this layout (a build without the generated file).
const Index& index() {
    static const Index* ix = [] {
        const std::string_view blob = LANGHE_EMBEDDED(lookup_index_bin);
        if (blob.size() == sizeof(Index)) return reinterpret_cast<const Index*>(blob.data());
        return static_cast<const Index*>(buildLookupIndex().release());
    }();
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
    for (std::size_t pos = 0; pos < t.size();) {
        const std::size_t len = gbk::charLength(t, pos);
        // A lead byte cut off at the end is no character and takes no place.
        if (len == 1 && gbk::isLeadByte(t[pos])) break;
        if (pos > 0) out += ' ';
        if (len == 2) out += readingOf(ix, t.substr(pos, 2));
        pos += len;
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
