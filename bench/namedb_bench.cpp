// Loading the shipped name database (read, decipher, parse, index the meanings
// and the poem sources) and looking up a name's source afterwards.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "naming/name_source.h"
#include "online/name_database.h"
#include "platform/gbk_convert.h"

namespace fs = std::filesystem;

namespace {

std::string shippedCopy() {
    const fs::path dir = fs::temp_directory_path() / "langhe-namedb-bench";
    fs::create_directories(dir);
    fs::copy_file(fs::path(LANGHE_SOURCE_DIR) / "site/www/data/names.ldb",
                  langhe::nameDatabasePath(dir.string()), fs::copy_options::overwrite_existing);
    return dir.string();
}

void BM_LoadNameDatabase(benchmark::State& state) {
    const std::string folder = shippedCopy();
    for (auto _ : state) benchmark::DoNotOptimize(langhe::loadNameDatabase(folder));
    state.counters["sources"] = static_cast<double>(
        langhe::naming::NameSources(langhe::currentNameDatabase().nameSources).size());
}
BENCHMARK(BM_LoadNameDatabase)->Unit(benchmark::kMillisecond);

void BM_SourceOf(benchmark::State& state) {
    langhe::loadNameDatabase(shippedCopy());
    const std::string given = langhe::platform::utf8ToGbk("安宁");
    for (auto _ : state) benchmark::DoNotOptimize(langhe::naming::sourceOf(given));
}
BENCHMARK(BM_SourceOf);

}  // namespace
