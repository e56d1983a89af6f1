// langhe-site [--host H] [--port P] [--root DIR]: serves the content site.
// --port 0 picks a free port; the first line on standard output names the
// address actually served.
#include <httplib.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "platform/files.h"
#include "platform/gbk_convert.h"
#include "site.h"

namespace fs = std::filesystem;
using namespace langhe::site;

namespace {

constexpr int kDefaultPort = 18936;

void usage() {
    std::cerr << "usage: langhe-site [--host H] [--port P] [--root DIR]\n";
}

fs::path defaultRoot() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && fs::is_directory(exe.parent_path() / "www", ec)) return exe.parent_path() / "www";
    // An installed copy: <prefix>/bin/langhe-site serves <prefix>/share/langhe-site/www.
    std::error_code missing;
    const fs::path installed = exe.parent_path().parent_path() / "share/langhe-site/www";
    if (!exe.empty() && fs::is_directory(installed, missing)) return installed;
#ifdef LANGHE_SITE_SOURCE_ROOT
    return LANGHE_SITE_SOURCE_ROOT;
#else
    return "www";
#endif
}

void sendError(httplib::Response& res, int status, const char* text) {
    res.status = status;
    res.set_content(std::string("<!DOCTYPE html><html><head><meta charset=\"gbk\"><title>") +
                        std::to_string(status) + "</title></head><body><p>" + text +
                        "</p></body></html>\n",
                    "text/html; charset=gbk");
}

}  // namespace

int main(int argc, char** argv) {
    std::string host = "127.0.0.1";
    int port = kDefaultPort;
    fs::path root;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            usage();
            return 2;
        }
        const std::string value = argv[++i];
        if (arg == "--host") {
            host = value;
        } else if (arg == "--port") {
            char* end = nullptr;
            const long p = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end || p < 0 || p > 65535) {
                usage();
                return 2;
            }
            port = static_cast<int>(p);
        } else if (arg == "--root") {
            root = value;
        } else {
            usage();
            return 2;
        }
    }
    if (root.empty()) root = defaultRoot();
    std::error_code ec;
    root = fs::canonical(root, ec);
    if (ec || !fs::is_directory(root)) {
        std::cerr << "langhe-site: no document root at " << root << "\n";
        return 1;
    }

    DreamDictionary dreams;
    dreams.load(root / "dream" / "dreams.gbk");

    httplib::Server server;
    server.set_payload_max_length(64 * 1024);
    server.set_read_timeout(5, 0);
    server.set_write_timeout(5, 0);
    std::string fallbackBase;

    server.Get("/dream/search", [&](const httplib::Request& req, httplib::Response& res) {
        const auto page = dreamSearch(dreams, req.target);
        if (!page) return sendError(res, 400, "bad keyword");
        res.set_content(*page, "text/html; charset=gbk");
    });

    server.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.target.substr(0, req.target.find_first_of("?#"));
        if (path.empty() || path[0] != '/') return sendError(res, 400, "bad request");
        const ResolvedPath r = resolvePath(root, path);
        switch (r.error) {
            case PathError::BadRequest:
                return sendError(res, 400, "bad request");
            case PathError::Forbidden:
                return sendError(res, 403, "forbidden");
            case PathError::NotFound:
                return sendError(res, 404, "not found");
            case PathError::None:
                break;
        }
        auto bytes = langhe::platform::readFile(r.file.string());
        if (!bytes) return sendError(res, 404, "not found");
        if (r.file.filename() == "config.txt") {
            const std::string base = baseAddress(req.get_header_value("Host"), fallbackBase);
            std::string& text = *bytes;
            for (std::size_t at; (at = text.find(kBasePlaceholder)) != std::string::npos;)
                text.replace(at, kBasePlaceholder.size(), base);
        }
        res.set_content(std::move(*bytes), contentType(r.file).c_str());
    });

    server.set_exception_handler([](const httplib::Request&, httplib::Response& res,
                                    std::exception_ptr) { sendError(res, 500, "error"); });

    // The library listens with a backlog of 5: a burst of clients overflows it
    // and their connections then wait for SYN retries (1 s, 3 s, 7 s ...). The
    // listening socket is noted here and given the system's full backlog.
    socket_t listening = INVALID_SOCKET;
    server.set_socket_options([&listening](socket_t sock) {
        httplib::default_socket_options(sock);
        listening = sock;
    });
    if (port == 0) {
        port = server.bind_to_any_port(host);
        if (port < 0) port = -1;
    } else if (!server.bind_to_port(host, port)) {
        port = -1;
    }
    if (port < 0) {
        std::cerr << "langhe-site: cannot listen on " << host << "\n";
        return 1;
    }
    if (listening != INVALID_SOCKET) ::listen(listening, SOMAXCONN);
    const std::string hostPart = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    fallbackBase = "http://" + hostPart + ":" + std::to_string(port);

    // Stop cleanly on SIGINT/SIGTERM: a thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::thread stopper([&] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        server.stop();
    });
    stopper.detach();

    std::cout << "langhe-site: serving " << root.string() << " at " << fallbackBase << "/ ("
              << dreams.size() << " dream keywords)" << std::endl;
    server.listen_after_bind();
    return 0;
}
