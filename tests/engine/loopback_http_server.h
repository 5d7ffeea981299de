// A tiny HTTP server on 127.0.0.1 for the HTTP client tests, one connection at
// a time on its own thread. It either answers every request with a fixed
// status and body, or reads the request and then never answers (holding the
// connection open until the client goes away or the server stops).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LoopbackHttpServer {
public:
    enum class Mode { Answer, Silent };

    explicit LoopbackHttpServer(Mode mode, int status = 200, std::string body = {})
        : mode_(mode), status_(status), body_(std::move(body)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;  // any free port
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        if (::pipe(stopPipe_) != 0) stopPipe_[0] = stopPipe_[1] = -1;
        thread_ = std::thread([this] { run(); });
    }

    ~LoopbackHttpServer() {
        char byte = 1;
        [[maybe_unused]] ssize_t written = ::write(stopPipe_[1], &byte, 1);
        thread_.join();
        ::close(listener_);
        ::close(stopPipe_[0]);
        ::close(stopPipe_[1]);
    }

    std::string url(const std::string& path = "/collect") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Waits until n requests have been read in full; false when the guard runs
    // out first (a hang guard, not a speed check).
    bool waitForRequests(std::size_t n, std::chrono::seconds guard = std::chrono::seconds(20)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, guard, [&] { return requests_.size() >= n; });
    }
    // Silent mode: waits until the client closed the connection it was kept waiting on.
    bool waitForClientClose(std::chrono::seconds guard = std::chrono::seconds(20)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, guard, [&] { return clientClosed_; });
    }
    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    // Waits for fd to be readable; false when the server is stopping.
    bool waitReadable(int fd) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        while (::poll(fds, 2, -1) < 0 && errno == EINTR) continue;
        return !(fds[1].revents & POLLIN);
    }

    void run() {
        for (;;) {
            if (!waitReadable(listener_)) return;
            int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            bool keepGoing = serve(connection);
            ::close(connection);
            if (!keepGoing) return;
        }
    }

    // Returns false when the server is stopping.
    bool serve(int connection) {
        std::string request;
        std::size_t expected = std::string::npos;
        while (request.size() < expected) {
            if (!waitReadable(connection)) return false;
            char buffer[4096];
            ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) return true;
            request.append(buffer, static_cast<std::size_t>(n));
            std::size_t end = request.find("\r\n\r\n");
            if (end != std::string::npos && expected == std::string::npos) {
                std::size_t length = 0;
                std::size_t at = request.find("Content-Length: ");
                if (at != std::string::npos && at < end) length = std::stoul(request.substr(at + 16));
                expected = end + 4 + length;
            }
        }
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
        }
        changed_.notify_all();

        if (mode_ == Mode::Answer) {
            std::string reply = "HTTP/1.1 " + std::to_string(status_) + (status_ == 200 ? " OK" : " Not Found") +
                                "\r\nContent-Length: " + std::to_string(body_.size()) +
                                "\r\nConnection: close\r\n\r\n" + body_;
            ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
            return true;
        }
        // Silent: hold the connection until the client gives up.
        for (;;) {
            if (!waitReadable(connection)) return false;
            char buffer[256];
            if (::recv(connection, buffer, sizeof buffer, 0) <= 0) break;
        }
        {
            std::lock_guard lock(mutex_);
            clientClosed_ = true;
        }
        changed_.notify_all();
        return true;
    }

    Mode mode_;
    int status_;
    std::string body_;
    int listener_ = -1;
    int port_ = 0;
    int stopPipe_[2] = {-1, -1};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> requests_;
    bool clientClosed_ = false;
};

// A loopback port with nothing listening on it.
inline int closedLoopbackPort() {
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);  // bound but never listened: connecting is refused
    return ntohs(address.sin_port);
}

}  // namespace testing_support
