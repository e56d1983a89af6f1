// A misbehaving web site on the loopback for tests of the online windows.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace langhe::test {

// A loopback server that answers every request with respond(path) and then
// closes, or holds the connection open when respond gives nullopt.
class LoopbackServer {
  public:
    using Responder = std::function<std::optional<std::string>(const std::string& path)>;

    // dripMs > 0: the answer goes out a few bytes at a time, one piece every
    // dripMs, like a slow but steady site.
    explicit LoopbackServer(Responder respond, int dripMs = 0)
        : respond_(std::move(respond)), dripMs_(dripMs) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 16);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
        for (int c : held_) ::close(c);
    }
    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    void serve() {
        while (!stop_) {
            const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) break;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            const std::size_t sp = request.find(' ');
            const std::string path =
                sp == std::string::npos
                    ? ""
                    : request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
            const std::optional<std::string> answer = respond_(path);
            if (!answer) {
                held_.push_back(c);  // never answered, never closed until the end
                continue;
            }
            const std::size_t piece = dripMs_ > 0 ? 16 : answer->size();
            for (std::size_t done = 0; done < answer->size() && !stop_;) {
                if (dripMs_ > 0 && done > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(dripMs_));
                const ssize_t n = ::send(c, answer->data() + done,
                                         std::min(piece, answer->size() - done), MSG_NOSIGNAL);
                if (n <= 0) break;
                done += static_cast<std::size_t>(n);
            }
            ::close(c);
        }
    }

    Responder respond_;
    int dripMs_ = 0;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<int> held_;
};

}  // namespace langhe::test
