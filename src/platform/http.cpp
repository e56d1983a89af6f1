#include "platform/http.h"

// libcurl is opened on the first request, not linked: with its dependencies it
// would add some 20 ms to every start of the command-line tool.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <cctype>
#include <mutex>

namespace langhe::platform {
namespace {

struct Sink {
    std::string body;
    std::size_t maxBytes;
    bool overflow = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    if (sink->body.size() + n > sink->maxBytes) {
        sink->overflow = true;
        return 0;  // aborts the transfer
    }
    sink->body.append(data, n);
    return n;
}

// Curl's progress callback: a non-zero answer aborts the transfer.
int abortOnStop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::stop_token*>(user)->stop_requested() ? 1 : 0;
}

struct Curl {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) init = nullptr;
    decltype(&curl_easy_setopt) setopt = nullptr;
    decltype(&curl_easy_perform) perform = nullptr;
    decltype(&curl_easy_cleanup) cleanup = nullptr;
};

template <typename F>
bool bind(void* lib, const char* name, F& f) {
    f = reinterpret_cast<F>(::dlsym(lib, name));
    return f != nullptr;
}

// Null when the library or one of its functions is missing.
const Curl* curl() {
    static const Curl* loaded = []() -> const Curl* {
        void* lib = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return nullptr;
        static Curl c;
        if (!bind(lib, "curl_global_init", c.globalInit) || !bind(lib, "curl_easy_init", c.init) ||
            !bind(lib, "curl_easy_setopt", c.setopt) ||
            !bind(lib, "curl_easy_perform", c.perform) ||
            !bind(lib, "curl_easy_cleanup", c.cleanup))
            return nullptr;
        c.globalInit(CURL_GLOBAL_DEFAULT);
        return &c;
    }();
    return loaded;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool isWebAddress(std::string_view address) {
    if (!startsWithNoCase(address, "http://") && !startsWithNoCase(address, "https://"))
        return false;
    const std::size_t rest = address.find("://") + 3;
    if (rest >= address.size()) return false;
    for (char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

std::string httpGet(std::string_view address, const HttpOptions& options) {
    if (!isWebAddress(address)) return {};
    const Curl* lib = curl();
    if (!lib) return {};
    CURL* curl = lib->init();
    if (!curl) return {};
    const std::string url(address);
    Sink sink{{}, options.maxBytes};
    lib->setopt(curl, CURLOPT_URL, url.c_str());
    lib->setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib->setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib->setopt(curl, CURLOPT_MAXREDIRS, options.maxRedirects);
    lib->setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    lib->setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    lib->setopt(curl, CURLOPT_NOSIGNAL, 1L);  // timeouts from worker threads
    lib->setopt(curl, CURLOPT_FAILONERROR, 1L);
    lib->setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    lib->setopt(curl, CURLOPT_WRITEDATA, &sink);
    lib->setopt(curl, CURLOPT_USERAGENT, "langhe/1.0");
    if (options.stallTimeout.count() > 0) {
        const long seconds = static_cast<long>((options.stallTimeout.count() + 999) / 1000);
        lib->setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        lib->setopt(curl, CURLOPT_LOW_SPEED_TIME, seconds);
    }
    if (options.stop.stop_possible()) {
        if (options.stop.stop_requested()) {
            lib->cleanup(curl);
            return {};
        }
        lib->setopt(curl, CURLOPT_NOPROGRESS, 0L);
        lib->setopt(curl, CURLOPT_XFERINFOFUNCTION, abortOnStop);
        lib->setopt(curl, CURLOPT_XFERINFODATA, &options.stop);
    }
    const CURLcode rc = lib->perform(curl);
    lib->cleanup(curl);
    if (rc != CURLE_OK || sink.overflow) return {};
    return std::move(sink.body);
}

}  // namespace langhe::platform
