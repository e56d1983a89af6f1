// Lines of `chart --batch`: the line parser splits exactly as a stream of
// blank-separated words would, and every line of four values charts safely.
#include <array>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/chart.h"
#include "cli/chart_batch.h"
#include "platform/gbk_convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::istringstream lines(input);
    for (std::string line; std::getline(lines, line);) {
        std::array<std::string_view, 4> values;
        const auto shape = langhe::cli::parseChartBatchLine(line, values);
        std::istringstream words(line);
        std::vector<std::string> reference;
        for (std::string w; words >> w;) reference.push_back(w);
        const auto expected = reference.empty()       ? langhe::cli::BatchLine::Blank
                              : reference.size() == 4 ? langhe::cli::BatchLine::Fields
                                                      : langhe::cli::BatchLine::Malformed;
        if (shape != expected) __builtin_trap();
        if (shape != langhe::cli::BatchLine::Fields) continue;
        for (std::size_t i = 0; i < 4; ++i)
            if (values[i] != reference[i]) __builtin_trap();
        using langhe::platform::utf8ToGbk;
        const langhe::BirthChart chart = langhe::ComputeBirthChart(
            utf8ToGbk(values[0]), utf8ToGbk(values[1]), utf8ToGbk(values[2]), utf8ToGbk(values[3]));
        (void)langhe::BirthChartLines(chart);
    }
    return 0;
}
