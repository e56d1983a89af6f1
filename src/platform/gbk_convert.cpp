#include "platform/gbk_convert.h"

#include <iconv.h>

#include <cerrno>

namespace langhe::platform {
namespace {

// Length of the UTF-8 sequence that starts with byte c (1 for a stray byte).
std::size_t utf8SequenceLength(unsigned char c) {
    if (c >= 0xF0 && c < 0xF8) return 4;
    if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
    if (c >= 0xC2) return 2;
    return 1;
}

// Converts with iconv; at each position iconv refuses, writes "?" and steps
// over `skip(byte)` input bytes.
template <typename Skip>
std::string convert(const char* to, const char* from, std::string_view in, Skip skip) {
    std::string out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return out;
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buffer[4096];
    while (srcLeft > 0) {
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        if (rc != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: an unconvertible or incomplete sequence.
        out.push_back('?');
        std::size_t n = skip(static_cast<unsigned char>(*src));
        if (n > srcLeft) n = srcLeft;
        src += n;
        srcLeft -= n;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string utf8ToGbk(std::string_view utf8) {
    return convert("GBK", "UTF-8", utf8, [](unsigned char c) { return utf8SequenceLength(c); });
}

std::string gbkToUtf8(std::string_view gbk) {
    return convert("UTF-8", "GBK", gbk, [](unsigned char) { return std::size_t{1}; });
}

}  // namespace langhe::platform
