// Authenticated encryption of small files (AES-256-GCM under a key derived
// from a key text). A damaged, truncated or forged file deciphers to nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace langhe::platform {

// Enciphers plain under keyText. The nonce is derived from the key and the
// plain text, so the same input always gives the same file (reproducible
// builds) and different inputs never share a nonce in practice.
std::string encipher(std::string_view plain, std::string_view keyText);

// The plain text, or nothing when the bytes are not an intact file enciphered
// under keyText.
std::optional<std::string> decipher(std::string_view bytes, std::string_view keyText);

}  // namespace langhe::platform
