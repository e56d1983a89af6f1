#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "chars/embedded.h"
#include "naming/candidates.h"
#include "naming/generator.h"
#include "names/name_checks.h"
#include "naming/poems.h"

LANGHE_DECLARE_EMBEDDED(poem_corpus_gbk)
LANGHE_DECLARE_EMBEDDED(poet_list_gbk)

using namespace langhe::naming;

namespace {

// 50,000 two-character given names made of the first 224 characters of the
// GB2312 level-one block (row 0xB0 onwards).
std::string fiftyThousandNames() {
    std::vector<std::string> chars;
    for (int lead = 0xB0; chars.size() < 224; ++lead)
        for (int trail = 0xA1; trail <= 0xFE && chars.size() < 224; ++trail)
            chars.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    std::string list;
    int n = 0;
    for (const auto& a : chars)
        for (const auto& b : chars)
            if (n++ < 50000) list += a + b + "|";
    return list;
}

void highScoreRun(benchmark::State& state, int limit) {
    NameLists lists;
    lists.boyTwoChar = fiftyThousandNames();
    PickRequest r;
    r.surname = "\xC0\xEE";  // 李
    r.sex = 1;
    r.nameLength = 2;
    r.highScore = true;
    r.limit = limit;
    RunControl control;
    control.seed = 1;
    std::size_t kept = 0;
    for (auto _ : state) {
        const std::string names = pickNames(r, lists, control);
        kept = names.empty() ? 0 : 1 + std::count(names.begin(), names.end(), '|');
    }
    state.counters["kept"] = static_cast<double>(kept);
}

// A high-score run with the generation limit, as the naming page does it.
void BM_HighScoreRun50k(benchmark::State& state) {
    highScoreRun(state, generationLimit());
}
BENCHMARK(BM_HighScoreRun50k)->Unit(benchmark::kMillisecond);

// The worst case: no limit reached, every name scored.
void BM_HighScoreRun50kWholeList(benchmark::State& state) {
    highScoreRun(state, 1000000);
}
BENCHMARK(BM_HighScoreRun50kWholeList)->Unit(benchmark::kMillisecond);

void titleSearch(benchmark::State& state, const char* title) {
    const PoemLibrary& lib = embeddedPoems();  // index built here, once
    std::size_t hits = 0;
    for (auto _ : state) hits = lib.listPoems(PoemSearch::ByTitle, title).size();
    state.counters["hits"] = static_cast<double>(hits);
}

// A rare title and a common character of titles (春).
void BM_PoemTitleSearchRare(benchmark::State& state) {
    titleSearch(state, "\xB4\xBA\xC8\xD5\xD1\xE7\xCB\xCE\xD6\xF7\xB2\xBE");  // 春日宴宋主簿
}
BENCHMARK(BM_PoemTitleSearchRare)->Unit(benchmark::kMillisecond);

void BM_PoemTitleSearchCommon(benchmark::State& state) {
    titleSearch(state, "\xB4\xBA");  // 春
}
BENCHMARK(BM_PoemTitleSearchCommon)->Unit(benchmark::kMillisecond);

// Choosing a poet lists the poems of every poet whose name contains it.
void BM_PoemPoetSearch(benchmark::State& state) {
    const PoemLibrary& lib = embeddedPoems();
    std::size_t hits = 0;
    for (auto _ : state)
        hits = lib.listPoems(PoemSearch::ByPoet, "\xCB\xD5\xE9\xF8").size();  // 苏轼
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_PoemPoetSearch)->Unit(benchmark::kMillisecond);

// The one-time cost of indexing the embedded tables on first use.
void BM_PoemIndexBuild(benchmark::State& state) {
    for (auto _ : state) {
        const PoemLibrary lib(LANGHE_EMBEDDED(poet_list_gbk), LANGHE_EMBEDDED(poem_corpus_gbk));
        benchmark::DoNotOptimize(lib.poemCount());
    }
}
BENCHMARK(BM_PoemIndexBuild)->Unit(benchmark::kMillisecond);

std::vector<ReportRow> sixHundredRows() {
    std::mt19937 rng(7);
    std::vector<ReportRow> rows;
    for (int i = 0; i < kMaxListedNames; ++i) {
        ReportRow row(kCandidateColumns, "\xC0\xEE\xC3\xF7");  // 李明
        row[kColPosition] = std::to_string(i + 1);
        row[kColScore] = std::to_string(62 + rng() % 39);
        rows.push_back(std::move(row));
    }
    return rows;
}

void BM_SortReportList600(benchmark::State& state) {
    const std::vector<ReportRow> rows = sixHundredRows();
    for (auto _ : state) {
        state.PauseTiming();
        ReportList list;
        list.rows = rows;
        state.ResumeTiming();
        benchmark::DoNotOptimize(sortReportList(list, kColScore, false, false, 1));
    }
}
BENCHMARK(BM_SortReportList600)->Unit(benchmark::kMicrosecond);

// The literal round-by-round selection, for comparison.
void BM_SelectionOrder600(benchmark::State& state) {
    std::vector<std::string> keys;
    for (const ReportRow& r : sixHundredRows()) keys.push_back(r[kColScore]);
    for (auto _ : state)
        benchmark::DoNotOptimize(detail::selectionOrder(keys, false, false, SortType::Number));
}
BENCHMARK(BM_SelectionOrder600)->Unit(benchmark::kMicrosecond);

// The name checks every generated name goes through (standard characters,
// homophones with the surname), over the 50,000 names.
void BM_AcceptableGivenName50k(benchmark::State& state) {
    const std::vector<std::string> names = splitNames(fiftyThousandNames());
    const std::string surname = "\xC0\xEE";  // 李
    langhe::names::acceptableGivenName(surname, names[0]);  // tables read once, outside the timing
    for (auto _ : state) {
        int kept = 0;
        for (const std::string& n : names) kept += langhe::names::acceptableGivenName(surname, n) ? 1 : 0;
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_AcceptableGivenName50k)->Unit(benchmark::kMillisecond);

}  // namespace
