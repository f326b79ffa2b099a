// MixerDevice.cpp: one helper thread at a time opens, watches for idleness every quarter second,
// and closes; tasks that wait for the device run on it, in the order they were asked for.
#include "sound/never_called/MixerDevice.h"

#include <SDL_mixer.h>

namespace zubi {
namespace {

// The longest the helper sleeps between idle checks; a notify only makes it check sooner.
constexpr std::chrono::milliseconds Watch{250};

} // namespace

MixerDevice::MixerDevice(const AudioFormat& wanted) : wanted_(wanted) {}

// The session is reset only after the join, when no helper can still be using it.
MixerDevice::~MixerDevice()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    if (helper_.joinable())
        helper_.join();
    session_.reset();
}

bool MixerDevice::Run(std::function<void()> task)
{
    switch (state_) {
    case State::Open:
        task();
        return true;
    // With the last open failed at 0 ms, a call at 400 ms is refused and one at 1000 ms tries
    // again.
    case State::Failed:
        if (std::chrono::steady_clock::now() - failedAt_ < RetryAfter)
            return false;
        [[fallthrough]];
    case State::Closed:
        state_ = State::Opening;
        waiting_.push_back(std::move(task));
        StartHelper();
        return true;
    case State::Opening:
    case State::Closing: // opens again once closed
        waiting_.push_back(std::move(task));
        return true;
    }
    return false;
}

// A close under way counts as opening too, as tasks queued meanwhile make it open again. The state
// afterwards may be open, failed or closed, so callers must check IsOpen.
void MixerDevice::WaitWhileOpening(std::unique_lock<std::mutex>& lock)
{
    changed_.wait(lock, [&] { return !Opening() || quit_; });
}

void MixerDevice::WaitForClose()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !helping_; });
    if (helper_.joinable()) {
        lock.unlock();
        helper_.join();
    }
}

void MixerDevice::StartHelper()
{
    if (helping_)
        return;
    // Joining with the lock held cannot deadlock: a helper that has cleared helping_ never takes
    // the mutex again.
    if (helper_.joinable())
        helper_.join(); // it has ended: it clears the flag as its last step
    helping_ = true;
    helper_ = std::thread([this] { Help(); });
}

bool MixerDevice::Idle() const
{
    return users_ == 0 && waiting_.empty() && Mix_Playing(-1) == 0 && Mix_PlayingMusic() == 0;
}

void MixerDevice::Help()
{
    std::unique_lock lock(mutex_);
    auto idleSince = std::chrono::steady_clock::now();
    while (!quit_) {
        if (state_ == State::Opening) {
            lock.unlock();
            auto session = std::make_unique<MixerSession>(wanted_);
            lock.lock();
            if (session->IsOpen()) {
                session_ = std::move(session);
                // State and generation are set before the tasks run, so a task that calls Run
                // again runs its own at once instead of queueing it.
                state_ = State::Open;
                ++generation_;
                auto tasks = std::move(waiting_);
                waiting_.clear();
                for (auto& task : tasks)
                    task();
                idleSince = std::chrono::steady_clock::now();
            } else {
                state_ = State::Failed;
                failedAt_ = std::chrono::steady_clock::now();
                waiting_.clear();
            }
            changed_.notify_all();
            continue;
        }
        // Failed or Closed ends this thread; a later Run starts another.
        if (state_ != State::Open)
            break;
        const auto now = std::chrono::steady_clock::now();
        // idleSince is the last check that found a user or sound. If that was at 0 ms and the
        // sound ended at 100 ms, the check at about 1000 ms closes the device.
        if (!Idle())
            idleSince = now;
        else if (now - idleSince >= Linger) {
            // Closing is set before the lock is released, so Run queues its task rather than using
            // a mixer being torn down.
            state_ = State::Closing;
            lock.unlock();
            session_.reset();
            lock.lock();
            state_ = waiting_.empty() ? State::Closed : State::Opening;
            changed_.notify_all();
            continue;
        }
        changed_.wait_for(lock, Watch);
    }
    helping_ = false;
    changed_.notify_all();
}

} // namespace zubi
