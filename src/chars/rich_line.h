// One line of a coloured report (name report, birth chart, interpretation):
// the core produces these, the UI appends them and the CLI prints them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace langhe {

struct RichLine {
    std::string text;      // GBK, without line end
    std::uint32_t colour;  // 0xRRGGBB
};

using RichText = std::vector<RichLine>;

constexpr std::uint32_t rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (r << 16) | (g << 8) | b;
}

}  // namespace langhe
