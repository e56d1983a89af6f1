#include "tools/surname.h"

#include <algorithm>

#include "chars/gbk.h"
#include "chars/messages.h"
#include "tools/dream.h"

namespace langhe {

std::vector<std::string> parseSurnameList(std::string_view text) {
    std::vector<std::string> list;
    for (std::string_view piece : gbk::split(text, " ", true))
        if (!gbk::trim(piece).empty()) list.emplace_back(piece);
    return list;
}

bool surnameListAccepted(const std::vector<std::string>& list) {
    return list.size() >= 101;
}

std::string surnameListAddress(std::string_view base) {
    return std::string(base) + message("online.surnameListPath");
}

std::string surnamePageAddress(std::string_view base, std::string_view surname) {
    return std::string(base) + "/name/" + std::string(surname) + ".htm";
}

std::string surnameIndexAddress(std::string_view base) {
    return std::string(base) + "/index.htm";
}

std::string allSurnamesAddress(std::string_view base) {
    return std::string(base) + message("online.allSurnamesPath");
}

std::string surnameOriginAddress(std::string_view base, const std::vector<std::string>& list,
                                 std::string_view typed) {
    if (std::find(list.begin(), list.end(), typed) != list.end())
        return surnamePageAddress(base, typed);
    return surnameIndexAddress(base);
}

std::string findSurnameAddress(std::string_view base, std::string_view typed) {
    return std::string(base) + message("online.findSurnamePrefix") + EncodeKeyword(typed) +
           message("online.findSurnameSuffix");
}

}  // namespace langhe
