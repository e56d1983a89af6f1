#include "site.h"

#include <fstream>
#include <vector>

#include "chars/gbk.h"
#include "platform/gbk_convert.h"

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
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string key(gbk::trim(std::string_view(line).substr(0, tab)));
        const std::string text(gbk::trim(std::string_view(line).substr(tab + 1)));
        if (!key.empty() && !text.empty()) entries_.emplace(key, text);
    }
}

const std::string* DreamDictionary::find(std::string_view keyword) const {
    const auto it = entries_.find(keyword);
    return it == entries_.end() ? nullptr : &it->second;
}

std::string dreamPage(const DreamDictionary& dictionary, std::string_view keyword) {
    const std::string* text = dictionary.find(keyword);
    const std::string k = escapeHtml(keyword);
    const auto G = [](std::string_view utf8) { return platform::utf8ToGbk(utf8); };
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"gbk\">";
    page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">";
    page += "<link rel=\"stylesheet\" href=\"/style.css\">";
    if (text) {
        page += "<title>" + G("周公解梦 - 梦见") + k + "</title></head>\n<body><main>";
        page += "<h1>" + G("周公解梦：梦见") + k + "</h1>\n";
        page += "<p>" + escapeHtml(*text) + "</p>\n";
    } else {
        page += "<title>" + G("解梦 - 未找到") + "</title></head>\n<body><main>";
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
    // A browser may send the keyword as UTF-8 instead of GBK.
    if (!dictionary.find(gbkKeyword) && isValidUtf8(gbkKeyword))
        gbkKeyword = platform::utf8ToGbk(gbkKeyword);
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
