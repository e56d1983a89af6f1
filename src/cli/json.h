// A small JSON writer for --json output (stable field names, UTF-8 strings).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace langhe::cli {

std::string jsonString(std::string_view utf8);

// Builds one object; values are raw JSON fragments.
class JsonObject {
  public:
    JsonObject& add(std::string_view key, std::string_view rawJson);
    JsonObject& addString(std::string_view key, std::string_view utf8);
    JsonObject& addInt(std::string_view key, long long value);
    JsonObject& addBool(std::string_view key, bool value);
    std::string str() const;

  private:
    std::vector<std::string> members_;
};

std::string jsonArray(const std::vector<std::string>& rawItems);
std::string jsonStringArray(const std::vector<std::string>& utf8Items);

}  // namespace langhe::cli
