#include "online/remote_config.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <thread>

#include "chars/gbk.h"
#include "chars/messages.h"
#include "platform/gbk_convert.h"
#include "platform/http.h"

namespace langhe {
namespace {

std::string G(std::string_view utf8) {
    return platform::utf8ToGbk(utf8);
}

struct Keys {
    std::string content = G("育儿知识地址"), dream = G("周公解梦"), news = G("新闻地址"),
                about = G("关于我们"), version = G("版本号"), backupVersion = G("备用版本号"),
                update = G("更新地址"), banner = G("工具栏文本"), database = G("云数据库"),
                databaseVersion = G("云数据库_版本号"), video = G("教学视频");
};

const Keys& keys() {
    static const Keys k;
    return k;
}

// The configuration arrives over plain HTTP: an address in it may only lead to
// another web page, never to a local file or a script.
std::string webAddressOrEmpty(std::string value) {
    return value.empty() || platform::isWebAddress(value) ? value : std::string();
}

std::mutex currentMutex;
RemoteConfig current;

// The rules as written: the text with a guard appended, so that a missing or
// unclosed value still ends somewhere.
std::string guardedValue(std::string_view text, std::string_view key) {
    const std::string needle = std::string(key) + "[";
    std::string all(text);
    all += "[" + needle + needle;
    const std::size_t first = gbk::find(all, needle);
    const std::size_t start = first + needle.size();
    const std::size_t next = gbk::find(all, needle, start);
    std::string piece = all.substr(start, next - start) + "]]";
    return piece.substr(0, gbk::find(piece, "]"));
}

}  // namespace

std::string configValue(std::string_view text, std::string_view key) {
    return ConfigText(text).value(key);
}

ConfigText::ConfigText(std::string_view text) : text_(text), starts_(text.size() + 1, false) {
    for (std::size_t pos = 0; pos < text.size(); pos += gbk::charLength(text, pos))
        starts_[pos] = true;
}

std::size_t ConfigText::find(std::string_view needle, std::size_t from) const {
    for (std::size_t p = text_.find(needle, from); p != std::string_view::npos;
         p = text_.find(needle, p + 1))
        if (starts_[p]) return p;
    return std::string_view::npos;
}

std::string ConfigText::value(std::string_view key) const {
    if (key.empty()) return {};
    const std::string needle = std::string(key) + "[";
    // Absent, the key is found only in the guard the rules append: empty.
    const std::size_t first = find(needle, 0);
    if (first == std::string_view::npos) return {};
    const std::size_t start = first + needle.size();
    const std::size_t end = std::min(find("]", start), find(needle, start));
    if (end != std::string_view::npos) return std::string(text_.substr(start, end - start));
    return guardedValue(text_, key);  // unclosed: the guard decides
}

std::string onlineGet(std::string_view address) {
    platform::HttpOptions options;
    options.connectTimeout = kOnlineConnectTimeout;
    options.stallTimeout = kOnlineStallTimeout;
    // Silence is caught by the stall limit; this only bounds a trickle.
    options.totalTimeout = std::chrono::minutes(2);
    return platform::httpGet(address, options);
}

ConfigSource defaultConfigSource() {
    return ConfigSource{
        message("online.primaryAddress"), message("online.backupAddress"), onlineGet,
        [](std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); }, kConfigDeadline};
}

bool isValidConfig(std::string_view text) {
    const std::string marker = message("online.marker");
    return !marker.empty() && gbk::contains(text, marker);
}

RemoteConfig parseRemoteConfig(std::string_view text) {
    const Keys& k = keys();
    RemoteConfig c;
    c.contentBaseAddress = webAddressOrEmpty(configValue(text, k.content));
    c.dreamSearchAddress = webAddressOrEmpty(configValue(text, k.dream));
    c.newsAddress = webAddressOrEmpty(configValue(text, k.news));
    c.aboutAddress = webAddressOrEmpty(configValue(text, k.about));
    c.remoteVersion = configValue(text, k.version);
    c.backupVersion = configValue(text, k.backupVersion);
    c.updateAddress = webAddressOrEmpty(configValue(text, k.update));
    c.bannerText = configValue(text, k.banner);
    c.nameDatabaseAddress = webAddressOrEmpty(configValue(text, k.database));
    c.nameDatabaseVersion = configValue(text, k.databaseVersion);
    const std::string opener = k.video + "[";
    const auto pieces = gbk::split(text, opener, true);
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const std::string entry = opener + std::string(gbk::trim(pieces[i]));
        const std::string value = configValue(entry, k.video);
        if (value.empty()) continue;
        // A video whose address is no web address keeps its title and loads nothing.
        const VideoEntry video = splitVideoEntry(gbk::trim(value));
        if (video.address.empty() || platform::isWebAddress(video.address))
            c.videos.emplace_back(gbk::trim(value));
        else
            c.videos.push_back(video.title + "|");
    }
    return c;
}

RemoteConfig fetchRemoteConfig(const ConfigSource& source) {
    const std::array<const std::string*, 4> order{&source.primary, &source.primary, &source.backup,
                                                  &source.backup};
    const auto start = std::chrono::steady_clock::now();
    auto late = [&] {
        return source.deadline.count() > 0 &&
               std::chrono::steady_clock::now() - start >= source.deadline;
    };
    for (const std::string* address : order) {
        if (late()) break;
        const std::string text = source.get ? source.get(*address) : std::string();
        if (isValidConfig(text)) return parseRemoteConfig(text);
        if (source.pause && !late()) source.pause(std::chrono::milliseconds(600));
    }
    // Videos too come only from a valid text: an error page is no configuration.
    return {};
}

RemoteConfig fetchRemoteConfig() {
    return fetchRemoteConfig(defaultConfigSource());
}

RemoteConfig currentRemoteConfig() {
    std::lock_guard lock(currentMutex);
    return current;
}

void setCurrentRemoteConfig(RemoteConfig config) {
    std::lock_guard lock(currentMutex);
    current = std::move(config);
}

bool updateRequired(const RemoteConfig& config, std::string_view programVersion) {
    return !config.remoteVersion.empty() && config.remoteVersion != programVersion &&
           config.backupVersion != programVersion;
}

std::string updateProgramPath(std::string_view folder) {
    return std::string(folder) + "/" + message("online.updateProgram");
}

std::vector<std::string> updateProgramArguments(std::string_view programFile) {
    std::vector<std::string> args;
    // Named: the pieces view into it, and a temporary inside the range of a
    // for loop would be gone before the loop body runs.
    const std::string words = message("online.updateArguments");
    for (std::string_view word : gbk::split(words, " ", false)) args.emplace_back(word);
    args.emplace_back(programFile);
    return args;
}

VideoEntry splitVideoEntry(std::string_view entry) {
    const std::string padded = std::string(entry) + "|||";
    const auto pieces = gbk::split(padded, "|", true);
    return VideoEntry{std::string(pieces[0]), std::string(pieces[1])};
}

std::string dailyItemText(int day) {
    return G("育儿知识天天读 - 第") + std::to_string(day) + G("天");
}

std::optional<std::string> knowledgeTreeAddress(std::string_view base, int index) {
    struct Category {
        int header;
        int last;
        const char* path;
    };
    static const Category categories[] = {{0, 365, "/育儿知识/"},     {366, 379, "/育儿知识2/"},
                                          {380, 505, "/新生儿知识/"}, {506, 558, "/新生儿护理/"},
                                          {559, 593, "/母婴交流/"},   {594, 626, "/母婴喂养/"},
                                          {627, 647, "/人工喂养/"},   {648, 686, "/潜能开发/"},
                                          {687, 699, "/玩具知识/"},   {700, 761, "/经验杂谈/"}};
    for (const Category& c : categories) {
        if (index > c.header && index <= c.last)
            return std::string(base) + G(c.path) + std::to_string(index - c.header) + ".htm";
    }
    return std::nullopt;
}

std::optional<std::string> articleListAddress(std::string_view base, int row) {
    if (row < 0) return std::nullopt;
    return std::string(base) + G("/取名知识/") + std::to_string(row - 9) + ".htm";
}

}  // namespace langhe
