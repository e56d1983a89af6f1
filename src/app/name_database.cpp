#include "app/name_database.h"

#include <mutex>
#include <thread>

#include "app/settings.h"
#include "chars/messages.h"
#include "platform/cipher.h"
#include "platform/files.h"
#include "platform/gbk_convert.h"
#include "platform/http.h"

namespace langhe {
namespace {

std::mutex currentMutex;
NameDatabase current;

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
};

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
    for (const Field& f : kFields) db.*f.member = configValue(text, message(f.key));
    return db;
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
    std::lock_guard lock(currentMutex);
    current = std::move(db);
    return text.has_value();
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
    return NameDatabaseUpdate{platform::programFolder(),
                              [](std::string_view address) { return platform::httpGet(address); },
                              [](std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); },
                              nullptr};
}

bool updateNameDatabase(const RemoteConfig& config, const NameDatabaseUpdate& update) {
    if (config.nameDatabaseVersion.empty()) return false;
    if (localNameDatabaseVersion(update.folder) == config.nameDatabaseVersion) return true;
    const std::string bytes = update.get ? update.get(config.nameDatabaseAddress) : std::string();
    const auto text = decipherNameDatabase(bytes);
    const std::string version =
        text ? configValue(*text, message("online.dbKeyVersion")) : std::string();
    if (version.empty()) return false;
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
