// The content site: static files of a document root, the configuration files
// with the site's own base address filled in, and the dream-search endpoint.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace langhe::site {

// A path of the document root named by a request path: percent-decoded, read
// as UTF-8 or else as GBK, and never outside root. Empty when no file exists.
enum class PathError { None, BadRequest, Forbidden, NotFound };
struct ResolvedPath {
    PathError error = PathError::None;
    std::filesystem::path file;
};
ResolvedPath resolvePath(const std::filesystem::path& root, std::string_view requestPath);

// Bytes of %XX escapes decoded ('+' stays '+'); nothing on a malformed escape
// or an escaped NUL.
std::optional<std::string> percentDecode(std::string_view text);

// The value of name in a query text, percent-decoded ('+' becomes a blank);
// nothing when absent or malformed.
std::optional<std::string> queryValue(std::string_view query, std::string_view name);

bool isValidUtf8(std::string_view bytes);

// Keyword items (GBK) and their interpretations, from lines "item<TAB>text";
// an item may hold several words joined by "、".
class DreamDictionary {
  public:
    void load(const std::filesystem::path& file);          // a missing file leaves it empty
    const std::string* find(std::string_view item) const;  // the interpretation
    std::size_t size() const { return entries_.size(); }

    // What a typed keyword finds: the item it names exactly (if any), and the
    // other items it leads to, in file order. Without an exact item: the items
    // with a word equal to it, else the items holding it, else the items with
    // a word inside it ("梦见" and similar phrasing dropped). A keyword over
    // kMaxKeywordBytes finds nothing.
    struct Hits {
        const std::string* exact = nullptr;
        std::vector<const std::string*> items;
        bool empty() const { return !exact && items.empty(); }
    };
    Hits search(std::string_view keyword) const;

  private:
    const std::string* keyOf(std::string_view item) const;  // the stored item text
    struct Item {
        std::string key;
        std::vector<std::string> words;
    };
    std::map<std::string, std::string, std::less<>> entries_;
    std::vector<Item> items_;  // file order, each item once
};

inline constexpr std::size_t kMaxKeywordBytes = 64;
// A list page links to at most this many items.
inline constexpr std::size_t kMaxListedItems = 30;

// The GBK page answering a dream search for keyword (GBK): one item's
// interpretation (with links to the other items the keyword names), a page of
// links when it finds several items, or the not-found page.
std::string dreamPage(const DreamDictionary& dictionary, std::string_view keyword);

// The answer of the dream-search endpoint to a request target ("/dream/search?
// kw=..."): the page, or nothing for a missing or malformed keyword (400).
std::optional<std::string> dreamSearch(const DreamDictionary& dictionary, std::string_view target);

// The placeholder in config.txt files that stands for the site's base address.
inline constexpr std::string_view kBasePlaceholder = "{site}";

// "http://" + host when host is a plain host[:port] text, otherwise fallback.
std::string baseAddress(std::string_view hostHeader, std::string_view fallback);

std::string contentType(const std::filesystem::path& file);

}  // namespace langhe::site
