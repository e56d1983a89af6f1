#include "chars/messages.h"

#include <algorithm>

#include "chars/message_codec.h"

namespace langhe {

std::string_view storedMessage(std::string_view key) {
    const StoredMessage* begin = detail::kStoredMessages;
    const StoredMessage* end = begin + detail::kStoredMessageCount;
    const StoredMessage* it = std::lower_bound(
        begin, end, key, [](const StoredMessage& m, std::string_view k) { return m.key < k; });
    return (it != end && it->key == key) ? it->stored : std::string_view{};
}

std::string message(std::string_view key) {
    return MessageCodec(storedMessage(key));
}

}  // namespace langhe
