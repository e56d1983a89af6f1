// Indexed character lookups against the plain linear scans of the tables,
// over the same sample of characters. Compare each Indexed/Scan pair.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "chars/char_tables.h"
#include "chars/gbk.h"
#include "chars/lookup.h"
#include "chars/lookup_scan.h"

namespace {

// Every 16th character of the element lists (names use these), plus a few
// that no table holds, which make the scans run to the end.
const std::vector<std::string>& sample() {
    static const std::vector<std::string> chars = [] {
        std::vector<std::string> out;
        for (const auto list : langhe::charTables().elementLists) {
            const auto cs = langhe::gbk::characters(list);
            for (std::size_t i = 0; i < cs.size(); i += 16) out.emplace_back(cs[i]);
        }
        for (const char* missing : {"\x81\x40", "\xFE\x4F", "a"}) out.emplace_back(missing);
        return out;
    }();
    return chars;
}

// Two-character given names made of neighbours in the sample.
const std::vector<std::string>& names() {
    static const std::vector<std::string> out = [] {
        std::vector<std::string> v;
        const auto& s = sample();
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) v.push_back(s[i] + s[i + 1]);
        return v;
    }();
    return out;
}

template <typename F>
void perChar(benchmark::State& state, F f) {
    const auto& chars = sample();
    f(chars.front());  // build the index outside the timing
    for (auto _ : state)
        for (const auto& c : chars) benchmark::DoNotOptimize(f(c));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(chars.size()));
}

template <typename F>
void perName(benchmark::State& state, F f) {
    const auto& all = names();
    f(all.front());
    for (auto _ : state)
        for (const auto& n : all) benchmark::DoNotOptimize(f(n));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(all.size()));
}

void BM_StrokeCount_Indexed(benchmark::State& s) {
    perChar(s, [](const std::string& c) { return langhe::StrokeCount(c); });
}
void BM_StrokeCount_Scan(benchmark::State& s) {
    perChar(s, [](const std::string& c) { return langhe::scan::StrokeCount(c); });
}
void BM_ModernStrokeCount_Indexed(benchmark::State& s) {
    perChar(s, [](const std::string& c) { return langhe::ModernStrokeCount(c); });
}
void BM_ModernStrokeCount_Scan(benchmark::State& s) {
    perChar(s, [](const std::string& c) { return langhe::scan::ModernStrokeCount(c); });
}
void BM_ElementOf_Indexed(benchmark::State& s) {
    perChar(s, [](const std::string& c) { return langhe::ElementOf(c); });
}
void BM_ElementOf_Scan(benchmark::State& s) {
    perChar(s, [](const std::string& c) { return langhe::scan::ElementOf(c); });
}
void BM_PinyinOf_Indexed(benchmark::State& s) {
    perName(s, [](const std::string& n) { return langhe::PinyinOf(n); });
}
void BM_PinyinOf_Scan(benchmark::State& s) {
    perName(s, [](const std::string& n) { return langhe::scan::PinyinOf(n); });
}
void BM_TraditionalForm_Indexed(benchmark::State& s) {
    perName(s, [](const std::string& n) { return langhe::TraditionalForm(n); });
}
void BM_TraditionalForm_Scan(benchmark::State& s) {
    perName(s, [](const std::string& n) { return langhe::scan::TraditionalForm(n); });
}

BENCHMARK(BM_StrokeCount_Indexed);
BENCHMARK(BM_StrokeCount_Scan);
BENCHMARK(BM_ModernStrokeCount_Indexed);
BENCHMARK(BM_ModernStrokeCount_Scan);
BENCHMARK(BM_ElementOf_Indexed);
BENCHMARK(BM_ElementOf_Scan);
BENCHMARK(BM_PinyinOf_Indexed);
BENCHMARK(BM_PinyinOf_Scan);
BENCHMARK(BM_TraditionalForm_Indexed);
BENCHMARK(BM_TraditionalForm_Scan);

}  // namespace
