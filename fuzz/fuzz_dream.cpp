// The site's dream-search endpoint on arbitrary request targets, over the
// dictionary the site ships: a page or a refusal, and a keyword can never add
// markup to the page.
#include <cstddef>
#include <cstdint>
#include <string>

#include "site.h"

namespace {

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const langhe::site::DreamDictionary dictionary = [] {
        langhe::site::DreamDictionary d;
        d.load(LANGHE_DREAMS_FILE);
        return d;
    }();
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const std::string& target : {input, "/dream/search?kw=" + input}) {
        const auto page = langhe::site::dreamSearch(dictionary, target);
        if (!page) continue;
        if (count(*page, "<h1>") != 1 || count(*page, "</h1>") != 1 ||
            count(*page, "<script") != 0 || page->rfind("</html>\n") != page->size() - 8)
            __builtin_trap();
    }
    return 0;
}
