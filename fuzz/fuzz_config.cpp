// configValue and the whole configuration parse over arbitrary GBK bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "chars/gbk.h"
#include "online/remote_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    // The first line is the key, the rest the text.
    const std::size_t nl = input.find('\n');
    const std::string key = nl == std::string::npos ? input : input.substr(0, nl);
    const std::string text = nl == std::string::npos ? std::string() : input.substr(nl + 1);
    const std::string value = langhe::configValue(text, key);
    // A value never holds a (character-aligned) "]" and never outgrows the text.
    if (langhe::gbk::contains(value, "]") || value.size() > text.size() + 1) __builtin_trap();
    const langhe::RemoteConfig c = langhe::parseRemoteConfig(text);
    for (const std::string& v : c.videos)
        if (v.empty() || langhe::gbk::contains(v, "]")) __builtin_trap();
    return 0;
}
