// The content site: static files of a document root, the configuration files
// with the site's own base address filled in, and the dream-search endpoint.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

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

// Keyword (GBK) -> interpretation (GBK), from lines "keyword<TAB>text".
class DreamDictionary {
  public:
    void load(const std::filesystem::path& file);  // a missing file leaves it empty
    const std::string* find(std::string_view keyword) const;
    std::size_t size() const { return entries_.size(); }

  private:
    std::map<std::string, std::string, std::less<>> entries_;
};

// The GBK page answering a dream search for keyword (GBK).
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
