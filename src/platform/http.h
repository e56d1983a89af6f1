// HTTP GET over libcurl: the whole body or nothing.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace langhe::platform {

struct HttpOptions {
    // A dead or stalled site must never hold a worker for long.
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{15000};
    std::size_t maxBytes = 16u << 20;
    long maxRedirects = 5;
};

// The response body of a GET of address, as bytes. Empty on any failure: a bad
// address, a scheme other than http or https (also after a redirect), a
// timeout, an HTTP status of 400 or more, or a body larger than maxBytes.
std::string httpGet(std::string_view address, const HttpOptions& options = {});

// True for an address the program may hand to the default browser: an http or
// https address without control characters or blanks.
bool isWebAddress(std::string_view address);

}  // namespace langhe::platform
