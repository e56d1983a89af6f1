// The catalogue of stored texts, built from data/messages/*.txt. Each entry is
// addressed as "<file>.<name>", e.g. "starsign.text3".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace langhe {

struct StoredMessage {
    std::string_view key;
    std::string_view stored;
};

// The stored (encoded) text of key, or the empty text when there is none.
std::string_view storedMessage(std::string_view key);

// The display text (GBK) of key: MessageCodec of its stored text.
std::string message(std::string_view key);

namespace detail {
// Defined by the generated catalogue, sorted by key.
extern const StoredMessage kStoredMessages[];
extern const std::size_t kStoredMessageCount;
}  // namespace detail

}  // namespace langhe
