// StrikeMailbox.cpp: atomics for the letters, an eventfd for the doorbell: writing it never
// blocks before 2^64 - 1 rings, and the sound thread empties it at every wake.
#include "sound/StrikeMailbox.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace zubi {

// Carries the window thread's requests to the sound thread without a lock. Each request changes
// its atomic first and rings afterwards, so a thread woken by the doorbell finds the change in
// Read. Rings add up in the eventfd and one Answer clears them together, while strikes_ keeps the
// number of hits.
StrikeMailbox::StrikeMailbox() : doorbell_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

StrikeMailbox::~StrikeMailbox()
{
    if (doorbell_ >= 0)
        ::close(doorbell_);
}

void StrikeMailbox::Hold(bool held)
{
    // Stored before held_, and Read loads them the other way round: whoever sees this release also
    // gets its time, not an older one.
    if (!held)
        released_.store(Ticks(SoundClock::now()));
    held_.store(held);
    Ring();
}

void StrikeMailbox::Strike()
{
    strikes_.fetch_add(1);
    Ring();
}

void StrikeMailbox::Quit()
{
    quit_.store(true);
    Ring();
}

StrikeMailbox::Letters StrikeMailbox::Read() const
{
    Letters letters;
    letters.quit = quit_.load();
    letters.held = held_.load();
    letters.strikes = strikes_.load();
    letters.released = SoundClock::time_point(SoundClock::duration(released_.load()));
    return letters;
}

void StrikeMailbox::Ring()
{
    if (doorbell_ < 0)
        return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(doorbell_, &one, sizeof one);
}

void StrikeMailbox::Answer()
{
    if (doorbell_ < 0)
        return;
    uint64_t rings = 0;
    [[maybe_unused]] const ssize_t got = ::read(doorbell_, &rings, sizeof rings);
}

void StrikeMailbox::WaitForLetter(std::chrono::milliseconds timeout) const
{
    // Without a descriptor the count is 0, and poll just sleeps out the timeout.
    pollfd door{doorbell_, POLLIN, 0};
    ::poll(&door, doorbell_ >= 0 ? 1 : 0, static_cast<int>(timeout.count()));
}

} // namespace zubi
