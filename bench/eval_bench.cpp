// NameScore throughput: the program's indexed lookups against the same rules
// run on plain table scans (character lookups scanning the lists, the fortune
// list re-split and the three-talents table scanned on every call).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "chars/gbk.h"
#include "chars/lookup.h"
#include "chars/lookup_scan.h"
#include "eval/evaluation_impl.h"
#include "eval/indexed_lookups.h"
#include "eval/number_tables.h"

namespace {

struct ScanLookups {
    static int strokes(std::string_view c) { return langhe::scan::StrokeCount(c); }
    static std::string_view element(std::string_view c) { return langhe::scan::ElementOf(c); }
    static std::string_view fortune(int n) {
        const auto items = langhe::gbk::split(langhe::numberFortuneListText(), "|", false);
        return n >= 1 && n <= static_cast<int>(items.size()) ? items[n - 1] : std::string_view{};
    }
    static std::string_view talentFortune(std::string_view key) {
        for (std::string_view row :
             langhe::gbk::split(langhe::threeTalentsTableText(), "\r\n", true)) {
            const auto f = langhe::gbk::split(std::string(row) + "|||||", "|", true);
            if (f[0] == key) return row.substr(row.rfind('|') + 1);
        }
        return {};
    }
};

// Random names of common GB2312 characters, one- and two-character parts.
std::vector<std::pair<std::string, std::string>> names(std::size_t count) {
    std::mt19937 rng(5);
    auto ch = [&rng] {
        return std::string{static_cast<char>(0xB0 + rng() % 0x28),
                           static_cast<char>(0xA1 + rng() % 0x5E)};
    };
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t i = 0; i < count; ++i)
        out.emplace_back(rng() % 10 ? ch() : ch() + ch(), rng() % 4 ? ch() + ch() : ch());
    return out;
}

template <class L>
void BM_NameScore(benchmark::State& state) {
    const auto list = names(10000);
    // Warm the indexes so that one-time set-up is not measured.
    benchmark::DoNotOptimize(langhe::detail::nameScore<L>(list[0].first, list[0].second));
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [s, g] = list[i++ % list.size()];
        benchmark::DoNotOptimize(langhe::detail::nameScore<L>(s, g));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_NameScore<langhe::detail::IndexedLookups>)->Name("NameScore/indexed");
BENCHMARK(BM_NameScore<ScanLookups>)->Name("NameScore/scan");

}  // namespace
