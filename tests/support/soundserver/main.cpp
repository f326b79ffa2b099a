// main.cpp: zubi_sound_server, a private sound server for scripts: started in a folder, it says
// how a client reaches it and runs until it is sent SIGTERM or SIGINT, then stops all it started.
//
//   zubi_sound_server pulseaudio|pipewire FOLDER SINK
//
// Once the sink answers it writes PULSE_SERVER=…, PIPEWIRE_RUNTIME_DIR=… and the pids of the
// processes that serve sound (SERVER_PIDS=…, for SIGSTOP and SIGCONT) on standard output, then
// "ready". A server that cannot start is named on standard error, with exit status 1.
#include "tests/support/soundserver/PrivateSoundServer.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <string>

namespace {

volatile sig_atomic_t ended = 0;
void OnEnd(int)
{
    ended = 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 || (std::strcmp(argv[1], "pulseaudio") != 0 && std::strcmp(argv[1], "pipewire") != 0)) {
        std::fprintf(stderr, "usage: zubi_sound_server pulseaudio|pipewire FOLDER SINK\n");
        return 2;
    }
    // Caught, not blocked, while the children start: they inherit a blocked mask, not a handler.
    struct sigaction caught {};
    caught.sa_handler = OnEnd;
    sigemptyset(&caught.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &caught, nullptr);
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGHUP);
    const auto kind = std::strcmp(argv[1], "pipewire") == 0 ? zubi::ServerKind::PipeWire : zubi::ServerKind::PulseAudio;
    zubi::PrivateSoundServer server(kind, argv[3]);
    if (!server.Start(argv[2])) {
        std::fprintf(stderr, "zubi_sound_server: %s\n", server.Why().c_str());
        return 1;
    }
    std::string pids;
    for (const pid_t pid : server.Processes())
        pids += (pids.empty() ? "" : " ") + std::to_string(pid);
    std::printf("PULSE_SERVER=%s\nPIPEWIRE_RUNTIME_DIR=%s\nSERVER_PIDS='%s'\nready\n", server.Address().c_str(),
                server.Folder().c_str(), pids.c_str());
    std::fflush(stdout);
    sigset_t waiting;
    pthread_sigmask(SIG_BLOCK, &ending, &waiting);
    while (!ended)
        sigsuspend(&waiting);
    return 0; // the server's destructor stops what it started
}
