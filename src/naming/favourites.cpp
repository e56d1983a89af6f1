#include "naming/favourites.h"

#include <algorithm>

#include "chars/gbk.h"
#include "store/settings.h"

namespace langhe::naming {
namespace {

constexpr std::string_view kSection = "\xBB\xF9\xB1\xBE\xC9\xE8\xD6\xC3";      // 基本设置
constexpr std::string_view kKey = "\xCF\xB2\xBB\xB6\xB5\xC4\xC3\xFB\xD7\xD6";  // 喜欢的名字
constexpr std::string_view kCaptionOpen = "\xCF\xB2\xBB\xB6\xB5\xC4\xC3\xFB\xD7\xD6(";
constexpr std::string_view kCaptionClose = "\xB8\xF6)";  // 个)

}  // namespace

FavouritesList::FavouritesList(std::string iniPath) : iniPath_(std::move(iniPath)) {}

std::string FavouritesList::path() const {
    return iniPath_.empty() ? serverIniPath() : iniPath_;
}

void FavouritesList::load() {
    const std::string stored = readWholeSetting(path(), kSection, kKey) + "|||";
    std::vector<std::string> names;
    for (const std::string_view piece : gbk::split(stored, "|", false)) {
        const std::string_view name = gbk::trim(piece);
        if (!name.empty()) names.emplace_back(name);
    }
    std::lock_guard lock(mutex_);
    names_ = std::move(names);
}

bool FavouritesList::isFavourite(std::string_view fullName) const {
    std::lock_guard lock(mutex_);
    return std::find(names_.begin(), names_.end(), fullName) != names_.end();
}

void FavouritesList::add(std::string_view fullName) {
    std::lock_guard lock(mutex_);
    if (std::find(names_.begin(), names_.end(), fullName) == names_.end())
        names_.emplace_back(fullName);
    saveLocked();
}

void FavouritesList::removeAt(std::size_t position) {
    std::lock_guard lock(mutex_);
    if (position >= names_.size()) return;
    names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(position));
    saveLocked();
}

void FavouritesList::clear() {
    std::lock_guard lock(mutex_);
    names_.clear();
    saveLocked();
}

bool FavouritesList::save() const {
    std::lock_guard lock(mutex_);
    return saveLocked();
}

bool FavouritesList::saveLocked() const {
    std::string joined;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (i) joined += '|';
        joined += names_[i];
    }
    return writeSetting(path(), kSection, kKey, joined);
}

std::vector<std::string> FavouritesList::names() const {
    std::lock_guard lock(mutex_);
    return names_;
}

std::size_t FavouritesList::count() const {
    std::lock_guard lock(mutex_);
    return names_.size();
}

std::string FavouritesList::caption() const {
    return std::string(kCaptionOpen) + std::to_string(count()) + std::string(kCaptionClose);
}

FavouritesList& favourites() {
    static FavouritesList list;
    return list;
}

}  // namespace langhe::naming
