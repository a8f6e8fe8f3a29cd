/*
 * Binds a loopback socket and publishes its port, then serves connections on a thread of its own
 * until the destructor stops it. serve handles one client at a time: it reads the request headers,
 * records the first line under the mutex, writes the fixed answer and closes the connection.
 * m_stop is the only signal between the test thread and the server thread. requestLines hands back
 * a copy, so tests can read it while serving goes on.
 */
#pragma once

// A plain-HTTP server on a loopback port, on a thread of its own (so it answers even while the
// window's busy loop holds back the test thread's sockets). Every request gets 200 and `body`;
// the request lines are kept. Header-only test support.

#include <QByteArray>
#include <QList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace volantix::test {

class PlainHttpServer {
public:
    explicit PlainHttpServer(QByteArray body) : m_body(std::move(body)) {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // sin_port stays zero, so bind takes any free port; getsockname then reads back which one
        // it was.
        socklen_t length = sizeof address;
        // On any failure the constructor returns before starting the thread, and port() stays 0.
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_socket, 8) != 0 ||
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~PlainHttpServer() {
        // serve checks m_stop at least every 50 ms, so join waits about that long, or longer while
        // a client is being read.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_socket >= 0)
            ::close(m_socket);
    }
    PlainHttpServer(const PlainHttpServer&) = delete;
    PlainHttpServer& operator=(const PlainHttpServer&) = delete;

    int port() const { return m_port; } // 0 when it could not listen
    QList<QByteArray> requestLines() {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    void serve() {
        while (!m_stop) {
            pollfd waiting{m_socket, POLLIN, 0};
            // The short timeout is what lets the loop notice m_stop; timeouts and poll errors both
            // just loop again.
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                continue;
            QByteArray request;
            char chunk[4096];
            // Only the headers are awaited; 2 s of silence or a closed connection ends the read,
            // and whatever arrived is still recorded and answered.
            while (!request.contains("\r\n\r\n")) {
                pollfd readable{client, POLLIN, 0};
                if (::poll(&readable, 1, 2000) <= 0)
                    break;
                const ssize_t got = ::read(client, chunk, sizeof chunk);
                if (got <= 0)
                    break;
                request.append(chunk, got);
            }
            {
                std::lock_guard lock(m_mutex);
                // Keeps the request line alone, such as "GET /path HTTP/1.1".
                m_requests.append(request.left(request.indexOf("\r\n")));
            }
            const QByteArray answer =
                "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(m_body.size()) +
                "\r\nConnection: close\r\n\r\n" + m_body;
            // write may take only part of the answer, so the rest is written again; an error ends
            // the write.
            for (qsizetype sent = 0; sent < answer.size();) {
                const ssize_t wrote =
                    ::write(client, answer.constData() + sent, std::size_t(answer.size() - sent));
                if (wrote <= 0)
                    break;
                sent += wrote;
            }
            ::close(client);
        }
    }

    QByteArray m_body;
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    QList<QByteArray> m_requests;
    std::thread m_thread;
};

} // namespace volantix::test
