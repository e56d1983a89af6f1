#include "chars/gbk.h"

namespace langhe::gbk {

std::size_t find(std::string_view text, std::string_view needle, std::size_t from) {
    if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
    const std::size_t n = needle.size();
    std::size_t pos = from;
    while (pos + n <= text.size()) {
        if (text[pos] == needle[0] && text.compare(pos, n, needle) == 0) return pos;
        pos += charLength(text, pos);
    }
    return std::string_view::npos;
}

std::vector<std::string_view> split(std::string_view text, std::string_view sep, bool keepEmpty) {
    std::vector<std::string_view> pieces;
    if (sep.empty()) {
        if (keepEmpty || !text.empty()) pieces.push_back(text);
        return pieces;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t hit = find(text, sep, start);
        const std::string_view piece = text.substr(
            start, hit == std::string_view::npos ? std::string_view::npos : hit - start);
        if (keepEmpty || !piece.empty()) pieces.push_back(piece);
        if (hit == std::string_view::npos) break;
        start = hit + sep.size();
    }
    return pieces;
}

std::string_view trim(std::string_view text) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t b = 0, e = text.size();
    while (b < e && blank(text[b])) ++b;
    // A trailing byte <= 32 can never be the trail of a GBK character (trail
    // bytes start at 0x40), so trimming from the end stays aligned.
    while (e > b && blank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = charLength(text, pos);
        out.push_back(text.substr(pos, len));
        pos += len;
    }
    return out;
}

NamePart namePart(std::string_view part) {
    NamePart p;
    if (part.size() <= 2) {
        p.count = 1;
        p.first = part;
    } else if (part.size() <= 4) {
        p.count = 2;
        p.first = part.substr(0, 2);
        p.second = part.substr(part.size() - 2);
    }
    return p;
}

}  // namespace langhe::gbk
