#include "chars/lookup_scan.h"

#include "chars/char_tables.h"
#include "chars/gbk.h"

namespace langhe::scan {
namespace {

// An empty text is never found: a search for nothing finds nothing.
bool found(std::string_view table, std::string_view text) {
    return !text.empty() && gbk::contains(table, text);
}

bool isAsciiLetter(char c) {
    return c >= 'a' && c <= 'z';
}

}  // namespace

int readCount(std::string_view table, std::size_t from) {
    int n = 0;
    for (std::size_t i = from; i < table.size() && table[i] >= '0' && table[i] <= '9'; ++i)
        n = n * 10 + (table[i] - '0');
    return n;
}

int ModernStrokeCount(std::string_view c) {
    if (c.empty() || static_cast<unsigned char>(c[0]) < 0x7F) return 0;
    const std::string_view head = c.substr(0, 2);
    const std::string_view table = charTables().modernStrokes;
    const std::size_t pos = gbk::find(table, head);
    if (pos == std::string_view::npos) return 0;
    return readCount(table, pos + head.size());
}

int StrokeCount(std::string_view c) {
    const auto& lists = charTables().strokeLists;
    for (std::size_t n = 0; n < lists.size(); ++n)
        if (found(lists[n], c)) return static_cast<int>(n) + 1;
    return ModernStrokeCount(c);
}

std::string_view ElementOf(std::string_view t) {
    std::string_view result = kNoElement;
    const auto& lists = charTables().elementLists;
    for (std::size_t i = 0; i < lists.size(); ++i)
        if (found(lists[i], t)) result = kElementNames[i];
    return result;
}

std::string_view Reading(std::string_view piece) {
    // The reading service knows double-byte characters only.
    if (piece.size() != 2 || static_cast<unsigned char>(piece[0]) < 0x81) return {};
    const std::string_view table = charTables().readings;
    const std::size_t pos = gbk::find(table, piece);
    if (pos == std::string_view::npos) return {};
    std::size_t end = pos + 2;
    while (end < table.size() && isAsciiLetter(table[end])) ++end;
    return table.substr(pos + 2, end - pos - 2);
}

std::string PinyinOf(std::string_view t) {
    std::string out;
    for (std::size_t pos = 0; pos < t.size();) {
        const std::size_t len = gbk::charLength(t, pos);
        if (len == 1 && gbk::isLeadByte(t[pos])) break;  // a cut-off lead byte
        if (pos > 0) out += ' ';
        out += Reading(t.substr(pos, len));
        pos += len;
    }
    return out;
}

std::string TraditionalForm(std::string_view t) {
    std::string out(t);
    const std::string_view pairs = charTables().traditional;
    for (std::size_t pos = 0; pos < t.size();) {
        const std::size_t len = gbk::charLength(t, pos);
        if (len == 2) {
            for (std::size_t p = 0; p + 4 <= pairs.size(); p += 4) {
                if (pairs.compare(p, 2, t.substr(pos, 2)) == 0) {
                    out.replace(pos, 2, pairs.substr(p + 2, 2));
                    break;
                }
            }
        }
        pos += len;
    }
    return out;
}

}  // namespace langhe::scan
