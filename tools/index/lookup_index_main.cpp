// Writes the character-lookup index as the raw bytes that langhe_core embeds.
// Usage: langhe-lookup-index <output file>
#include <cstdio>

#include "chars/lookup_index.h"
#include "platform/files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    const auto index = langhe::buildLookupIndex();
    const std::string_view bytes(reinterpret_cast<const char*>(index.get()), sizeof *index);
    if (!langhe::platform::writeFileAtomic(argv[1], bytes)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
