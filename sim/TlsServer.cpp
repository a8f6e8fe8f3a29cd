/*
 * Serves each accepted socket over TLS through RecordingStream, which passes reads and writes
 * through SSL and copies the bytes of each request's head as they arrive. process_and_close_socket
 * sets socket time-outs, runs the handshake, then loops over keep-alive requests, clearing the
 * record before each one and attaching the recorded header lines to the request as a
 * pseudo-header. The socket is shut down and closed on every return.
 */
#include "TlsServer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <string_view>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sim {

namespace {

// Once head_ reaches this size, recording stops and the head counts as complete.
constexpr std::size_t kMaxRecordedHead = 64 * 1024; // httplib refuses longer heads anyway

// E.g. 5 s and 0 µs give 5000; a negative sum gives 0, which makes poll return at once, and
// overlarge sums are held at INT_MAX.
int toMilliseconds(time_t sec, time_t usec) {
    const long long ms = static_cast<long long>(sec) * 1000 + usec / 1000;
    return static_cast<int>(std::clamp<long long>(ms, 0, INT_MAX));
}

// An interrupted poll is retried with the full time-out again. Any ready state counts, error and
// hang-up included, leaving the following SSL call to report them; time-out and poll failure give
// false.
bool waitFor(int sock, short events, int timeoutMs) {
    pollfd fd{sock, events, 0};
    int ready = 0;
    do {
        ready = ::poll(&fd, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// A setsockopt failure is ignored, leaving the socket without that time-out.
void setSocketTimeout(int sock, int option, time_t sec, time_t usec) {
    timeval tv{};
    tv.tv_sec = sec;
    tv.tv_usec = static_cast<suseconds_t>(usec);
    ::setsockopt(sock, SOL_SOCKET, option, &tv, sizeof tv);
}

// For any other family, ip becomes empty and port is left untouched.
void addressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        port = ntohs(in.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        port = ntohs(in6.sin6_port);
    }
    ip = text;
}

// The connection's TLS stream; it also keeps the bytes of the current request's head (request
// line and header lines) as they arrive.
class RecordingStream final : public httplib::Stream {
public:
    RecordingStream(int sock, SSL* ssl, int readTimeoutMs, int writeTimeoutMs)
        : sock_(sock), ssl_(ssl), readTimeoutMs_(readTimeoutMs), writeTimeoutMs_(writeTimeoutMs) {}

    using httplib::Stream::write;

    // Must run before each request; otherwise head_ would still hold the previous head and
    // headComplete_ would stop it from growing.
    void startRequest() {
        head_.clear();
        headComplete_ = false;
    }

    // The header lines of the current request, joined with "\n", without the request line.
    std::string headerLines() const {
        // E.g. "GET / HTTP/1.1\r\nHost: a\r\nX: b\r\n\r\n" gives "Host: a\nX: b"; a head without
        // any line break gives an empty string.
        std::string lines;
        std::size_t start = head_.find('\n'); // after the request line
        while (start != std::string::npos) {
            ++start;
            const std::size_t end = head_.find('\n', start);
            if (end == std::string::npos) {
                break; // an unfinished line
            }
            std::string_view line(head_.data() + start, end - start);
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            if (line.empty()) {
                break; // the end of the head
            }
            if (!lines.empty()) {
                lines += '\n';
            }
            lines += line;
            // start sits on the '\n' just found, and the ++start at the loop's top steps past it.
            start = end;
        }
        return lines;
    }

    bool waitForRequest(int timeoutMs) const {
        // SSL_pending counts bytes already decrypted inside OpenSSL, which poll on the socket
        // cannot see; checking it first keeps a request that arrived together with the previous
        // one from waiting out the time-out.
        return SSL_pending(ssl_) > 0 || waitFor(sock_, POLLIN, timeoutMs);
    }

    bool is_readable() const override { return waitForRequest(readTimeoutMs_); }
    bool is_writable() const override { return waitFor(sock_, POLLOUT, writeTimeoutMs_); }

    ssize_t read(char* ptr, size_t size) override {
        if (!is_readable()) {
            return -1;
        }
        // The size is clamped because SSL_read takes an int.
        const int n = SSL_read(ssl_, ptr, static_cast<int>(std::min<size_t>(size, INT_MAX)));
        if (n <= 0) {
            // A clean TLS close reads as end of stream (0); any other failure is -1.
            return SSL_get_error(ssl_, n) == SSL_ERROR_ZERO_RETURN ? 0 : -1;
        }
        record(ptr, static_cast<std::size_t>(n));
        return n;
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) {
            return -1;
        }
        const int n = SSL_write(ssl_, ptr, static_cast<int>(std::min<size_t>(size, INT_MAX)));
        // Zero or negative results both become -1.
        return n > 0 ? n : -1;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            addressOf(address, ip, port);
        }
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            addressOf(address, ip, port);
        }
    }

    socket_t socket() const override { return sock_; }

private:
    void record(const char* data, std::size_t size) {
        if (headComplete_) {
            return; // the body is none of our business
        }
        // Appending is cut at the remaining room, so head_ never exceeds kMaxRecordedHead. A chunk
        // may carry body bytes past the blank line, which headerLines ignores; "\n\n" also ends
        // heads that use bare line feeds.
        head_.append(data, std::min(size, kMaxRecordedHead - head_.size()));
        headComplete_ = head_.size() >= kMaxRecordedHead ||
                        head_.find("\r\n\r\n") != std::string::npos ||
                        head_.find("\n\n") != std::string::npos;
    }

    int sock_;
    SSL* ssl_;
    int readTimeoutMs_;
    int writeTimeoutMs_;
    std::string head_;
    bool headComplete_ = false;
};

} // namespace

bool TlsServer::process_and_close_socket(socket_t sock) {
    // Blocking socket with time-outs: a silent client cannot hold the handshake or a read for
    // longer than the server's read time-out.
    setSocketTimeout(sock, SO_RCVTIMEO, read_timeout_sec_, read_timeout_usec_);
    setSocketTimeout(sock, SO_SNDTIMEO, write_timeout_sec_, write_timeout_usec_);

    bool ok = false;
    // The SSL object takes its certificate and key from the server's context; if any of the three
    // steps fails, no request is served and ok stays false.
    SSL* ssl = SSL_new(ssl_context());
    if (ssl != nullptr && SSL_set_fd(ssl, sock) == 1 && SSL_accept(ssl) == 1) {
        RecordingStream stream(sock, ssl, toMilliseconds(read_timeout_sec_, read_timeout_usec_),
                               toMilliseconds(write_timeout_sec_, write_timeout_usec_));
        const int keepAliveMs = toMilliseconds(keep_alive_timeout_sec_, 0);
        // Each pass waits up to the keep-alive time-out for the next request; the loop ends after
        // keep_alive_max_count_ requests, once the listening socket is INVALID_SOCKET, or when no
        // request arrives in time.
        for (std::size_t left = keep_alive_max_count_;
             left > 0 && svr_sock_ != INVALID_SOCKET && stream.waitForRequest(keepAliveMs);
             --left) {
            stream.startRequest();
            bool closed = false;
            // left == 1 tells process_request that this request is the last one, so its answer
            // closes the connection.
            ok = process_request(stream, left == 1, closed, [&](httplib::Request& req) {
                req.ssl = ssl;
                req.headers.erase(kHeaderLinesKey); // never one a client sent
                // emplace adds beside any entry of the same name, so the erase above is what
                // leaves the recorded lines as the only value; the head has been read by now, so
                // the lines are complete.
                req.headers.emplace(kHeaderLinesKey, stream.headerLines());
            });
            // Stops after a failed request or once httplib reports the connection closed.
            if (!ok || closed) {
                break;
            }
        }
        // The TLS close is sent only when the last request succeeded; otherwise the socket is
        // simply closed.
        if (ok) {
            SSL_shutdown(ssl);
        }
    }
    // SSL_free accepts null, so a failed SSL_new needs no extra branch.
    SSL_free(ssl);
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    // True only when the handshake succeeded and the last request handled was processed without
    // error.
    return ok;
}

} // namespace sim
