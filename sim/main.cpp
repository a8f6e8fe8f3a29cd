// volantix-sim: the project's stand-in for the airline's DCS web API and for the maker's web site
// and aircraft database server, served over HTTPS on the loopback interface for the tests, the
// demo and the benchmarks. See README.md and --help.

#include "DayGenerator.h"
#include "DcsService.h"
#include "Endpoints.h"
#include "Faults.h"
#include "Options.h"
#include "SiteService.h"
#include "StopSignal.h"
#include "Tls.h"
#include "TlsServer.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include <httplib.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace {

void fail(const std::string& message) {
    std::fprintf(stderr, "volantix-sim: %s\n", message.c_str());
}

std::unique_ptr<sim::TlsServer> makeServer(const sim::Options& options,
                                           sim::TlsMaterial* material) {
    return std::make_unique<sim::TlsServer>([&](SSL_CTX& ctx) {
        SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION);
        if (material != nullptr) {
            return SSL_CTX_use_certificate(&ctx, material->serverCert.get()) == 1 &&
                   SSL_CTX_use_PrivateKey(&ctx, material->serverKey.get()) == 1;
        }
        return SSL_CTX_use_certificate_chain_file(&ctx, options.certFile.c_str()) == 1 &&
               SSL_CTX_use_PrivateKey_file(&ctx, options.keyFile.c_str(), SSL_FILETYPE_PEM) == 1 &&
               SSL_CTX_check_private_key(&ctx) == 1;
    });
}

// Turns the closing of standard input into SIGTERM, so a server started by a test goes away
// with the test even when the test dies without stopping it. Returns when wakeFd is readable.
void watchStdin(int wakeFd) {
    char buffer[256];
    for (;;) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            continue; // EINTR
        }
        if (fds[1].revents != 0) {
            return;
        }
        if (fds[0].revents != 0 && ::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            ::kill(::getpid(), SIGTERM);
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    // A client closing mid-answer must cost an error, not the process.
    std::signal(SIGPIPE, SIG_IGN);
    // SIGINT and SIGTERM are taken by one thread with sigwait; block them before any thread
    // starts so that every thread inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    sim::Options options;
    std::string error;
    if (!sim::parseOptions(argc, argv, options, error)) {
        fail(error + " (see --help)");
        return 2;
    }
    if (options.help) {
        std::fputs(sim::usageText(), stdout);
        return 0;
    }

    sim::GeneratorSettings settings;
    settings.network = options.stations;
    settings.flightsPerDay = options.flightsPerDay;
    settings.passengers = options.passengers;
    if (!options.fleetFile.empty()) {
        auto fleet = sim::loadFleetFile(options.fleetFile, error);
        if (!fleet) {
            fail(error);
            return 1;
        }
        if (fleet->empty()) {
            fail("no aircraft in " + options.fleetFile + ", using the built-in fleet");
        }
        settings.fleet = std::move(*fleet);
    }
    const sim::DayGenerator generator(std::move(settings));

    sim::SiteService::Settings site;
    site.versionText = options.versionText;
    site.installer = sim::SiteService::builtInInstaller();
    if (!options.installerFile.empty()) {
        std::ifstream in(options.installerFile, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (!in || in.bad()) {
            fail("cannot read " + options.installerFile);
            return 1;
        }
        site.installer = bytes.str();
    }
    if (!options.databaseRoot.empty() && !std::filesystem::is_directory(options.databaseRoot)) {
        fail("--db-root " + options.databaseRoot + " is not a folder");
        return 1;
    }
    site.databaseRoot = options.databaseRoot;
    site.user = options.databaseUser;
    site.password = options.databasePassword;

    std::optional<sim::TlsMaterial> material;
    if (options.certFile.empty()) {
        material = sim::makeTlsMaterial(options.certMode, error);
        if (!material) {
            fail(error);
            return 1;
        }
    }
    auto server = makeServer(options, material ? &*material : nullptr);
    if (!server->is_valid()) {
        fail("cannot set up TLS with the given certificate and key");
        return 1;
    }
    const int threads = options.threads;
    server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Short idle times keep shutdown prompt: an idle kept-alive connection holds a worker.
    server->set_keep_alive_timeout(1);
    server->set_read_timeout(5, 0);
    server->set_write_timeout(5, 0);
    server->set_payload_max_length(1 << 20);
    // Headers and body go out in separate writes; without this, Nagle's algorithm and delayed
    // acknowledgements add some 40 ms to every answer.
    server->set_tcp_nodelay(true);

    sim::FaultTable faults;
    for (const auto& [path, fault] : options.faults) {
        faults.set(path, fault);
    }
    sim::StopSignal stop;
    sim::Endpoints endpoints(faults, stop, options.verbose);
    const sim::DcsService dcs(options.token, options.fixturesDir, generator);
    dcs.addRoutes(endpoints);
    const sim::SiteService siteService(std::move(site));
    siteService.addRoutes(endpoints);
    endpoints.install(*server);

    int port = options.port;
    if (port == 0) {
        port = server->bind_to_any_port(options.host);
    } else if (!server->bind_to_port(options.host, port)) {
        port = -1;
    }
    if (port <= 0) {
        fail("cannot listen on " + options.host + ":" + std::to_string(options.port));
        return 1;
    }

    if (!options.caOut.empty()) {
        std::ofstream out(options.caOut, std::ios::binary | std::ios::trunc);
        out << material->caPem;
        out.close();
        if (!out) {
            fail("cannot write " + options.caOut);
            return 1;
        }
    }

    const std::string host =
        options.host.find(':') != std::string::npos ? "[" + options.host + "]" : options.host;
    std::printf("volantix-sim listening on https://%s:%d\n", host.c_str(), port);
    std::fflush(stdout);

    sim::StopSignal finished;
    std::thread signalThread([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        stop.raise();
        // stop() only acts once the listen loop runs; a signal may come just before it.
        while (!server->is_running() && !finished.raised()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!finished.raised()) {
            server->stop();
        }
        if (!finished.waitFor(std::chrono::seconds(5))) {
            fail("requests still running 5 s after the stop signal, leaving anyway");
            std::_Exit(0);
        }
    });
    int wakePipe[2] = {-1, -1};
    std::thread stdinThread;
    if (options.exitOnStdinEof && ::pipe(wakePipe) == 0) {
        stdinThread = std::thread(watchStdin, wakePipe[0]);
    }

    const bool listened = server->listen_after_bind();
    finished.raise();
    if (!stop.raised()) {
        // The listen loop ended by itself: wake the signal thread so it can be joined.
        pthread_kill(signalThread.native_handle(), SIGTERM);
    }
    signalThread.join();
    if (stdinThread.joinable()) {
        const char wake = 'x';
        [[maybe_unused]] const auto written = ::write(wakePipe[1], &wake, 1);
        stdinThread.join();
        ::close(wakePipe[0]);
        ::close(wakePipe[1]);
    }
    if (!listened) {
        fail("the server stopped with an error");
        return 1;
    }
    return 0;
}
