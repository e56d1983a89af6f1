// INI settings files (server.ini, Skin/config.ini): GBK text, sections and
// keys, read and written one value at a time, never cached.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace langhe {

// Longest value a read returns, in bytes; longer stored values are cut.
inline constexpr std::size_t kSettingValueLimit = 10239;

// The value of key in section of the INI file at path, or `fallback` when the
// file, the section or the key is absent. Leading bytes 0-32 of path, section
// and key are skipped first.
std::string readSetting(std::string_view path, std::string_view section, std::string_view key,
                        std::string_view fallback = {});

// The same without the length cut, for values that may grow past it (the
// favourites), so that a read-modify-write never loses their tail.
std::string readWholeSetting(std::string_view path, std::string_view section, std::string_view key,
                             std::string_view fallback = {});

// Sets key in section, creating file, section and key as needed and keeping
// every other line. The file is replaced atomically. CR and LF in the value
// become spaces, so a value can never add lines or keys. False on failure,
// and false without writing when the file exists but cannot be read.
bool writeSetting(std::string_view path, std::string_view section, std::string_view key,
                  std::string_view value);

// Several keys of one section in one atomic replace of the file, so that a
// crash leaves either all of them or none changed. Same rules as writeSetting.
struct SettingEntry {
    std::string_view key;
    std::string_view value;
};
bool writeSettings(std::string_view path, std::string_view section,
                   std::span<const SettingEntry> entries);

// Integer reading of a setting: blanks, an optional sign, then the leading
// decimal digits ("229.5" -> 229, "" -> 0, " -7x" -> -7).
int settingToInt(std::string_view text);

// The files, built afresh from the program's folder at every call.
std::string serverIniPath();
std::string skinConfigPath();

}  // namespace langhe
