// The INI reader over arbitrary file contents, sections and keys.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "store/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    // "section\nkey\nfile contents"
    const std::size_t a = input.find('\n');
    const std::size_t b = a == std::string::npos ? a : input.find('\n', a + 1);
    if (b == std::string::npos) return 0;
    const std::string section = input.substr(0, a), key = input.substr(a + 1, b - a - 1);
    const std::string file = input.substr(b + 1);

    static const int fd = memfd_create("ini", 0);
    if (fd < 0) return 0;
    if (ftruncate(fd, 0) != 0 || pwrite(fd, file.data(), file.size(), 0) < 0) return 0;
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const std::string value = langhe::readSetting(path, section, key, "fallback");
    if (value.size() > langhe::kSettingValueLimit && value != "fallback") __builtin_trap();
    return 0;
}
