#include "engine/services/browser_spawn_backend.h"

#include "engine/services/browser_url.h"
#include "platform/log.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// Closes the attributes however the spawn went.
struct SpawnAttributes {
    posix_spawnattr_t value;
    bool ready = false;
    SpawnAttributes() {
        ready = posix_spawnattr_init(&value) == 0;
        if (!ready) return;
        // The frame loop's thread may block signals (SDL does); the browser
        // launcher must not start with them blocked or ignored.
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(&value, &none);
        posix_spawnattr_setsigdefault(&value, &all);
        posix_spawnattr_setflags(&value, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() {
        if (ready) posix_spawnattr_destroy(&value);
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
};

}  // namespace

SpawnBrowserBackend::~SpawnBrowserBackend() { Poll(); }

void SpawnBrowserBackend::Open(const std::string& url) {
    std::vector<std::string> command = BrowserCommand(url);
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (std::string& argument : command) argv.push_back(argument.data());
    argv.push_back(nullptr);

    SpawnAttributes attributes;
    pid_t child = 0;
    const int failed =
        posix_spawnp(&child, argv[0], nullptr, attributes.ready ? &attributes.value : nullptr,
                     argv.data(), environ);
    if (failed != 0) {
        Log::Error("Cannot start ", argv[0], " to open \"", PrintableForLog(url), "\" (",
                   std::strerror(failed), ").");
        return;
    }
    children_.push_back(child);
}

void SpawnBrowserBackend::Poll() {
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        // Gone also when someone else reaped it (ECHILD): nothing left to wait for.
        return done == child || (done < 0 && errno != EINTR);
    });
}
