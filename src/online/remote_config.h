// The remote configuration: KEY[value] text fetched from the content site, the
// values it steers, and the addresses of the knowledge pages built from it.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace langhe {

// The value of key in a KEY[value] text: everything after the first "key["
// up to the next "]" (or the next "key["); empty when the key is empty or
// absent. A key that ends a longer key matches inside it.
std::string configValue(std::string_view text, std::string_view key);

// configValue over one text for many keys: the character starts are found
// once, so each lookup is a byte search (a large name database has a dozen).
class ConfigText {
  public:
    explicit ConfigText(std::string_view text);
    std::string value(std::string_view key) const;

  private:
    std::size_t find(std::string_view needle, std::size_t from) const;
    std::string_view text_;
    std::vector<bool> starts_;  // a character starts at byte i
};

// Values of one fetch (GBK); each empty when the fetch failed or the key is
// missing.
struct RemoteConfig {
    std::string contentBaseAddress;   // 育儿知识地址
    std::string dreamSearchAddress;   // 周公解梦
    std::string newsAddress;          // 新闻地址
    std::string aboutAddress;         // 关于我们
    std::string remoteVersion;        // 版本号
    std::string backupVersion;        // 备用版本号
    std::string updateAddress;        // 更新地址
    std::string bannerText;           // 工具栏文本
    std::string nameDatabaseAddress;  // 云数据库
    std::string nameDatabaseVersion;  // 云数据库_版本号
    std::vector<std::string> videos;  // every non-empty 教学视频 entry, "title|address"
};

using HttpGetter = std::function<std::string(std::string_view address)>;
using Pause = std::function<void(std::chrono::milliseconds)>;

// Where the configuration comes from and how it is fetched.
struct ConfigSource {
    std::string primary;  // GBK/ASCII addresses
    std::string backup;
    HttpGetter get;  // HTTP GET; empty text on failure
    Pause pause;     // the wait after an invalid attempt
    // One deadline for all attempts, counted from the first: none starts, and
    // no pause is made, once it has passed (0: none).
    std::chrono::milliseconds deadline{0};
};

// The start-up must report a silent site within 15 s of the launch: an
// attempt gives up when the site takes 2 s to accept the connection or then
// sends nothing for 3 s (libcurl samples the speed once a second: a shorter
// stall limit also cut off slow but steady answers), and no attempt starts
// after 7.5 s. A site that accepts and never answers is then given up after
// about 10 s (primary twice, backup once).
inline constexpr std::chrono::milliseconds kOnlineConnectTimeout{2000};
inline constexpr std::chrono::milliseconds kOnlineStallTimeout{3000};
inline constexpr std::chrono::milliseconds kConfigDeadline{7500};
// What the start-up does before the fetch (window, fade-in, local steps).
inline constexpr std::chrono::milliseconds kStartupBeforeFetch{2000};
static_assert(kStartupBeforeFetch + kConfigDeadline + kOnlineStallTimeout +
                      std::chrono::seconds(1) <=
                  std::chrono::seconds(15),
              "the last attempt must end within 15 s of the launch");

// HTTP GET as the program's online part makes it: a silent or unreachable site
// is given up after kOnlineStallTimeout; a slow but steady answer completes.
std::string onlineGet(std::string_view address);

// The program's own source: the stored primary and backup addresses,
// onlineGet, a real sleep and kConfigDeadline.
ConfigSource defaultConfigSource();

// True when text holds the validity marker.
bool isValidConfig(std::string_view text);

// Every field from a text (first occurrence of each key; videos in order).
RemoteConfig parseRemoteConfig(std::string_view text);

// Two attempts at the primary address, then two at the backup, waiting
// 600 ms after each invalid one, within the source's deadline; all values
// empty when none is valid.
RemoteConfig fetchRemoteConfig(const ConfigSource& source);
RemoteConfig fetchRemoteConfig();

// The configuration kept for the whole run (set once by the start-up).
RemoteConfig currentRemoteConfig();
void setCurrentRemoteConfig(RemoteConfig config);

// True when the server announces a version that differs from both the
// program's version and the backup version (exact comparisons).
bool updateRequired(const RemoteConfig& config, std::string_view programVersion);

// The update program beside the executable, and its arguments for a restart
// of programFile (the program's own file name).
std::string updateProgramPath(std::string_view folder);
std::vector<std::string> updateProgramArguments(std::string_view programFile);

// One video entry "title|address" split into its title and address; an entry
// without "|" has an empty address.
struct VideoEntry {
    std::string title;
    std::string address;
};
VideoEntry splitVideoEntry(std::string_view entry);

// Knowledge tree: the daily item text of day n (1-365), and the page of the
// item at tree index (all items counted in tree order from 0); nothing for a
// header or an index outside the articles.
std::string dailyItemText(int day);
std::optional<std::string> knowledgeTreeAddress(std::string_view base, int index);

// Naming-knowledge list: the page of 0-based row r (base + "/取名知识/" + (r-9)
// + ".htm"); nothing when no row is selected (r < 0).
std::optional<std::string> articleListAddress(std::string_view base, int row);

}  // namespace langhe
