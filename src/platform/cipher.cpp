#include "platform/cipher.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>
#include <memory>

namespace langhe::platform {
namespace {

constexpr std::string_view kMagic{"LHNB\x01", 5};
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

using Key = std::array<unsigned char, 32>;
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Key sha256(std::string_view a, std::string_view b) {
    Key out{};
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    unsigned int len = 0;
    EVP_DigestInit_ex(md, EVP_sha256(), nullptr);
    EVP_DigestUpdate(md, a.data(), a.size());
    EVP_DigestUpdate(md, b.data(), b.size());
    EVP_DigestFinal_ex(md, out.data(), &len);
    EVP_MD_CTX_free(md);
    return out;
}

Key deriveKey(std::string_view keyText) {
    return sha256("langhe name database key\n", keyText);
}

const unsigned char* bytesOf(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

std::string encipher(std::string_view plain, std::string_view keyText) {
    const Key key = deriveKey(keyText);
    const Key seed =
        sha256(std::string_view(reinterpret_cast<const char*>(key.data()), key.size()), plain);
    std::string out(kMagic);
    out.append(reinterpret_cast<const char*>(seed.data()), kNonceSize);
    CtxPtr ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) return {};
    int len = 0;
    std::string body(plain.size() + 16, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(body.data());
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), seed.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, bytesOf(kMagic), kMagic.size()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), outBytes, &len, bytesOf(plain),
                          static_cast<int>(plain.size())) != 1)
        return {};
    int total = len;
    if (EVP_EncryptFinal_ex(ctx.get(), outBytes + total, &len) != 1) return {};
    total += len;
    body.resize(total);
    unsigned char tag[kTagSize];
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) != 1) return {};
    out += body;
    out.append(reinterpret_cast<const char*>(tag), kTagSize);
    return out;
}

std::optional<std::string> decipher(std::string_view bytes, std::string_view keyText) {
    if (bytes.size() < kMagic.size() + kNonceSize + kTagSize ||
        bytes.substr(0, kMagic.size()) != kMagic || bytes.size() > (1u << 30))
        return std::nullopt;
    const Key key = deriveKey(keyText);
    const std::string_view nonce = bytes.substr(kMagic.size(), kNonceSize);
    const std::string_view body = bytes.substr(
        kMagic.size() + kNonceSize, bytes.size() - kMagic.size() - kNonceSize - kTagSize);
    std::string tag(bytes.substr(bytes.size() - kTagSize));
    CtxPtr ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    std::string plain(body.size() + 16, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(plain.data());
    int len = 0;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), bytesOf(nonce)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, bytesOf(kMagic), kMagic.size()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), outBytes, &len, bytesOf(body),
                          static_cast<int>(body.size())) != 1)
        return std::nullopt;
    int total = len;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), outBytes + total, &len) != 1)
        return std::nullopt;
    total += len;
    plain.resize(total);
    return plain;
}

}  // namespace langhe::platform
