#include "chars/message_codec.h"

#include <gtest/gtest.h>

#include <random>

#include "chars/messages.h"
#include "test_util.h"

using namespace langhe;

TEST(MessageCodec, RoundTripsArbitraryBytesUnderAnyKeys) {
    std::mt19937 rng(7);
    for (int round = 0; round < 500; ++round) {
        std::string bytes(rng() % 40, '\0');
        for (char& c : bytes) c = static_cast<char>(rng() & 0xFF);
        const std::string stored = encodeMessage(bytes, [&rng] { return rng(); });
        ASSERT_EQ(stored.size(), bytes.size() * 2);
        EXPECT_EQ(MessageCodec(stored), bytes);
    }
    // Every byte under every key value, including the largest.
    for (std::uint32_t key = 0; key < 64; ++key) {
        std::string all;
        for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
        EXPECT_EQ(MessageCodec(encodeMessage(all, [key] { return key; })), all);
    }
}

TEST(MessageCodec, UsesOnlyAlphanumericSymbolsAndVariesWithKeys) {
    const std::string text = test::G("你好，宝宝");
    const std::string a = encodeMessage(text, 1), b = encodeMessage(text, 2);
    EXPECT_NE(a, b);
    for (const char c : a + b) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
    EXPECT_EQ(MessageCodec(a), text);
    EXPECT_EQ(MessageCodec(b), text);
}

TEST(MessageCodec, MalformedStoredTextsDecodeToEmpty) {
    const std::string good = encodeMessage("ab", 3);
    EXPECT_EQ(MessageCodec(""), "");
    EXPECT_EQ(MessageCodec(good.substr(0, 3)), "");         // odd length
    EXPECT_EQ(MessageCodec(good.substr(0, 2) + "!a"), "");  // symbol outside the alphabet
    EXPECT_EQ(MessageCodec(std::string("\xB0\xA1")), "");
    // A pair whose value exceeds one byte: find the symbols by scanning.
    bool sawOverflow = false;
    for (char x : std::string("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"))
        for (char y :
             std::string("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
            const std::string pair{x, y};
            if (MessageCodec(pair).empty())
                sawOverflow = true;
            else
                EXPECT_EQ(MessageCodec(pair).size(), 1u);
        }
    EXPECT_TRUE(sawOverflow);
}

TEST(MessageCatalogue, DecodesCompiledEntriesAndMissesCleanly) {
    EXPECT_EQ(test::U(message("common.greeting")), "你好，宝宝");
    EXPECT_FALSE(storedMessage("common.greeting").empty());
    EXPECT_EQ(storedMessage("common.no-such-entry"), "");
    EXPECT_EQ(message("no.such"), "");
}
