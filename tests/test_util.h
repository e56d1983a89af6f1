// Helpers shared by the core tests: write test texts in UTF-8, compare in GBK.
#pragma once

#include <cstdio>
#include <string>

#include "platform/gbk_convert.h"

namespace langhe::test {

inline std::string G(const std::string& utf8) {
    return platform::utf8ToGbk(utf8);
}
inline std::string U(const std::string& gbk) {
    return platform::gbkToUtf8(gbk);
}

// Runs a shell command and returns its standard output; exit status in *status.
inline std::string run(const std::string& command, int* status = nullptr) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int rc = pclose(pipe);
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return output;
}

}  // namespace langhe::test
