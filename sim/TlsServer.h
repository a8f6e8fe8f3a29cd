#pragma once

#include <httplib.h>

namespace sim {

// cpp-httplib's HTTPS server, with one addition: every request also carries the header lines
// exactly as the client sent them, in their order. httplib keeps headers in a map sorted by
// name, and tests need to see the order a client used.
//
// The lines are handed over as a pseudo-header, like httplib's own REMOTE_ADDR: its value is the
// lines joined with "\n" (a header value can hold no line break, so the split is exact).
// Connections are served the way SSLServer serves them: TLS handshake, keep-alive up to the
// server's count and time-out, read and write time-outs, a clean TLS close after a good answer.
class TlsServer : public httplib::SSLServer {
public:
    static constexpr const char* kHeaderLinesKey = "SIM_HEADER_LINES";

    using httplib::SSLServer::SSLServer;

private:
    bool process_and_close_socket(socket_t sock) override;
};

} // namespace sim
