#include "cli/json.h"

#include <cstdio>

namespace langhe::cli {

std::string jsonString(std::string_view utf8) {
    std::string s = "\"";
    for (const char c : utf8) {
        switch (c) {
            case '"':
                s += "\\\"";
                break;
            case '\\':
                s += "\\\\";
                break;
            case '\n':
                s += "\\n";
                break;
            case '\r':
                s += "\\r";
                break;
            case '\t':
                s += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
                    s += buf;
                } else {
                    s += c;
                }
        }
    }
    return s + "\"";
}

JsonObject& JsonObject::add(std::string_view key, std::string_view rawJson) {
    members_.push_back(jsonString(key) + ":" + std::string(rawJson));
    return *this;
}
JsonObject& JsonObject::addString(std::string_view key, std::string_view utf8) {
    return add(key, jsonString(utf8));
}
JsonObject& JsonObject::addInt(std::string_view key, long long value) {
    return add(key, std::to_string(value));
}
JsonObject& JsonObject::addBool(std::string_view key, bool value) {
    return add(key, value ? "true" : "false");
}
std::string JsonObject::str() const {
    std::string s = "{";
    for (std::size_t i = 0; i < members_.size(); ++i) s += (i ? "," : "") + members_[i];
    return s + "}";
}

std::string jsonArray(const std::vector<std::string>& rawItems) {
    std::string s = "[";
    for (std::size_t i = 0; i < rawItems.size(); ++i) s += (i ? "," : "") + rawItems[i];
    return s + "]";
}

std::string jsonStringArray(const std::vector<std::string>& utf8Items) {
    std::vector<std::string> raw;
    raw.reserve(utf8Items.size());
    for (const auto& item : utf8Items) raw.push_back(jsonString(item));
    return jsonArray(raw);
}

}  // namespace langhe::cli
