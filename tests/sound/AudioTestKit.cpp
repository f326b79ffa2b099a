// AudioTestKit.cpp: test files, the disk-driver fixture and the reading of its output.
#include "tests/sound/AudioTestKit.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <thread>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zubi::test {
namespace {

// Appends the low `bytes` bytes of value, lowest first, as RIFF wants them: 44100 (0xAC44) in 4
// bytes becomes 44 AC 00 00. Higher bytes are dropped without a word.
void PutLittle(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The mirror of PutLittle for MIDI, whose numbers run highest byte first: 96 in 2 bytes becomes 00
// 60.
void PutBig(std::string& out, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Shared by the polling waits below. They return as soon as their condition holds, so the length
// costs time only in a test that fails.
constexpr auto WaitLimit = std::chrono::seconds(30);

} // namespace

// The same seed gives the same wave, so a test can compare output with it sample by sample. The
// marker must be non-zero and lie outside -30000..30000, the range of the other samples. It goes
// in before the loop, so even length 0 yields one sample.
Samples MakeWave(size_t length, uint32_t seed, int16_t marker)
{
    Samples wave;
    wave.reserve(length);
    wave.push_back(marker);
    uint32_t state = seed;
    while (wave.size() < length) {
        state = state * 1664525u + 1013904223u;
        const int magnitude = 1 + static_cast<int>((state >> 8) % 30000); // never 0, never the marker
        wave.push_back(static_cast<int16_t>((state >> 31) ? -magnitude : magnitude));
    }
    return wave;
}

// Truncates and rewrites in place, so an existing file keeps its inode. The string's own length
// counts, so zero bytes inside it are written too.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out)
        ADD_FAILURE() << "cannot write " << path;
}

std::ostream& operator<<(std::ostream& out, const UnplayableCase& c)
{
    return out << c.what;
}

// Each maker expects nothing at the path yet. The FIFO has no writer, so a plain blocking open for
// reading would hang on it.
std::vector<UnplayableCase> UnplayableFiles()
{
    return {
        {"missing", [](const std::string&) {}},
        {"empty", [](const std::string& path) { WriteBytes(path, ""); }},
        {"text", [](const std::string& path) { WriteBytes(path, "not a wave at all\n"); }},
        {"a directory", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    };
}

// Writes a 44-byte header, then 16-bit samples. The RIFF size leaves out its own first 8 bytes,
// hence 36 + dataBytes: 4410 samples are 8820 data bytes, a RIFF size of 8856 and a file of 8864
// bytes.
void WriteWave(const std::string& path, const Samples& mono, int frequency)
{
    const uint32_t dataBytes = static_cast<uint32_t>(mono.size() * 2);
    std::string wav = "RIFF";
    PutLittle(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    PutLittle(wav, 16, 4);
    PutLittle(wav, 1, 2); // PCM
    PutLittle(wav, 1, 2); // mono
    PutLittle(wav, static_cast<uint32_t>(frequency), 4);
    PutLittle(wav, static_cast<uint32_t>(frequency * 2), 4);
    PutLittle(wav, 2, 2);
    PutLittle(wav, 16, 2);
    wav += "data";
    PutLittle(wav, dataBytes, 4);
    for (int16_t sample : mono)
        PutLittle(wav, static_cast<uint16_t>(sample), 2);
    WriteBytes(path, wav);
}

// The track holds zero bytes, so its length of 31 is given explicitly and must change with the
// notes; otherwise the string would end at the first byte. Delta 0x30 is 48 of the 96 ticks, a
// quarter of a second at 120 beats a minute.
void WriteMidi(const std::string& path)
{
    // Format 0, one track, 96 ticks a quarter note at the default 120 beats a minute.
    const std::string track{
        "\x00\xC0\x00"                                   // program 0, a piano
        "\x00\x90\x3C\x64" "\x30\x80\x3C\x00"            // C, an eighth
        "\x00\x90\x40\x64" "\x30\x80\x40\x00"            // E
        "\x00\x90\x43\x64" "\x60\x80\x43\x00"            // G, a quarter
        "\x00\xFF\x2F\x00",                              // end of track
        31};
    std::string midi = "MThd";
    PutBig(midi, 6, 4);
    PutBig(midi, 0, 2);
    PutBig(midi, 1, 2);
    PutBig(midi, 96, 2);
    midi += "MTrk";
    PutBig(midi, static_cast<uint32_t>(track.size()), 4);
    midi += track;
    WriteBytes(path, midi);
}

// At each non-zero sample, takes the wave whose beginning matches longest, the earlier one on a
// tie, and goes on behind the match. With a wave {M, 3, 4}, the output 0 M 3 M 3 4 0 9 9 gives
// wave 0 at 1 for 2 samples, wave 0 at 3 for 3, and wave -1 at 7 for 2. Waves must hold no zero
// sample, since zeros in the output are skipped as silence.
std::vector<Copy> FindCopies(const Samples& output, const std::vector<const Samples*>& waves)
{
    std::vector<Copy> copies;
    size_t i = 0;
    while (i < output.size()) {
        if (output[i] == 0) {
            ++i;
            continue;
        }
        Copy best{-1, i, 1};
        for (size_t w = 0; w < waves.size(); ++w) {
            const Samples& wave = *waves[w];
            size_t n = 0;
            while (n < wave.size() && i + n < output.size() && output[i + n] == wave[n])
                ++n;
            if (n > 0 && (best.wave < 0 || n > best.length))
                best = Copy{static_cast<int>(w), i, n};
        }
        // Only foreign samples that touch are joined; a zero or a copy between them starts a new
        // stretch.
        if (best.wave < 0 && !copies.empty() && copies.back().wave < 0 &&
            copies.back().start + copies.back().length == i)
            ++copies.back().length; // one stretch of foreign samples
        else
            copies.push_back(best);
        // The length is at least 1, also for a foreign sample, so the scan always moves on.
        i += best.length;
    }
    return copies;
}

std::string Describe(const std::vector<Copy>& copies)
{
    std::ostringstream out;
    out << copies.size() << " stretch(es):";
    for (const Copy& copy : copies)
        out << " [wave " << copy.wave << " at " << copy.start << ", " << copy.length << " samples]";
    return out.str();
}

size_t NonSilentSamples(const Samples& output)
{
    return static_cast<size_t>(std::count_if(output.begin(), output.end(), [](int16_t s) { return s != 0; }));
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name)
{
    // Copied before the change, because setenv may invalidate the pointer getenv returned. An
    // empty optional means the variable was unset, which differs from set to an empty string.
    if (const char* old = std::getenv(name))
        old_ = old;
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (old_)
        ::setenv(name_.c_str(), old_->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

CapturedOutput::CapturedOutput()
{
    // Text buffered before the capture must go to the real descriptors first, or it would turn up
    // in the captured text.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    file_ = std::tmpfile();
    savedOut_ = ::dup(1);
    savedErr_ = ::dup(2);
    ::dup2(::fileno(file_), 1);
    ::dup2(::fileno(file_), 2);
}

CapturedOutput::~CapturedOutput()
{
    Finish();
}

std::string CapturedOutput::Finish()
{
    // A second call, such as the destructor's after an explicit Finish, returns an empty string
    // and leaves the descriptors alone.
    if (!file_)
        return {};
    // Flushed while 1 and 2 still lead to the file; after the dup2 calls the buffered rest would
    // go to the real output.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::dup2(savedOut_, 1);
    ::dup2(savedErr_, 2);
    ::close(savedOut_);
    ::close(savedErr_);
    std::string text;
    std::rewind(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;)
        text.push_back(static_cast<char>(c));
    std::fclose(file_);
    file_ = nullptr;
    return text;
}

TempDirectory::TempDirectory()
{
    previous_ = std::filesystem::current_path().string();
    // mkdtemp replaces the X's in this buffer with the name it made, so the string must be
    // writable and is the path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "zubi-sound-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    std::filesystem::current_path(path_);
}

TempDirectory::~TempDirectory()
{
    // Goes back first, so the process is not left in a deleted directory. The error code keeps
    // both calls from throwing filesystem errors out of a destructor.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

DiskOutput::DiskOutput(const std::string& folder, int channels, int bufferFrames)
    : path_(folder + "/mixed.raw"), channels_(channels), bufferFrames_(bufferFrames)
{
    // Joins the two variables set by the member initialisers. SDL reads them from the environment,
    // so this object must exist before the device opens.
    file_.emplace("SDL_DISKAUDIOFILE", path_.c_str());
}

bool DiskOutput::Exists() const
{
    struct stat st {};
    return ::stat(path_.c_str(), &st) == 0;
}

// A file not yet created counts as 0 bytes, so WaitForBytes may start before the driver has opened
// it.
size_t DiskOutput::Bytes() const
{
    struct stat st {};
    return ::stat(path_.c_str(), &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
}

bool DiskOutput::WaitForBytes(size_t bytes) const
{
    const auto deadline = std::chrono::steady_clock::now() + WaitLimit;
    while (Bytes() < bytes) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the output stopped at " << Bytes() << " of " << bytes << " bytes";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// With a block of 4096, a BUFSIZ of 8192 and passes of 512 stereo frames (2048 bytes), this is
// 8192 + 4096 = 12288 bytes.
size_t DiskOutput::Lag() const
{
    struct stat st {};
    const size_t block = ::stat(path_.c_str(), &st) == 0 ? static_cast<size_t>(st.st_blksize) : 0;
    const size_t passBytes = static_cast<size_t>(bufferFrames_ * channels_ * 2);
    return std::max<size_t>(block, BUFSIZ) + 2 * passBytes;
}

Samples DiskOutput::SoFar() const
{
    std::ifstream in(path_, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Samples samples;
    const size_t frameBytes = static_cast<size_t>(channels_) * 2;
    // A frame only partly written at the end is left out. The casts to uint8_t stop sign
    // extension: FE FF reads as -2.
    for (size_t i = 0; i + frameBytes <= bytes.size(); i += frameBytes)
        samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                               (static_cast<uint8_t>(bytes[i + 1]) << 8)));
    return samples;
}

// Counts from here on, so it must be made before the open it is to see. IN_CLOSE_NOWRITE reports
// the close of a descriptor not opened for writing.
OpenCounter::OpenCounter(const char* path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (fd_ < 0 || ::inotify_add_watch(fd_, path, IN_OPEN | IN_CLOSE_NOWRITE) < 0)
        ADD_FAILURE() << "cannot watch " << path;
}

OpenCounter::~OpenCounter()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// Drains what is pending; the descriptor does not block, so read fails once nothing is left and
// the loop ends. Events vary in size, hence the step of header plus len.
void OpenCounter::Take()
{
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
        for (char* p = buffer; p < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            opens_ += (event->mask & IN_OPEN) != 0;
            closes_ += (event->mask & IN_CLOSE_NOWRITE) != 0;
            p += sizeof(inotify_event) + event->len;
        }
    }
}

int OpenCounter::Opens()
{
    Take();
    return opens_;
}

int OpenCounter::ReadsDone()
{
    Take();
    return closes_;
}

// Unlike WaitForBytes, a timeout records no failure here; the caller must check the result.
bool OpenCounter::WaitForReads(int count)
{
    const auto deadline = std::chrono::steady_clock::now() + WaitLimit;
    while (ReadsDone() < count) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The members' order matters: dir_ makes the folder, output_ sets the environment, and only then
// is the strike made.
StrikeDiskTest::StrikeDiskTest() : output_(dir_.Path(), 2, static_cast<int>(Pass))
{
    strike_.emplace(ChooseStrikeBackEnds());
}

StrikeDiskTest::~StrikeDiskTest()
{
    // The sound must be gone before output_ restores the environment and dir_ deletes the folder.
    strike_.reset();
}

void StrikeDiskTest::Open()
{
    struct stat st {};
    const bool readable = ::stat("beat.wav", &st) == 0 && S_ISREG(st.st_mode);
    std::optional<OpenCounter> reads;
    // Watching starts before OpenForGame, or a quick read of the file could be missed. Anything
    // but a regular file is waited for by thread name instead.
    if (readable)
        reads.emplace("beat.wav");
    strike_->OpenForGame();
    // Set before the assertions, which leave this method on failure, so that Finish still lets the
    // game go.
    held_ = true;
    if (reads) {
        ASSERT_TRUE(reads->WaitForReads(1)) << "the device did not open: beat.wav was never read";
    } else {
        const auto deadline = std::chrono::steady_clock::now() + WaitLimit;
        const auto sdlDevice = [] {
            const auto names = ThreadNames();
            return std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.rfind("SDLAudioP", 0) == 0; });
        };
        while (!sdlDevice() || !output_.Exists()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the device did not open";
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // The first pass, silent, is mixed at once, and the voice then sleeps; a hit from now on
    // starts the next pass.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void StrikeDiskTest::WaitForTheStrike(size_t from, size_t samples)
{
    // The subtraction is guarded because size_t would wrap. From byte 0, 4410 stereo samples end
    // at 17640; with a lag of 12288 the wait is for 5352 bytes. A strike shorter than the lag
    // relies on the sleep alone.
    const size_t end = from + output_.ByteOf(samples);
    ASSERT_TRUE(output_.WaitForBytes(end > output_.Lag() ? end - output_.Lag() : 0));
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the last of it: a few passes
}

Samples StrikeDiskTest::Finish()
{
    // held_ keeps a second call from closing twice. The output is read only after the wait, since
    // the driver's last buffered bytes reach the file when it closes.
    if (held_)
        strike_->CloseAfterGame();
    held_ = false;
    EXPECT_TRUE(strike_->WaitUntilClosed(30'000)) << "the device did not close";
    return output_.SoFar();
}

// Linux keeps at most 15 characters of a thread's name, so ThreadRuns, which compares whole names,
// cannot match a longer one.
std::vector<std::string> ThreadNames()
{
    std::vector<std::string> names;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        names.push_back(name);
    }
    return names;
}

bool ThreadRuns(const std::string& name)
{
    const auto names = ThreadNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

double ThreadsCpuMs(const std::string& name)
{
    // The kernel counts in clock ticks; at 100 a second, one tick is 10 ms, and less than that may
    // not show.
    const double tick = 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
    double ms = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string threadName;
        std::getline(comm, threadName);
        if (threadName != name)
            continue;
        std::ifstream statFile(task.path() / "stat");
        std::string stat;
        std::getline(statFile, stat);
        // Fields after the name in parentheses: utime and stime are the 12th and 13th.
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        // The name may itself hold spaces or parentheses, so counting starts after the last ')'.
        // Eleven fields are skipped to reach utime.
        for (int i = 0; i < 11 && fields >> field; ++i) {
        }
        double user = 0, system = 0;
        fields >> user >> system;
        ms += (user + system) * tick;
    }
    return ms;
}

} // namespace zubi::test
