#pragma once

// A tiny HTTP server on 127.0.0.1 for tests of the game's requests: one
// thread, one connection at a time, each answered the way the test asks. It
// records every request line it sees. No outside network is involved.

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

class LoopbackHttpServer {
public:
    enum class Reply {
        Ok,              // 200 with `body`
        NotFound,        // 404 with a short body
        ServerError,     // 500 with a short body
        Silent,          // reads the request and never answers
        EndlessBody,     // 200, then body bytes until the client hangs up
        RedirectToSelf,  // 302 back to the same address, for ever
    };

    explicit LoopbackHttpServer(Reply reply, std::string body = "the-key")
        : reply_(reply), body_(std::move(body)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~LoopbackHttpServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // 0 when the server could not start.
    int port() const { return port_; }
    // "http://127.0.0.1:PORT", no slash after it.
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> requestLines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

    // A loopback port that nothing listens on: a request there is refused at
    // once, as on a device without a network.
    static int ClosedPort() {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // Port 0: the system picks a free one, which is closed again at once.
        (void)::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(probe);
        return ntohs(address.sin_port);
    }

private:
    static constexpr int kPollMs = 20;

    // Waits for `fd` to be readable; false when the server is stopping.
    bool WaitReadable(int fd) const {
        while (!stop_) {
            pollfd entry{fd, POLLIN, 0};
            if (::poll(&entry, 1, kPollMs) > 0) return true;
        }
        return false;
    }

    void Run() {
        while (WaitReadable(listener_)) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            Serve(client);
            ::close(client);
        }
    }

    void Serve(int client) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            if (!WaitReadable(client)) return;
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(request.substr(0, request.find("\r\n")));
        }
        switch (reply_) {
            case Reply::Ok:
                Send(client, Response("200 OK", body_));
                break;
            case Reply::NotFound:
                Send(client, Response("404 Not Found", "no such page"));
                break;
            case Reply::ServerError:
                Send(client, Response("500 Internal Server Error", "broken"));
                break;
            case Reply::Silent:
                // Until the client gives up and hangs up (readable, then 0 bytes).
                while (WaitReadable(client) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
                }
                break;
            case Reply::EndlessBody: {
                if (!Send(client, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) return;
                const std::string chunk(4096, 'k');
                while (!stop_ && Send(client, chunk)) {
                }
                break;
            }
            case Reply::RedirectToSelf:
                Send(client, "HTTP/1.1 302 Found\r\nLocation: " + origin() +
                                 "/loop\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                break;
        }
    }

    static std::string Response(const std::string& status, const std::string& body) {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

    static bool Send(int client, const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t put =
                ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (put <= 0) return false;
            sent += static_cast<std::size_t>(put);
        }
        return true;
    }

    Reply reply_;
    std::string body_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};
