#include "online/name_database.h"

#include <memory>
#include <mutex>
#include <thread>

#include "chars/gbk.h"
#include "chars/messages.h"
#include "platform/cipher.h"
#include "platform/files.h"
#include "platform/gbk_convert.h"
#include "platform/http.h"
#include "store/settings.h"

namespace langhe {
namespace {

std::mutex currentMutex;
NameDatabase current;
std::shared_ptr<const NameMeanings> currentMeanings = std::make_shared<NameMeanings>();
using SourceIndex = std::unordered_map<std::string, std::string>;
std::shared_ptr<const SourceIndex> currentSources = std::make_shared<SourceIndex>();

struct Field {
    const char* key;
    std::string NameDatabase::*member;
};
const Field kFields[] = {
    {"online.dbKeyVersion", &NameDatabase::version},
    {"online.dbKeyBoyOne", &NameDatabase::boyOneChar},
    {"online.dbKeyGirlOne", &NameDatabase::girlOneChar},
    {"online.dbKeyBoyTwo", &NameDatabase::boyTwoChar},
    {"online.dbKeyGirlTwo", &NameDatabase::girlTwoChar},
    {"online.dbKeyNicknames", &NameDatabase::nicknames},
    {"online.dbKeyFormat", &NameDatabase::format},
    {"online.dbKeyCharMeanings", &NameDatabase::charMeanings},
    {"online.dbKeyNameMeanings", &NameDatabase::nameMeanings},
    {"online.dbKeyNameSources", &NameDatabase::nameSources},
    {"online.dbKeyBoyTier", &NameDatabase::boyTwoCharTier},
    {"online.dbKeyGirlTier", &NameDatabase::girlTwoCharTier},
};

// "key=value|key=value" into a map; entries without "=" are skipped. One
// character-aligned pass: '|' can be the second byte of a character, '='
// (below every second byte) cannot. The database holds tens of thousands of
// entries, so this runs at every start.
void index(std::string_view text, std::unordered_map<std::string, std::string>& into) {
    std::size_t entries = 1;
    for (const char c : text) entries += c == '|';
    into.reserve(into.size() + entries);
    std::size_t start = 0, eq = std::string_view::npos;
    const auto take = [&](std::size_t end) {
        if (eq != std::string_view::npos && eq > start)
            into.emplace(std::string(text.substr(start, eq - start)),
                         std::string(text.substr(eq + 1, end - eq - 1)));
    };
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '|') {
            take(i);
            start = i + 1;
            eq = std::string_view::npos;
        } else if (c == '=' && eq == std::string_view::npos) {
            eq = i;
        }
        i += gbk::isLeadByte(c) && i + 1 < text.size() ? 2 : 1;
    }
    take(text.size());
}

int formatOf(const NameDatabase& db) {
    if (db.format.empty()) return 1;
    int n = 0;
    for (const char c : db.format) {
        if (c < '0' || c > '9' || n > 1000) return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

std::string nameDatabaseKeyText() {
    // A deployment can rotate the key without a rebuild; the stored text is the default.
    return readSetting(serverIniPath(), platform::utf8ToGbk("云服务"),
                       platform::utf8ToGbk("名库密钥"), message("online.dbKeyText"));
}

std::string nameDatabasePath(std::string_view folder) {
    return std::string(folder) + "/" + message("online.dbFile");
}

std::string nameDatabaseText(const NameDatabase& db) {
    std::string text;
    for (const Field& f : kFields) text += message(f.key) + "[" + db.*f.member + "]\r\n";
    return text;
}

std::string encipherNameDatabase(const NameDatabase& db) {
    return platform::encipher(nameDatabaseText(db), nameDatabaseKeyText());
}

std::optional<std::string> decipherNameDatabase(std::string_view bytes) {
    return platform::decipher(bytes, nameDatabaseKeyText());
}

NameDatabase parseNameDatabase(std::string_view text) {
    NameDatabase db;
    const ConfigText fields(text);
    for (const Field& f : kFields) db.*f.member = fields.value(message(f.key));
    return db;
}

bool readableFormat(const NameDatabase& db) {
    const int f = formatOf(db);
    return f >= 1 && f <= kNameDatabaseFormat;
}

NameMeanings::NameMeanings(const NameDatabase& db) {
    index(db.charMeanings, chars_);
    index(db.nameMeanings, names_);
}

std::string NameMeanings::of(std::string_view given) const {
    given = gbk::trim(given);
    if (given.empty()) return {};
    if (const auto it = names_.find(std::string(given)); it != names_.end()) return it->second;
    const auto chars = gbk::characters(given);
    if (chars.empty() || chars.size() > 2) return {};
    std::string out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (i == 1 && chars[1] == chars[0]) break;
        const auto it = chars_.find(std::string(chars[i]));
        if (it == chars_.end() || it->second.empty()) return {};
        if (out == it->second) break;         // two characters of one phrase (君子): say it once
        if (!out.empty()) out += "\xA3\xAC";  // ，
        out += it->second;
    }
    return out;
}

std::string meaningOf(std::string_view given) {
    std::shared_ptr<const NameMeanings> meanings;
    {
        std::lock_guard lock(currentMutex);
        meanings = currentMeanings;
    }
    return meanings->of(given);
}

std::string nameSourceText(std::string_view given) {
    std::shared_ptr<const SourceIndex> sources;
    {
        std::lock_guard lock(currentMutex);
        sources = currentSources;
    }
    const auto it = sources->find(std::string(gbk::trim(given)));
    return it == sources->end() ? std::string() : it->second;
}

NameDatabase currentNameDatabase() {
    std::lock_guard lock(currentMutex);
    return current;
}

bool loadNameDatabase(std::string_view folder) {
    const auto bytes = platform::readFile(nameDatabasePath(folder));
    if (!bytes) return false;
    const auto text = decipherNameDatabase(*bytes);
    NameDatabase db = parseNameDatabase(text.value_or(std::string()));
    const bool readable = text.has_value() && readableFormat(db);
    if (!readable) db = NameDatabase{};
    auto meanings = std::make_shared<const NameMeanings>(db);
    auto sources = std::make_shared<SourceIndex>();
    index(db.nameSources, *sources);
    std::lock_guard lock(currentMutex);
    current = std::move(db);
    currentMeanings = std::move(meanings);
    currentSources = std::move(sources);
    return readable;
}

bool loadNameDatabase() {
    return loadNameDatabase(platform::programFolder());
}

std::string localNameDatabaseVersion(std::string_view folder) {
    const auto bytes = platform::readFile(nameDatabasePath(folder));
    if (!bytes) return {};
    const auto text = decipherNameDatabase(*bytes);
    return text ? configValue(*text, message("online.dbKeyVersion")) : std::string();
}

NameDatabaseUpdate defaultNameDatabaseUpdate() {
    return NameDatabaseUpdate{platform::programFolder(), onlineGet,
                              [](std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); },
                              nullptr};
}

bool updateNameDatabase(const RemoteConfig& config, const NameDatabaseUpdate& update) {
    if (config.nameDatabaseVersion.empty()) return false;
    if (localNameDatabaseVersion(update.folder) == config.nameDatabaseVersion) return true;
    const std::string bytes = update.get ? update.get(config.nameDatabaseAddress) : std::string();
    const auto text = decipherNameDatabase(bytes);
    const NameDatabase db = text ? parseNameDatabase(*text) : NameDatabase{};
    const std::string& version = db.version;
    // A database for a newer program would leave this one without lists.
    if (version.empty() || !readableFormat(db)) return false;
    if (!platform::writeFileAtomic(nameDatabasePath(update.folder), bytes)) return false;
    if (update.showVersion) update.showVersion("(" + version + ")");
    if (update.pause) update.pause(std::chrono::milliseconds(600));
    loadNameDatabase(update.folder);
    return true;
}

bool updateNameDatabase(const RemoteConfig& config) {
    return updateNameDatabase(config, defaultNameDatabaseUpdate());
}

}  // namespace langhe
