// The favourite full names, kept in section 基本设置, key 喜欢的名字 of the
// settings file and rewritten at every change.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace langhe::naming {

class FavouritesList {
  public:
    // Works on the INI file at iniPath; an empty path means server.ini.
    explicit FavouritesList(std::string iniPath = {});

    // Reads the key: pieces between "|" are trimmed, empty ones skipped,
    // duplicates kept as stored.
    void load();
    bool isFavourite(std::string_view fullName) const;
    // Appends the name unless it is already listed; saves in either case.
    void add(std::string_view fullName);
    // Removes the entry at a 0-based position (nothing when out of range) and saves.
    void removeAt(std::size_t position);
    void clear();  // empties the list and saves
    bool save() const;

    std::vector<std::string> names() const;
    std::size_t count() const;
    // "喜欢的名字(" + count + "个)" (GBK).
    std::string caption() const;

  private:
    std::string path() const;
    bool saveLocked() const;

    std::string iniPath_;
    mutable std::mutex mutex_;
    std::vector<std::string> names_;
};

// The list of this run of the program (server.ini).
FavouritesList& favourites();

}  // namespace langhe::naming
