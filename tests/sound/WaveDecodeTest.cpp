// WaveDecodeTest.cpp: beat.wav's bytes to samples: exact where the device's format allows, and
// every wave a player's disk may hold, hostile headers among them, decoded in a child whose
// address space is capped, so that a decoder trusting a declared size fails there instead of
// reserving gigabytes unseen.
#include "sound/WaveDecode.h"
#include "tests/CaseName.h"
#include "tests/sound/WaveBytes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zubi::test {
namespace {

const AudioFormat Mono{44100, SampleFormat::S16, 1, 512};
const AudioFormat Stereo{44100, SampleFormat::S16, 2, 512};

std::vector<int16_t> Ramp(size_t n)
{
    std::vector<int16_t> samples(n);
    for (size_t i = 0; i < n; ++i)
        samples[i] = static_cast<int16_t>(i * 7 + 1);
    return samples;
}

std::vector<uint8_t> Bytes(const std::string& s)
{
    return std::vector<uint8_t>(s.begin(), s.end());
}

// The address space the process has now, in bytes.
size_t VirtualSize()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoul(line.substr(7)) * 1024;
    return 0;
}

struct ChildResult {
    bool exited = false; // and did not crash
    long frames = -1;    // of the decoded sound; 0 when refused
};

// Decodes file in a child allowed 64 MiB more address space than it starts with: more than
// the decoder ever needs for a file within the cap, far less than a size a header may claim.
ChildResult DecodeInCappedChild(const std::string& file, const AudioFormat& format)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const rlim_t cap = VirtualSize() + (64u << 20);
        const rlimit limit{cap, cap};
        ::setrlimit(RLIMIT_AS, &limit);
        std::vector<uint8_t> bytes = Bytes(file);
        const VoiceSound sound = DecodeWave(bytes, format);
        const long frames = sound ? static_cast<long>(sound->size() / (2 * static_cast<size_t>(format.channels))) : 0;
        [[maybe_unused]] const ssize_t written = ::write(fds[1], &frames, sizeof frames);
        ::_exit(0);
    }
    ::close(fds[1]);
    ChildResult result;
    long frames = -1;
    if (::read(fds[0], &frames, sizeof frames) == sizeof frames)
        result.frames = frames;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    result.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

constexpr uint32_t Huge = 0xFFFFFFF0u;

struct WaveCase {
    const char* what;
    std::string file;
    long frames; // what plays; 0: refused
    AudioFormat device = Mono;
};
std::ostream& operator<<(std::ostream& out, const WaveCase& c)
{
    return out << c.what;
}
class WaveFiles : public ::testing::TestWithParam<WaveCase> {};

TEST_P(WaveFiles, AreDecodedWithinTheCapOrRefused)
{
    const ChildResult result = DecodeInCappedChild(GetParam().file, GetParam().device);
    ASSERT_TRUE(result.exited) << "the decoder crashed";
    EXPECT_EQ(result.frames, GetParam().frames);
}

const std::string Format = Chunk("fmt ", PcmFormat(1, 44100));
const std::string Samples4410 = SampleBytes(Ramp(4410));
// A wave whose file is exactly `bytes` long: the header's 44 bytes and mono samples.
std::string WaveOfSize(size_t bytes)
{
    return PcmWave(Ramp((bytes - 44) / 2));
}

// The RIFF size is not trusted either way: chunks are walked within the file itself. A size
// smaller than the file is valid where every chunk lies inside it (a tag appended after the
// wave), and a wave written as a stream carries 0 there; both play. A size larger than the file
// is a cut-off copy, which plays what it holds.
INSTANTIATE_TEST_SUITE_P(
    Files, WaveFiles,
    ::testing::Values(
        WaveCase{"a whole wave", Riff(Format + Chunk("data", Samples4410)), 4410},
        WaveCase{"a stereo wave at the format and rate of the device",
                 Riff(Chunk("fmt ", PcmFormat(2, 44100)) + Chunk("data", Samples4410)), 2205, Stereo},
        WaveCase{"a RIFF size smaller than the file, with bytes after the wave",
                 Riff(Format + Chunk("data", Samples4410), 4 + 24 + 8 + 8820) + Chunk("id3 ", std::string(100, '\3')),
                 4410},
        WaveCase{"a RIFF size of 0, as a streamed wave has", Riff(Format + Chunk("data", Samples4410), 0), 4410},
        WaveCase{"a RIFF size of 28, ending before the data chunk's header",
                 Riff(Format + Chunk("data", Samples4410), 4 + 24), 4410},
        WaveCase{"a file of exactly the size cap", WaveOfSize(MaxWaveFileBytes), (MaxWaveFileBytes - 44) / 2},
        WaveCase{"a file a byte over the size cap", WaveOfSize(MaxWaveFileBytes) + std::string(1, '\0'), 0},
        WaveCase{"a data chunk claiming 4 GB that holds 4410 samples",
                    Riff(Format + Chunk("data", Huge, Samples4410)), 4410},
        WaveCase{"a RIFF size of 4 GB", Riff(Format + Chunk("data", Samples4410), Huge), 4410},
        WaveCase{"a format chunk claiming 4 GB in 60 bytes",
                    Riff(Chunk("fmt ", Huge, PcmFormat(1, 44100)) + Chunk("data", std::string(16, '\1'))), 0},
        WaveCase{"a list chunk claiming 4 GB before the data",
                    Riff(Format + Chunk("LIST", Huge, "INFO") + Chunk("data", Samples4410)), 0},
        WaveCase{"36 bytes: the header and the format, no data", Riff(Format), 0},
        WaveCase{"a data chunk of no bytes", Riff(Format + Chunk("data", "")), 0},
        WaveCase{"a data chunk holding half a sample", Riff(Format + Chunk("data", 2, std::string(1, '\1'))), 0},
        WaveCase{"data before its format", Riff(Chunk("data", Samples4410) + Format), 0},
        WaveCase{"an odd chunk and its pad byte before the data",
                    Riff(Format + Chunk("note", "odd") + Chunk("data", Samples4410)), 4410},
        WaveCase{"a data chunk cut in the middle of a sample",
                    Riff(Format + Chunk("data", 8820, Samples4410.substr(0, 4001))), 2000},
        WaveCase{"no RIFF at all", std::string(100, 'x'), 0},
        WaveCase{"12 bytes of header only", Riff(""), 0}),
    NamedBy(&WaveCase::what));

TEST(WaveDecode, AFileOfFourMebibytesDecodesWithinTheCap)
{
    const std::vector<int16_t> samples = Ramp(2 * 1024 * 1024 - 40);
    const std::string file = PcmWave(samples);
    ASSERT_LE(file.size(), MaxWaveFileBytes);
    const ChildResult result = DecodeInCappedChild(file, Stereo);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.frames, static_cast<long>(samples.size()));
}

TEST(WaveDecode, AboveTheFileCapNothingIsDecoded)
{
    std::vector<uint8_t> bytes = Bytes(PcmWave(Ramp(MaxWaveFileBytes / 2)));
    EXPECT_EQ(DecodeWave(bytes, Mono), nullptr);
}

// SDL's converter takes every sample through floating point; mono to more channels of the same
// format and rate is copied instead, so the strike reaches the device sample for sample.
TEST(WaveDecode, MonoToStereoOfTheSameFormatIsExact)
{
    const std::vector<int16_t> samples = {1, -1, 32767, -32768, 12345, -2};
    std::vector<uint8_t> bytes = Bytes(PcmWave(samples));
    const VoiceSound sound = DecodeWave(bytes, Stereo);
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(sound->size(), samples.size() * 4);
    std::vector<int16_t> out(samples.size() * 2);
    std::memcpy(out.data(), sound->data(), sound->size());
    for (size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(out[2 * i], samples[i]) << "frame " << i;
        EXPECT_EQ(out[2 * i + 1], samples[i]) << "frame " << i;
    }
}

// A stereo file at the device's own format and rate is the device's sound already: copied once,
// not widened as a mono file is.
TEST(WaveDecode, StereoAtTheDevicesFormatIsCopiedExactly)
{
    const std::vector<int16_t> samples = {1, -1, 32767, -32768, 12345, -2};
    std::vector<uint8_t> bytes = Bytes(Riff(Chunk("fmt ", PcmFormat(2, 44100)) + Chunk("data", SampleBytes(samples))));
    const VoiceSound sound = DecodeWave(bytes, Stereo);
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(sound->size(), samples.size() * 2);
    std::vector<int16_t> out(samples.size());
    std::memcpy(out.data(), sound->data(), sound->size());
    EXPECT_EQ(out, samples);
}

TEST(WaveDecode, OtherFormatsAreConvertedToTheDevicesInWholeFrames)
{
    std::vector<uint8_t> bytes = Bytes(PcmWave(Ramp(4410), 22050));
    const VoiceSound sound = DecodeWave(bytes, AudioFormat{44100, SampleFormat::F32, 2, 512});
    ASSERT_NE(sound, nullptr);
    EXPECT_NEAR(static_cast<double>(sound->size()), 8820.0 * 2 * 4, 64.0) << "twice the rate, two channels, floats";
    EXPECT_EQ(sound->size() % 8, 0u) << "whole frames only";
}

} // namespace
} // namespace zubi::test
