#include <benchmark/benchmark.h>

#include "chars/message_codec.h"
#include "chars/messages.h"

namespace {

// A long stored text of the size of an interpretation paragraph.
void BM_MessageCodecDecode(benchmark::State& state) {
    std::string display;
    for (int i = 0; i < 300; ++i) display += "\xB1\xA6\xB1\xA6";  // "宝宝" in GBK
    const std::string stored = langhe::encodeMessage(display, 42);
    for (auto _ : state) benchmark::DoNotOptimize(langhe::MessageCodec(stored));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stored.size()));
}
BENCHMARK(BM_MessageCodecDecode);

void BM_MessageCodecEncode(benchmark::State& state) {
    std::string display(1200, '\xB1');
    for (auto _ : state) benchmark::DoNotOptimize(langhe::encodeMessage(display, 42));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(display.size()));
}
BENCHMARK(BM_MessageCodecEncode);

}  // namespace
