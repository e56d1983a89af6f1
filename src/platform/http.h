// HTTP GET over libcurl: the whole body or nothing.
#pragma once

#include <chrono>
#include <cstddef>
#include <stop_token>
#include <string>
#include <string_view>

namespace langhe::platform {

struct HttpOptions {
    // A dead or stalled site must never hold a worker for long.
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{15000};
    std::size_t maxBytes = 16u << 20;
    long maxRedirects = 5;
    // A site that accepts and then sends nothing for this long is given up
    // (whole seconds; 0: no such limit). A slow but steady answer goes on.
    std::chrono::milliseconds stallTimeout{0};
    // Ends the transfer within about a second once a stop is requested.
    std::stop_token stop;
};

// The response body of a GET of address, as bytes. Empty on any failure: a bad
// address, a scheme other than http or https (also after a redirect), a
// timeout or stall, a requested stop, an HTTP status of 400 or more, or a body
// larger than maxBytes.
std::string httpGet(std::string_view address, const HttpOptions& options = {});

// True for an address the program may hand to the default browser: an http or
// https address without control characters or blanks.
bool isWebAddress(std::string_view address);

}  // namespace langhe::platform
