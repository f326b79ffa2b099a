// StrikeSound.cpp: the sound thread's life: started by a hold when none runs, it serves games
// through one back end after the other and ends when, after a close, no game holds the sound.
#include "sound/StrikeSound.h"

#include "sound/BeatFile.h"
#include "sound/StrikeMailbox.h"

#include <condition_variable>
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

} // namespace

struct StrikeSound::Shared {
    explicit Shared(StrikeBackEnds ways) : backEnds(std::move(ways)) {}
    const StrikeBackEnds backEnds;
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
            end = StrikeBackEnd::End::NoServer;
            for (const StrikeBackEndMaker& make : shared->backEnds) {
                end = make()->Serve(mailbox, beat);
                if (end != StrikeBackEnd::End::NoServer)
                    break;
            }
            if (end == StrikeBackEnd::End::NoServer)
                end = StrikeBackEnd::End::Failed; // none at all: tried again as a failed open is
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

StrikeSound::StrikeSound(StrikeBackEnds backEnds) : shared_(std::make_shared<Shared>(std::move(backEnds))) {}

StrikeSound::~StrikeSound()
{
    shared_->mailbox.Quit();
    WaitUntilClosed(EndWaitMs); // a thread stuck in a driver's open keeps its share of the state
}

void StrikeSound::OpenForGame()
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

void StrikeSound::CloseAfterGame()
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->held = false;
    }
    shared_->mailbox.Hold(false);
}

void StrikeSound::PlayEffect(SoundEffect effect)
{
    if (effect == SoundEffect::Strike)
        shared_->mailbox.Strike();
}

bool StrikeSound::WaitUntilClosed(int timeoutMs)
{
    std::unique_lock lock(shared_->mutex);
    return shared_->ended.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !shared_->running; });
}

} // namespace zubi
