// The enciphered name database in the program's folder: a version, five
// "|"-separated lists and the meanings of the names, kept up to date from the
// content site.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "online/remote_config.h"

namespace langhe {

struct NameDatabase {
    std::string version;
    std::string boyOneChar;
    std::string girlOneChar;
    std::string boyTwoChar;
    std::string girlTwoChar;
    std::string nicknames;
    // Added keys: older programs ignore them. format counts incompatible
    // changes of the existing keys ("" reads as 1).
    std::string format;
    std::string charMeanings;  // 字=含义|... for every name character
    std::string nameMeanings;  // 名=含义|... for names written by hand
    std::string nameSources;   // 名=标题/诗人/句子|...: the poem source of each name
    // Two-character names around generation characters, reached only by a
    // run that fixes a character.
    std::string boyTwoCharTier;
    std::string girlTwoCharTier;
};

// The highest database format this program reads; a database of a higher
// format is refused (not loaded, not downloaded).
inline constexpr int kNameDatabaseFormat = 1;
bool readableFormat(const NameDatabase& db);

// The meaning of a given name: its written meaning, else the meanings of its
// characters joined with "，" (one meaning for a doubled character); empty
// when a character has none. Indexed once per database.
class NameMeanings {
  public:
    NameMeanings() = default;
    explicit NameMeanings(const NameDatabase& db);
    std::string of(std::string_view given) const;
    std::size_t size() const { return chars_.size() + names_.size(); }

  private:
    std::unordered_map<std::string, std::string> chars_, names_;
};

// The database file in folder (file name stored encoded).
std::string nameDatabasePath(std::string_view folder);

// The key text of the cipher: the setting 名库密钥 in section 云服务 of
// server.ini, by default the stored key text.
std::string nameDatabaseKeyText();

// The KEY[value] text of a database (one entry per line) and the enciphered
// file made of it; used by the builder and the tests.
std::string nameDatabaseText(const NameDatabase& db);
std::string encipherNameDatabase(const NameDatabase& db);

// The deciphered text of file bytes, or nothing when they do not decipher.
std::optional<std::string> decipherNameDatabase(std::string_view bytes);

// Every field of a deciphered text (configValue of each key).
NameDatabase parseNameDatabase(std::string_view text);

// The lists loaded in this run (empty until a load); a copy, safe to keep.
NameDatabase currentNameDatabase();

// The meaning of a given name in the loaded database (see NameMeanings).
std::string meaningOf(std::string_view given);

// The stored poem source of a given name in the loaded database
// ("标题/诗人/句子", see naming/name_source.h), or the empty text.
std::string nameSourceText(std::string_view given);

// Reads and deciphers the file in folder into the current lists. Without a
// file the lists keep what they held; a file that does not decipher, or of a
// format above kNameDatabaseFormat, empties them. False when there is no file
// or it does not load.
bool loadNameDatabase(std::string_view folder);
bool loadNameDatabase();  // the program's folder

// The version entry of the file in folder, or the empty text.
std::string localNameDatabaseVersion(std::string_view folder);

struct NameDatabaseUpdate {
    std::string folder;
    HttpGetter get;
    Pause pause;
    // Receives the version label text "(" + v + ")" after a download.
    std::function<void(const std::string&)> showVersion;
};
NameDatabaseUpdate defaultNameDatabaseUpdate();

// Downloads the database when the server has another version. The file is
// replaced (atomically) only by a download that deciphers with a non-empty
// version and a readable format; true when the local file is current afterwards.
bool updateNameDatabase(const RemoteConfig& config, const NameDatabaseUpdate& update);
bool updateNameDatabase(const RemoteConfig& config);

}  // namespace langhe
