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
// One conversion handle per direction and thread: opening a handle costs far
// more than converting a name, and batch commands convert millions.
class Handle {
public:
    Handle(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Handle() {
        if (valid()) iconv_close(cd_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

template <typename Skip>
std::string convert(const Handle& handle, std::string_view in, Skip skip) {
    std::string out;
    if (!handle.valid()) return out;
    iconv_t cd = handle.get();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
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
    return out;
}

}  // namespace

std::string utf8ToGbk(std::string_view utf8) {
    thread_local const Handle handle("GBK", "UTF-8");
    return convert(handle, utf8, [](unsigned char c) { return utf8SequenceLength(c); });
}

std::string gbkToUtf8(std::string_view gbk) {
    thread_local const Handle handle("UTF-8", "GBK");
    return convert(handle, gbk, [](unsigned char) { return std::size_t{1}; });
}

}  // namespace langhe::platform
