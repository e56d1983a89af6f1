/*
 * Reads and rewrites GBK INI files by splitting the whole file into lines on every call, so each
 * read opens the file again. The readers track whether the latest section header matches and
 * return the first matching key after it. writeSettings rebuilds the file line by line and
 * replaces the first occurrence of each key in the target section. Keys still missing go after
 * that section's last non-blank line, or into a new section at the end. The result, with CRLF line
 * ends, goes out in one atomic replace.
 */
#include "store/settings.h"

#include <climits>
#include <vector>

#include "chars/gbk.h"
#include "platform/files.h"

namespace langhe {
namespace {

// Bytes 0-32 cover the control characters and the space, so a path or name padded with blanks or
// tabs still matches.
std::string_view skipLeadingControls(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= 32) ++i;
    return s.substr(i);
}

// One line of an INI file, without its line end.
struct Line {
    std::string_view text;
    bool isSection() const {
        const std::string_view t = gbk::trim(text);
        // A line counts as a header once it starts with [ and holds a ] anywhere after it; text
        // after that ] is ignored.
        return t.size() >= 2 && t.front() == '[' && t.find(']') != std::string_view::npos;
    }
    std::string_view sectionName() const {
        std::string_view t = gbk::trim(text);
        t.remove_prefix(1);
        // The name is the trimmed text between the [ and the first ].
        return gbk::trim(t.substr(0, gbk::find(t, "]")));
    }
    // Key of a "key=value" line, or npos-free empty view when there is none.
    bool keyValue(std::string_view& key, std::string_view& value) const {
        // Only the first = splits, so a value may itself hold =: "a = b=c" gives key a and value
        // b=c.
        const std::size_t eq = gbk::find(text, "=");
        if (eq == std::string_view::npos) return false;
        key = gbk::trim(text.substr(0, eq));
        value = gbk::trim(text.substr(eq + 1));
        return true;
    }
};

std::vector<Line> splitLines(std::string_view data) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);  // LF is never a GBK trail byte
        std::size_t next = end == std::string_view::npos ? data.size() : end + 1;
        if (end == std::string_view::npos) end = data.size();
        std::size_t stop = end;
        // A CR before the LF is dropped so CRLF and LF files read alike, and a last line without
        // LF is still taken.
        if (stop > start && data[stop - 1] == '\r') --stop;
        lines.push_back({data.substr(start, stop - start)});
        start = next;
    }
    return lines;
}

}  // namespace

std::string readSetting(std::string_view path, std::string_view section, std::string_view key,
                        std::string_view fallback) {
    std::string value = readWholeSetting(path, section, key, fallback);
    // The cut counts bytes, not characters.
    if (value.size() > kSettingValueLimit) value.resize(kSettingValueLimit);
    return value;
}

std::string readWholeSetting(std::string_view path, std::string_view section, std::string_view key,
                             std::string_view fallback) {
    path = skipLeadingControls(path);
    section = gbk::trim(skipLeadingControls(section));
    key = gbk::trim(skipLeadingControls(key));
    const auto data = platform::readFile(path);
    if (!data) return std::string(fallback);
    bool inSection = false;
    for (const Line& line : splitLines(*data)) {
        if (line.isSection()) {
            // Every header switches the state, so a key is looked up only under the section it
            // follows; a repeated section later in the file is searched again.
            inSection = line.sectionName() == section;
            continue;
        }
        std::string_view k, v;
        // Lines without = and other keys are passed over, and the first match wins.
        if (inSection && line.keyValue(k, v) && k == key) return std::string(v);
    }
    return std::string(fallback);
}

bool writeSetting(std::string_view path, std::string_view section, std::string_view key,
                  std::string_view value) {
    const SettingEntry entry{key, value};
    return writeSettings(path, section, std::span(&entry, 1));
}

bool writeSettings(std::string_view path, std::string_view section,
                   std::span<const SettingEntry> entries) {
    path = skipLeadingControls(path);
    section = gbk::trim(skipLeadingControls(section));
    // These checks run before the file is touched.
    if (path.empty() || section.empty() || entries.empty()) return false;

    std::vector<std::string_view> keys;
    std::vector<std::string> lines;  // "key=value" per entry
    for (const SettingEntry& e : entries) {
        const std::string_view key = gbk::trim(skipLeadingControls(e.key));
        // One empty key fails the whole call with nothing written.
        if (key.empty()) return false;
        std::string safeValue(e.value);
        for (char& c : safeValue)
            if (c == '\r' || c == '\n') c = ' ';
        keys.push_back(key);
        lines.push_back(std::string(key) + "=" + safeValue);
    }

    // A file that exists but cannot be read is refused, not taken as empty:
    // replacing it would lose every other key (the favourites among them).
    const auto read = platform::readFile(path);
    if (!read && platform::pathExists(path)) return false;
    const std::string data = read.value_or(std::string());

    std::vector<std::string> out;
    // Marks each entry once it is placed. When entries repeat a key, the first entry takes the
    // first occurrence in the file and the next entry a later one; entries left over are appended.
    std::vector<bool> written(keys.size(), false);
    bool inSection = false, sectionSeen = false;
    std::size_t sectionEnd = 0;  // index in out after the section's last non-blank line
    for (const Line& line : splitLines(data)) {
        if (line.isSection()) {
            // A second header with the same name also counts, so sectionEnd ends up in the last
            // such block.
            inSection = line.sectionName() == section;
            if (inSection) sectionSeen = true;
            out.emplace_back(line.text);
            // Pointing sectionEnd just past the header lets added keys go right under an empty
            // section.
            if (inSection) sectionEnd = out.size();
            continue;
        }
        std::string_view k, v;
        if (inSection && line.keyValue(k, v)) {
            std::size_t i = 0;
            while (i < keys.size() && (written[i] || keys[i] != k)) ++i;
            if (i < keys.size()) {  // the first occurrence of a key takes its new value
                out.push_back(lines[i]);
                written[i] = true;
                sectionEnd = out.size();
                continue;
            }
        }
        out.emplace_back(line.text);
        // Blank lines do not move sectionEnd, so added keys go above the blank gap before the next
        // header rather than after it.
        if (inSection && !gbk::trim(line.text).empty()) sectionEnd = out.size();
    }
    std::vector<std::string> added;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (!written[i]) added.push_back(lines[i]);
    if (!added.empty()) {
        if (!sectionSeen) {
            // A new section is added at the end of the file, with its keys right under the header.
            sectionEnd = out.size();
            out.push_back(std::string("[").append(section).append("]"));
            ++sectionEnd;
        }
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(sectionEnd), added.begin(),
                   added.end());
    }
    std::string text;
    // Every line, the last included, ends in CRLF, whatever line ends the file had before.
    for (const std::string& l : out) text.append(l).append("\r\n");
    return platform::writeFileAtomic(path, text);
}

int settingToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    // A sign without digits gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX) value = INT_MAX;  // saturate instead of overflowing
    }
    // The magnitude is capped before negation, so "-99999999999" gives -INT_MAX.
    return static_cast<int>(negative ? -value : value);
}

std::string serverIniPath() {
    return platform::programFolder() + "/server.ini";
}

std::string skinConfigPath() {
    return platform::programFolder() + "/Skin/config.ini";
}

}  // namespace langhe
