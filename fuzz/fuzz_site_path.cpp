// The site's request-path mapping: no input may fault or lead out of the root.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "site.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path root = [] {
        const fs::path r = fs::temp_directory_path() / "langhe-fuzz-root" / "www";
        fs::create_directories(r / "sub");
        fs::create_directories(r.parent_path() / "outside");
        return fs::canonical(r);
    }();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto resolved = langhe::site::resolvePath(root, input);
    if (resolved.error == langhe::site::PathError::None) {
        const auto rel = resolved.file.lexically_relative(root);
        if (rel.empty() || *rel.begin() == "..") __builtin_trap();
    }
    (void)langhe::site::queryValue(input, "kw");
    (void)langhe::site::isValidUtf8(input);
    return 0;
}
