// StrikeSound.cpp: the sound thread's life: started by a hold when none runs, it serves games
// through one back end after the other and ends when, after a close, no game holds the sound.
#include "sound/StrikeSound.h"

#include "sound/BeatFile.h"
#include "sound/PulseStrike.h"
#include "sound/SdlStrike.h"
#include "sound/StrikeMailbox.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <pthread.h>
#include <system_error>
#include <thread>

namespace zubi {
namespace {

// After a failed open, the next try: a device or a server may come back.
constexpr std::chrono::milliseconds RetryDelay{1000};
// How long the owner waits for the thread at the end before leaving it.
constexpr int EndWaitMs = 1000;

bool DriverChosen()
{
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && *driver;
}

} // namespace

struct StrikeSound::Shared {
    StrikeMailbox mailbox;
    std::mutex mutex; // guards the two fields below, never held across a wait or a call out
    std::condition_variable ended;
    bool running = false;
    bool held = false;

    static void Run(std::shared_ptr<Shared> shared);
};

void StrikeSound::Shared::Run(std::shared_ptr<Shared> shared)
{
    pthread_setname_np(pthread_self(), "zubi-sound");
    StrikeMailbox& mailbox = shared->mailbox;
    BeatFile beat;
    for (;;) {
        StrikeBackEnd::End end = StrikeBackEnd::End::Failed;
        if (mailbox.Read().held) {
            if (!DriverChosen())
                end = PulseStrike().Serve(mailbox, beat);
            if (DriverChosen() || end == StrikeBackEnd::End::NoServer)
                end = SdlStrike().Serve(mailbox, beat);
        } else {
            end = StrikeBackEnd::End::Closed; // released before anything opened
        }
        if (end == StrikeBackEnd::End::Quit)
            break;
        if (end == StrikeBackEnd::End::Failed) {
            // Silent until the next try, or until the game lets go.
            const auto retry = SoundClock::now() + RetryDelay;
            for (auto now = SoundClock::now(); now < retry; now = SoundClock::now()) {
                const StrikeMailbox::Letters letters = mailbox.Read();
                if (letters.quit || !letters.held)
                    break;
                mailbox.WaitForLetter(std::chrono::ceil<std::chrono::milliseconds>(retry - now));
                mailbox.Answer();
            }
            if (mailbox.Read().quit)
                break;
        }
        std::lock_guard lock(shared->mutex);
        if (!shared->held || mailbox.Read().quit) {
            shared->running = false; // in the same hold of the lock: a hold from now on starts a new thread
            shared->ended.notify_all();
            return;
        }
    }
    std::lock_guard lock(shared->mutex);
    shared->running = false;
    shared->ended.notify_all();
}

StrikeSound::StrikeSound() : shared_(std::make_shared<Shared>()) {}

StrikeSound::~StrikeSound()
{
    shared_->mailbox.Quit();
    WaitUntilClosed(EndWaitMs); // a thread stuck in a driver's open keeps its share of the state
}

void StrikeSound::Hold()
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->held = true;
        if (!shared_->running && shared_->mailbox.Doorbell() >= 0) {
            // Detached, so that no call here ever waits for a thread to end.
            try {
                std::thread(Shared::Run, shared_).detach();
                shared_->running = true;
            } catch (const std::system_error&) {
                // No thread to be had: silence.
            }
        }
    }
    shared_->mailbox.Hold(true);
}

void StrikeSound::Release()
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->held = false;
    }
    shared_->mailbox.Hold(false);
}

void StrikeSound::Strike()
{
    shared_->mailbox.Strike();
}

bool StrikeSound::WaitUntilClosed(int timeoutMs)
{
    std::unique_lock lock(shared_->mutex);
    return shared_->ended.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !shared_->running; });
}

} // namespace zubi
