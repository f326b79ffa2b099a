// MixerDevice.h: SDL_mixer's device shared by the players the game does not call, opened and
// closed on a helper thread, so that no caller waits for a driver.
#pragma once

#include "sound/AudioFormat.h"
#include "sound/never_called/MixerSession.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zubi {

class MixerDevice {
public:
    // After a failed open, a device that was asked for again within this time is not tried.
    static constexpr std::chrono::milliseconds RetryAfter{1000};
    // With nothing open and nothing playing for this long, the device closes.
    static constexpr std::chrono::milliseconds Linger{1000};

    explicit MixerDevice(const AudioFormat& wanted = AudioFormat{});
    ~MixerDevice(); // waits for an open or close under way, then closes
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    // Every SDL_mixer call of the players, and the players' own state, is guarded by this lock;
    // the helper thread holds it while it runs their tasks, never while a driver works.
    std::mutex& Lock() { return mutex_; }

    // With Lock() held. Runs task with the device open: at once when it is; on the helper thread
    // once it has opened when it is opening or closed (and then it opens). False, and the task
    // dropped, when the last open failed less than RetryAfter ago; the tasks waiting for an open
    // that fails are dropped too.
    bool Run(std::function<void()> task);
    // With Lock() held. Open right now; Generation() tells one open from the next, so that what
    // was loaded for an earlier one is not used with this one.
    bool IsOpen() const { return state_ == State::Open; }
    uint64_t Generation() const { return generation_; }
    // With Lock() held: an open under way has not ended yet, well or badly.
    bool Opening() const { return state_ == State::Opening || state_ == State::Closing; }
    // With Lock() held: users that keep the device open while they exist (an open alias).
    void Use(int change) { users_ += change; }
    // With Lock() held, waits (releasing it meanwhile) until an open under way has ended.
    void WaitWhileOpening(std::unique_lock<std::mutex>& lock);

    // Returns when the helper thread has ended: the device closed, or failed.
    void WaitForClose();

private:
    enum class State { Closed, Opening, Open, Closing, Failed };
    void StartHelper();
    void Help();
    bool Idle() const;

    const AudioFormat wanted_;
    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Closed;
    uint64_t generation_ = 0;
    int users_ = 0;
    bool quit_ = false;
    bool helping_ = false;
    std::chrono::steady_clock::time_point failedAt_;
    std::unique_ptr<MixerSession> session_;
    std::vector<std::function<void()>> waiting_;
    std::thread helper_;
};

} // namespace zubi
