// zuvo-backend: the loopback back end for the demo and for manual trials.
#include "FakeBackend.h"
#include "IdentityProvider.h"
#include "TranslationService.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }
} // namespace

int main(int argc, char** argv)
{
    int port = 0;
    std::string host = "127.0.0.1";
    bool autoApprove = false;
    int serviceLatencyMs = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc)
            port = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--host") == 0 && i + 1 < argc)
            host = argv[++i];
        else if (std::strcmp(argv[i], "--service-latency") == 0 && i + 1 < argc)
            serviceLatencyMs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--identity-auto-approve") == 0)
            autoApprove = true;
        else {
            std::fprintf(stderr, "usage: %s [--host 127.0.0.1] [--port N] [--identity-auto-approve] [--service-latency MS]\n", argv[0]);
            return 2;
        }
    }
    zuvo::backend::FakeBackend backend;
    // A scripted run has nobody to press the sign-in page's button.
    if (autoApprove)
        backend.identity().setOutcome(zuvo::backend::IdentityProvider::Outcome::Approve);
    // The translation and generative-text services answer after this.
    backend.translation().setLatency(std::chrono::milliseconds(std::max(0, serviceLatencyMs)));
    if (backend.start(host, port) < 0) {
        std::fprintf(stderr, "zuvo-backend: cannot listen on %s:%d\n", host.c_str(), port);
        return 1;
    }
    std::printf("zuvo-backend listening on %s\n", backend.baseUrl().c_str());
    std::printf("zuvo-backend search server on %s\n", backend.searchServerUrl().c_str());
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!stopRequested)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    backend.stop();
    return 0;
}
