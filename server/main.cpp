// SPDX-License-Identifier: GPL-3.0-or-later
// numora-server: the leaderboards a class, a school or everyone shares.
#include "server/LeaderboardServer.h"
#include "server/ServerOptions.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>
#include <pthread.h>

int main(int argc, char** argv)
{
    using namespace Numora::Server;

    ServerOptions options;
    std::string listen = options.host + ":" + std::to_string(options.port);
    CLI::App cli{"numora-server: shared leaderboards for Numora", "numora-server"};
    cli.set_version_flag("--version", std::string("numora-server ") + NUMORA_VERSION);
    cli.add_option("--listen", listen, "address and port to serve on; port 0 picks a free one")->capture_default_str();
    cli.add_option("--db", options.db, "an SQLite file, or a postgresql:// address")->capture_default_str();
    cli.add_option("--threads", options.threads, "request threads (default: one per core, at least 8)")
        ->check(CLI::Range(1, 1024));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return cli.exit(error);
    }
    const auto address = ParseListenAddress(listen);
    if (!address) {
        std::cerr << "numora-server: --listen takes HOST:PORT, not \"" << listen << "\"\n";
        return 2;
    }

    // SIGINT and SIGTERM are taken by one thread of ours, so a stop is never handled
    // inside a request thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        LeaderboardServer server(options.db, {}, options.threads);
        const int port = server.Bind(address->host, address->port);
        std::cout << "numora-server: listening on " << address->host << ":" << port << " (" << server.BackEnd() << ")"
                  << std::endl;
        std::thread stopper([&server, stopSignals] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.Stop();
        });
        server.Run();
        // Run also ends when the socket fails; wake the stopper then.
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
    } catch (const std::exception& error) {
        std::cerr << "numora-server: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
