#include "chars/standard_chars.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "chars/embedded.h"
#include "chars/gbk.h"

LANGHE_DECLARE_EMBEDDED(standard_chars_gbk)

namespace langhe {
namespace {

// Level per double-byte code, built once from the table's three lines.
const std::array<std::uint8_t, 65536>& levels() {
    static const auto table = [] {
        std::array<std::uint8_t, 65536> t{};
        const auto lines = gbk::split(LANGHE_EMBEDDED(standard_chars_gbk), "\r\n", true);
        for (std::size_t level = 0; level < lines.size() && level < 3; ++level)
            for (const std::string_view c : gbk::characters(lines[level]))
                if (c.size() == 2)
                    t[static_cast<unsigned char>(c[0]) << 8 | static_cast<unsigned char>(c[1])] =
                        static_cast<std::uint8_t>(level + 1);
        return t;
    }();
    return table;
}

}  // namespace

int StandardLevel(std::string_view c) {
    if (c.size() != 2 || !gbk::isLeadByte(c[0])) return 0;
    return levels()[static_cast<unsigned char>(c[0]) << 8 | static_cast<unsigned char>(c[1])];
}

std::vector<std::string> NonStandardChars(std::string_view text) {
    std::vector<std::string> out;
    for (const std::string_view c : gbk::characters(text))
        if (StandardLevel(c) == 0 && std::find(out.begin(), out.end(), c) == out.end())
            out.emplace_back(c);
    return out;
}

}  // namespace langhe
