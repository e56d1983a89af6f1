// The name-database reader: arbitrary file bytes must decipher to nothing
// without a fault, and any deciphered text must parse.
#include <cstddef>
#include <cstdint>
#include <string>

#include "chars/gbk.h"
#include "online/name_database.h"
#include "platform/cipher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (langhe::decipherNameDatabase(bytes)) __builtin_trap();  // a forgery was accepted
    // Wrap the input as a genuine file to reach the parser with arbitrary text.
    static const std::string keyText = langhe::nameDatabaseKeyText();
    const auto text =
        langhe::platform::decipher(langhe::platform::encipher(bytes, keyText), keyText);
    if (!text || *text != bytes) __builtin_trap();
    const langhe::NameDatabase db = langhe::parseNameDatabase(*text);
    if (langhe::gbk::contains(db.boyTwoChar, "]")) __builtin_trap();
    return 0;
}
