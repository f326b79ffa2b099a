// StrikeSession.cpp: the one loop of every back end: wait in the library's loop, read the
// letters, tell the rules the time and the server's news, and do what they say.
#include "sound/StrikeStream.h"

namespace zubi {

StrikeBackEnd::End ServeStrikes(StrikeStream& stream, StrikeMailbox& mailbox, BeatFile& beat,
                                SoundClock::time_point (*now)())
{
    using End = StrikeBackEnd::End;
    StrikeRules rules(mailbox.Read().strikes);
    if (mailbox.Read().quit)
        return End::Quit;
    switch (stream.Open(mailbox.Doorbell())) {
    case StrikeStream::Opened::NoServer:
        return End::NoServer;
    case StrikeStream::Opened::Failed:
        return End::Failed;
    case StrikeStream::Opened::Yes:
        break;
    }
    for (StrikeMailbox::Letters letters = mailbox.Read();;) {
        const StrikeStream::News news = stream.Wait(rules.NextWake(letters, now()));
        mailbox.Answer(); // before the read: a letter after it rings again
        letters = mailbox.Read();
        const SoundClock::time_point at = now();
        if (letters.quit)
            return End::Quit;
        if (news.noServer)
            return End::NoServer;
        if (news.failed)
            return End::Failed;
        if (news.ready && !rules.IsReady()) {
            rules.Ready(letters);
            beat.Current(stream.Format()); // read now, not at the first hit
        }
        if (news.answered)
            rules.Answered();
        bool struck = false; // the news was of the strike before this one, if any
        if (rules.OnLetters(letters, at) == StrikeRules::Step::Strike) {
            struck = true;
            // One voice: a new hit cuts the copy still playing; a missing file only stops it.
            const AudioFormat format = stream.Format();
            const VoiceSound sound = beat.Current(format);
            if (sound) {
                const StrikePlan plan =
                    rules.Plan(sound->size() / format.FrameBytes(), stream.LeadFrames(), format.frequency, at);
                if (stream.Play(sound, plan))
                    rules.Asked(at);
            } else {
                stream.Stop();
                rules.Cut(at);
            }
        }
        switch (rules.OnTime(letters, at, news.playedOut && !struck)) {
        case StrikeRules::Step::Quiet:
            stream.Quiet();
            break;
        case StrikeRules::Step::Close:
            return End::Closed;
        case StrikeRules::Step::Quit:
            return End::Quit;
        default:
            break;
        }
    }
}

} // namespace zubi
