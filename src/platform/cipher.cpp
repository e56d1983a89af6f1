#include "platform/cipher.h"

// libcrypto is opened on first use, not linked, for the same reason as libcurl
// in http.cpp: the command-line tool starts without it.
#include <dlfcn.h>
#include <openssl/evp.h>

#include <array>
#include <memory>

namespace langhe::platform {
namespace {

#define LANGHE_CRYPTO_FUNCTIONS(X)                                                               \
    X(EVP_MD_CTX_new)                                                                            \
    X(EVP_MD_CTX_free) X(EVP_DigestInit_ex) X(EVP_DigestUpdate) X(EVP_DigestFinal_ex)            \
        X(EVP_sha256) X(EVP_CIPHER_CTX_new) X(EVP_CIPHER_CTX_free) X(EVP_CIPHER_CTX_ctrl)        \
            X(EVP_aes_256_gcm) X(EVP_EncryptInit_ex) X(EVP_EncryptUpdate) X(EVP_EncryptFinal_ex) \
                X(EVP_DecryptInit_ex) X(EVP_DecryptUpdate) X(EVP_DecryptFinal_ex)

struct Crypto {
#define LANGHE_MEMBER(f) decltype(&::f) f = nullptr;
    LANGHE_CRYPTO_FUNCTIONS(LANGHE_MEMBER)
#undef LANGHE_MEMBER
};

// Null when the library or one of its functions is missing: nothing then
// enciphers or deciphers.
const Crypto* crypto() {
    static const Crypto* loaded = []() -> const Crypto* {
        void* lib = ::dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return nullptr;
        static Crypto c;
#define LANGHE_BIND(f) \
    if (!(c.f = reinterpret_cast<decltype(c.f)>(::dlsym(lib, #f)))) return nullptr;
        LANGHE_CRYPTO_FUNCTIONS(LANGHE_BIND)
#undef LANGHE_BIND
        return &c;
    }();
    return loaded;
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { crypto()->EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

constexpr std::string_view kMagic{"LHNB\x01", 5};
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

using Key = std::array<unsigned char, 32>;

Key sha256(const Crypto& c, std::string_view a, std::string_view b) {
    Key out{};
    EVP_MD_CTX* md = c.EVP_MD_CTX_new();
    unsigned int len = 0;
    c.EVP_DigestInit_ex(md, c.EVP_sha256(), nullptr);
    c.EVP_DigestUpdate(md, a.data(), a.size());
    c.EVP_DigestUpdate(md, b.data(), b.size());
    c.EVP_DigestFinal_ex(md, out.data(), &len);
    c.EVP_MD_CTX_free(md);
    return out;
}

Key deriveKey(const Crypto& c, std::string_view keyText) {
    return sha256(c, "langhe name database key\n", keyText);
}

const unsigned char* bytesOf(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

std::string encipher(std::string_view plain, std::string_view keyText) {
    const Crypto* lib = crypto();
    if (!lib) return {};
    const Crypto& c = *lib;
    const Key key = deriveKey(c, keyText);
    const Key seed =
        sha256(c, std::string_view(reinterpret_cast<const char*>(key.data()), key.size()), plain);
    std::string out(kMagic);
    out.append(reinterpret_cast<const char*>(seed.data()), kNonceSize);
    CtxPtr ctx(c.EVP_CIPHER_CTX_new());
    if (!ctx) return {};
    int len = 0;
    std::string body(plain.size() + 16, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(body.data());
    if (c.EVP_EncryptInit_ex(ctx.get(), c.EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        c.EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        c.EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), seed.data()) != 1 ||
        c.EVP_EncryptUpdate(ctx.get(), nullptr, &len, bytesOf(kMagic), kMagic.size()) != 1 ||
        c.EVP_EncryptUpdate(ctx.get(), outBytes, &len, bytesOf(plain),
                            static_cast<int>(plain.size())) != 1)
        return {};
    int total = len;
    if (c.EVP_EncryptFinal_ex(ctx.get(), outBytes + total, &len) != 1) return {};
    total += len;
    body.resize(total);
    unsigned char tag[kTagSize];
    if (c.EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) != 1) return {};
    out += body;
    out.append(reinterpret_cast<const char*>(tag), kTagSize);
    return out;
}

std::optional<std::string> decipher(std::string_view bytes, std::string_view keyText) {
    if (bytes.size() < kMagic.size() + kNonceSize + kTagSize ||
        bytes.substr(0, kMagic.size()) != kMagic || bytes.size() > (1u << 30))
        return std::nullopt;
    const Crypto* lib = crypto();
    if (!lib) return std::nullopt;
    const Crypto& c = *lib;
    const Key key = deriveKey(c, keyText);
    const std::string_view nonce = bytes.substr(kMagic.size(), kNonceSize);
    const std::string_view body = bytes.substr(
        kMagic.size() + kNonceSize, bytes.size() - kMagic.size() - kNonceSize - kTagSize);
    std::string tag(bytes.substr(bytes.size() - kTagSize));
    CtxPtr ctx(c.EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    std::string plain(body.size() + 16, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(plain.data());
    int len = 0;
    if (c.EVP_DecryptInit_ex(ctx.get(), c.EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        c.EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        c.EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), bytesOf(nonce)) != 1 ||
        c.EVP_DecryptUpdate(ctx.get(), nullptr, &len, bytesOf(kMagic), kMagic.size()) != 1 ||
        c.EVP_DecryptUpdate(ctx.get(), outBytes, &len, bytesOf(body),
                            static_cast<int>(body.size())) != 1)
        return std::nullopt;
    int total = len;
    if (c.EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
        c.EVP_DecryptFinal_ex(ctx.get(), outBytes + total, &len) != 1)
        return std::nullopt;
    total += len;
    plain.resize(total);
    return plain;
}

}  // namespace langhe::platform
