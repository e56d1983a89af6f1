// Thin wrappers over the file system; paths are UTF-8 byte strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace langhe::platform {

// The program's folder: the executable's folder when it is writable (a build
// tree or portable copy), otherwise $XDG_DATA_HOME/langhe (created on demand).
// An installed copy (see shippedDataFolder) always uses the latter, even when
// its bin folder happens to be writable. No trailing slash. Everything that
// builds a path under it asks here.
std::string programFolder();

// The read-only data an installed copy ships: <prefix>/share/langhe beside the
// executable's <prefix>/bin. Empty when the program does not run installed.
std::string shippedDataFolder();

// Copies every file under shippedDataFolder() that programFolder() lacks
// (first start of an installed copy). Existing files are never replaced.
void copyShippedDefaults();

// Overrides programFolder() for tests; an empty text restores the default.
void setProgramFolderForTesting(std::string folder);

// The whole file, or nullopt when it is absent or cannot be read to its end
// (permissions, I/O error, a folder in its place).
std::optional<std::string> readFile(std::string_view path);

// Writes through a temporary file in the same folder and renames it over the
// target, so that a crash never leaves a half-written file. Creates missing
// parent folders.
bool writeFileAtomic(std::string_view path, std::string_view bytes);

bool fileExists(std::string_view path);  // a regular file
bool pathExists(std::string_view path);  // anything at all, a dangling link included

}  // namespace langhe::platform
