#include "chars/message_codec.h"

#include <array>
#include <random>

namespace langhe {
namespace {

constexpr std::string_view kAlphabet =
    "QlXCtv1KTjVofp8mRzq59yDExJ2IFkA0Gierc6MLgHadOPunYbhS3NB4W7UZws";
static_assert(kAlphabet.size() == 62);

// Largest divisor for which q * d + k stays inside the alphabet for q <= 4.
constexpr int kDivisor = 12;
static_assert(4 * kDivisor + (kDivisor - 1) < 62);

constexpr std::array<signed char, 256> makeValues() {
    std::array<signed char, 256> v{};
    for (auto& x : v) x = -1;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        v[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return v;
}
constexpr std::array<signed char, 256> kValues = makeValues();

}  // namespace

std::string MessageCodec(std::string_view stored) {
    if (stored.size() % 2 != 0) return {};
    std::string out;
    out.reserve(stored.size() / 2);
    for (std::size_t i = 0; i < stored.size(); i += 2) {
        const int a = kValues[static_cast<unsigned char>(stored[i])];
        const int b = kValues[static_cast<unsigned char>(stored[i + 1])];
        if (a < 0 || b < 0) return {};
        const int q = b / kDivisor;
        const int k = b % kDivisor;
        const int value = (q * 62 + a) ^ k;
        if (value > 255) return {};
        out.push_back(static_cast<char>(value));
    }
    return out;
}

std::string encodeMessage(std::string_view display, const std::function<std::uint32_t()>& nextKey) {
    std::string out;
    out.reserve(display.size() * 2);
    for (const char c : display) {
        const int k = static_cast<int>(nextKey() % kDivisor);
        const int y = static_cast<unsigned char>(c) ^ k;  // stays below 256: k < 16
        const int q = y / 62;
        out.push_back(kAlphabet[y % 62]);
        out.push_back(kAlphabet[q * kDivisor + k]);
    }
    return out;
}

std::string encodeMessage(std::string_view display, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    return encodeMessage(display, [&rng] { return static_cast<std::uint32_t>(rng()); });
}

}  // namespace langhe
