#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "calendar/chart.h"
#include "calendar/chart_analysis.h"
#include "calendar/date.h"
#include "calendar/lunar.h"

namespace {

struct Input {
    std::string year, month, day, hour;
};

// Random valid birth dates and hours, 1960-2030, as the chart window passes them.
const std::vector<Input>& inputs() {
    static const std::vector<Input> list = [] {
        std::mt19937 rng(20140708);
        std::vector<Input> v;
        for (int i = 0; i < 4096; ++i) {
            const int y = std::uniform_int_distribution<int>(1960, 2030)(rng);
            const int m = std::uniform_int_distribution<int>(1, 12)(rng);
            const int d = std::uniform_int_distribution<int>(1, langhe::DaysInMonth(y, m))(rng);
            const int h = std::uniform_int_distribution<int>(0, 23)(rng);
            v.push_back(
                {std::to_string(y), std::to_string(m), std::to_string(d), std::to_string(h)});
        }
        return v;
    }();
    return list;
}

// The whole chart with its analysis: texts in, coloured lines out.
void BM_WriteBirthChart(benchmark::State& state) {
    const auto& list = inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        const Input& in = list[i++ & 4095];
        benchmark::DoNotOptimize(langhe::WriteBirthChart(in.year, in.month, in.day, in.hour));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteBirthChart);

void BM_ComputeBirthChart(benchmark::State& state) {
    const auto& list = inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        const Input& in = list[i++ & 4095];
        benchmark::DoNotOptimize(langhe::ComputeBirthChart(in.year, in.month, in.day, in.hour));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputeBirthChart);

// The fields and their five-element analysis, as chart --batch needs them.
void BM_ChartWithAnalysis(benchmark::State& state) {
    const auto& list = inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        const Input& in = list[i++ & 4095];
        const langhe::BirthChart chart =
            langhe::ComputeBirthChart(in.year, in.month, in.day, in.hour);
        benchmark::DoNotOptimize(langhe::AnalyseChart(chart));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChartWithAnalysis);

void BM_AnalyseChart(benchmark::State& state) {
    const auto& list = inputs();
    std::vector<langhe::BirthChart> charts;
    for (const Input& in : list)
        charts.push_back(langhe::ComputeBirthChart(in.year, in.month, in.day, in.hour));
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(langhe::AnalyseChart(charts[i++ & 4095]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnalyseChart);

void BM_LunarDateText(benchmark::State& state) {
    const auto& list = inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        const Input& in = list[i++ & 4095];
        benchmark::DoNotOptimize(
            langhe::LunarDateText(std::stoi(in.year), std::stoi(in.month), std::stoi(in.day)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LunarDateText);

}  // namespace
