// SdlAudioUse.h: SDL's audio subsystem, started for each device that opens and stopped when the
// last one has closed, so that an idle game runs no audio thread at all.
#pragma once

#include <mutex>

namespace zubi {

// Every start, stop, open and close of an SDL audio device holds this lock: the threads that open
// and close devices may both reach SDL's unguarded device table.
std::mutex& SdlAudioLock();

// With SdlAudioLock held. Starts the audio subsystem for one more user, quietly: neither SDL nor
// ALSA print anything, now or later. False when no driver starts.
bool StartSdlAudio();
// With SdlAudioLock held: one user fewer; the last one stops the subsystem and its threads.
void StopSdlAudio();

} // namespace zubi
