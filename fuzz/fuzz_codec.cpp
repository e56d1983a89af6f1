// The message codec on arbitrary stored texts: never more than a byte per
// pair, and whatever it decodes (or any bytes at all) survives a re-encoding
// under other keys.
#include <cstddef>
#include <cstdint>
#include <string>

#include "chars/message_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string decoded = langhe::MessageCodec(input);
    if (decoded.size() > input.size() / 2) __builtin_trap();
    if (!input.empty() && input.size() % 2 == 0 && !decoded.empty() &&
        decoded.size() != input.size() / 2)
        __builtin_trap();  // a refused text gives nothing, never a part
    std::uint32_t key = static_cast<std::uint32_t>(size);
    const auto nextKey = [&key] { return key = key * 1103515245u + 12345u; };
    if (langhe::MessageCodec(langhe::encodeMessage(decoded, nextKey)) != decoded) __builtin_trap();
    if (langhe::MessageCodec(langhe::encodeMessage(input, size)) != input) __builtin_trap();
    return 0;
}
