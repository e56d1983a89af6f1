#include "site.h"

#include <fstream>
#include <vector>

#include "chars/gbk.h"
#include "platform/gbk_convert.h"
#include "tools/dream.h"

namespace fs = std::filesystem;

namespace langhe::site {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The on-disk file for one decoded candidate (UTF-8 bytes), or why not.
ResolvedPath locate(const fs::path& root, const std::string& decoded) {
    fs::path file = root;
    std::size_t begin = 0;
    while (begin <= decoded.size()) {
        std::size_t end = decoded.find('/', begin);
        if (end == std::string::npos) end = decoded.size();
        const std::string segment = decoded.substr(begin, end - begin);
        begin = end + 1;
        if (segment.empty() || segment == ".") continue;
        if (segment == ".." || segment.find('\\') != std::string::npos)
            return {PathError::Forbidden, {}};
        file /= segment;
    }
    std::error_code ec;
    if (fs::is_directory(file, ec)) file /= "index.htm";
    if (!fs::is_regular_file(file, ec)) return {PathError::NotFound, {}};
    // Symbolic links must not lead out of the root either.
    std::error_code fileError, rootError;
    const fs::path real = fs::canonical(file, fileError);
    const fs::path realRoot = fs::canonical(root, rootError);
    if (fileError || rootError) return {PathError::NotFound, {}};
    const auto rel = real.lexically_relative(realRoot);
    if (rel.empty() || *rel.begin() == "..") return {PathError::Forbidden, {}};
    return {PathError::None, real};
}

std::string escapeHtml(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        const char byte = static_cast<char>(hi * 16 + lo);
        if (byte == '\0') return std::nullopt;
        out += byte;
        i += 2;
    }
    return out;
}

std::optional<std::string> queryValue(std::string_view query, std::string_view name) {
    std::size_t begin = 0;
    while (begin <= query.size()) {
        std::size_t end = query.find('&', begin);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view pair = query.substr(begin, end - begin);
        begin = end + 1;
        const std::size_t eq = pair.find('=');
        if (pair.substr(0, eq) != name) continue;
        std::string raw(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
        for (char& c : raw)
            if (c == '+') c = ' ';
        return percentDecode(raw);
    }
    return std::nullopt;
}

bool isValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t trail;
        if (c < 0x80)
            trail = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            trail = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            trail = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            trail = 3;
        else
            return false;
        if (s.size() - i - 1 < trail) return false;
        for (std::size_t k = 1; k <= trail; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += trail + 1;
    }
    return true;
}

ResolvedPath resolvePath(const fs::path& root, std::string_view requestPath) {
    const auto decoded = percentDecode(requestPath);
    if (!decoded) return {PathError::BadRequest, {}};
    std::vector<std::string> candidates;
    if (isValidUtf8(*decoded)) candidates.push_back(*decoded);
    // Requests from the core may name folders in GBK; the files are UTF-8.
    const std::string fromGbk = platform::gbkToUtf8(*decoded);
    if (fromGbk != *decoded && fromGbk.find('?') == std::string::npos &&
        decoded->find('?') == std::string::npos)
        candidates.push_back(fromGbk);
    if (candidates.empty()) return {PathError::NotFound, {}};
    ResolvedPath last{PathError::NotFound, {}};
    for (const std::string& candidate : candidates) {
        ResolvedPath r = locate(root, candidate);
        if (r.error == PathError::None || r.error == PathError::Forbidden) return r;
        last = r;
    }
    return last;
}

void DreamDictionary::load(const fs::path& file) {
    entries_.clear();
    items_.clear();
    std::ifstream in(file, std::ios::binary);
    std::string line;
    const std::string comma = platform::utf8ToGbk("、");
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string key(gbk::trim(std::string_view(line).substr(0, tab)));
        const std::string text(gbk::trim(std::string_view(line).substr(tab + 1)));
        if (key.empty() || text.empty() || !entries_.emplace(key, text).second) continue;
        Item item{key, {}};
        for (std::string_view word : gbk::split(key, comma, false)) item.words.emplace_back(word);
        items_.push_back(std::move(item));
    }
}

const std::string* DreamDictionary::find(std::string_view item) const {
    const auto it = entries_.find(item);
    return it == entries_.end() ? nullptr : &it->second;
}

const std::string* DreamDictionary::keyOf(std::string_view item) const {
    const auto it = entries_.find(item);
    return it == entries_.end() ? nullptr : &it->first;
}

namespace {

// Phrasing around the subject of a typed dream ("梦见蛇是什么意思").
const std::vector<std::string>& phrasePrefixes() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        for (const char* p :
             {"昨天晚上", "昨晚", "昨天", "晚上", "我", "做梦", "梦见", "梦到", "梦里", "梦中"})
            out.push_back(platform::utf8ToGbk(p));
        return out;
    }();
    return list;
}
const std::vector<std::string>& phraseSuffixes() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        for (const char* p : {" ", "　", "是什么意思", "什么意思", "预示着什么", "预示什么",
                              "代表什么", "意味着什么", "好不好", "怎么回事", "的梦", "了", "啦"})
            out.push_back(platform::utf8ToGbk(p));
        return out;
    }();
    return list;
}

// Whether text ends with suffix as whole characters.
bool endsWith(std::string_view text, std::string_view suffix) {
    if (suffix.size() >= text.size() || text.substr(text.size() - suffix.size()) != suffix)
        return false;
    std::size_t pos = 0;
    while (pos < text.size() - suffix.size()) pos += gbk::charLength(text, pos);
    return pos == text.size() - suffix.size();
}

bool isAscii(std::string_view text) {
    for (char c : text)
        if (gbk::isLeadByte(c)) return false;
    return true;
}

// keyword without the blanks and phrasing around it; never empty. A subject
// without a Chinese character is no dream subject: the keyword stays as typed.
std::string subjectOf(std::string_view keyword) {
    std::string_view rest = keyword;
    for (bool again = true; again;) {
        again = false;
        for (const std::string& p : phrasePrefixes())
            if (rest.size() > p.size() && rest.substr(0, p.size()) == p) {
                rest.remove_prefix(p.size());
                again = true;
            }
        for (const std::string& p : phraseSuffixes())
            if (endsWith(rest, p)) {
                rest.remove_suffix(p.size());
                again = true;
            }
    }
    return std::string(isAscii(rest) ? keyword : rest);
}

}  // namespace

DreamDictionary::Hits DreamDictionary::search(std::string_view typed) const {
    Hits hits;
    std::string keyword(typed);
    if (keyword.empty() || keyword.size() > kMaxKeywordBytes) return hits;
    hits.exact = keyOf(keyword);
    if (!hits.exact) {
        keyword = subjectOf(keyword);
        hits.exact = keyOf(keyword);
    }
    const auto collect = [&](auto&& matches) {
        for (const Item& item : items_)
            if ((!hits.exact || item.key != *hits.exact) && matches(item))
                hits.items.push_back(keyOf(item.key));
    };
    collect([&](const Item& item) {
        for (const std::string& word : item.words)
            if (word == keyword) return true;
        return false;
    });
    if (hits.exact || !hits.items.empty()) return hits;
    collect([&](const Item& item) { return gbk::contains(item.key, keyword); });
    if (!hits.items.empty()) return hits;
    // Only words with a Chinese character: ASCII fragments would turn up
    // inside any text.
    collect([&](const Item& item) {
        for (const std::string& word : item.words)
            if (!isAscii(word) && gbk::contains(keyword, word)) return true;
        return false;
    });
    return hits;
}

namespace {

std::string pageHead(std::string_view title) {
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"gbk\">";
    page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">";
    page += "<link rel=\"stylesheet\" href=\"/style.css\">";
    page += "<title>" + std::string(title) + "</title></head>\n<body><main>";
    return page;
}

// Links to items, each a search for exactly that item (GBK escapes, relative
// to the endpoint, so any base address works).
std::string itemLinks(const std::vector<const std::string*>& items) {
    const auto G = [](std::string_view utf8) { return platform::utf8ToGbk(utf8); };
    const std::string dreamt = G("梦见");
    std::string out = "<ul class=\"list\">\n";
    for (std::size_t i = 0; i < items.size() && i < kMaxListedItems; ++i) {
        const std::string& item = *items[i];
        // An item may already start with "梦见" (梦见港口、码头).
        const bool dreamtAlready = item.compare(0, dreamt.size(), dreamt) == 0;
        out += "<li><a href=\"search?kw=" + EncodeKeyword(item) + "\">" +
               (dreamtAlready ? "" : dreamt) + escapeHtml(item) + "</a></li>\n";
    }
    return out + "</ul>\n";
}

}  // namespace

std::string dreamPage(const DreamDictionary& dictionary, std::string_view keyword) {
    const DreamDictionary::Hits hits = dictionary.search(keyword);
    const auto G = [](std::string_view utf8) { return platform::utf8ToGbk(utf8); };
    const std::string* item = hits.exact;
    std::vector<const std::string*> others = hits.items;
    if (!item && others.size() == 1) {
        item = others.front();
        others.clear();
    }
    std::string page;
    if (item) {
        const std::string k = escapeHtml(*item);
        page = pageHead(G("周公解梦 - 梦见") + k);
        page += "<h1>" + G("周公解梦：梦见") + k + "</h1>\n";
        page += "<p>" + escapeHtml(*dictionary.find(*item)) + "</p>\n";
        if (!others.empty()) page += "<h2>" + G("相关解梦") + "</h2>\n" + itemLinks(others);
    } else if (!others.empty()) {
        const std::string k = escapeHtml(keyword.substr(0, kMaxKeywordBytes));
        page = pageHead(G("周公解梦 - ") + k);
        page += "<h1>" + G("周公解梦：与“") + k + G("”有关的梦") + "</h1>\n";
        page += "<p>" + G("找到") + std::to_string(others.size()) + G("条解梦，请点击查看：") +
                "</p>\n" + itemLinks(others);
        if (others.size() > kMaxListedItems)
            page += "<p>" + G("只列出前") + std::to_string(kMaxListedItems) +
                    G("条，输入更具体的词可以找得更准。") + "</p>\n";
    } else {
        // Only a keyword the search would read is shown back.
        const std::string k = keyword.size() <= kMaxKeywordBytes ? escapeHtml(keyword) : "";
        page = pageHead(G("解梦 - 未找到"));
        page += "<h1>" + k + "</h1>\n<p>" + G("没有找到相关解梦内容。") + "</p>\n";
    }
    page += "</main></body></html>\n";
    return page;
}

std::optional<std::string> dreamSearch(const DreamDictionary& dictionary, std::string_view target) {
    const std::size_t q = target.find('?');
    if (q == std::string_view::npos) return std::nullopt;
    const auto keyword = queryValue(target.substr(q + 1), "kw");
    if (!keyword) return std::nullopt;
    std::string gbkKeyword = *keyword;
    // A browser may send the keyword as UTF-8 instead of GBK, and GBK bytes
    // may read as UTF-8 too (猫 does): the GBK reading wins when an item has
    // the keyword in it, the UTF-8 reading when it finds anything at all.
    if (!isAscii(gbkKeyword) && isValidUtf8(gbkKeyword)) {
        const DreamDictionary::Hits asGbk = dictionary.search(gbkKeyword);
        bool direct = asGbk.exact != nullptr;
        for (const std::string* item : asGbk.items)
            if (gbk::contains(*item, gbkKeyword)) direct = true;
        const std::string fromUtf8 = platform::utf8ToGbk(gbkKeyword);
        if (!direct && !dictionary.search(fromUtf8).empty()) gbkKeyword = fromUtf8;
    }
    return dreamPage(dictionary, gbkKeyword);
}

std::string baseAddress(std::string_view host, std::string_view fallback) {
    bool plain = !host.empty() && host.size() < 256;
    for (char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':' || c == '[' ||
                        c == ']';
        if (!ok) plain = false;
    }
    return plain ? "http://" + std::string(host) : std::string(fallback);
}

std::string contentType(const fs::path& file) {
    static const std::map<std::string, std::string, std::less<>> types = {
        {".htm", "text/html; charset=gbk"},
        {".html", "text/html; charset=gbk"},
        {".txt", "text/plain; charset=gbk"},
        {".gbk", "text/plain; charset=gbk"},
        {".css", "text/css; charset=gbk"},
        {".js", "text/javascript; charset=gbk"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".webp", "image/webp"},
        {".mp4", "video/mp4"},
        {".webm", "video/webm"}};
    const auto it = types.find(file.extension().string());
    return it == types.end() ? "application/octet-stream" : it->second;
}

}  // namespace langhe::site
