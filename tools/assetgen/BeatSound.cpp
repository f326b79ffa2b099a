// BeatSound.cpp: two decaying partials with a falling pitch, plus a short noise click.
#include "BeatSound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zubi::assetgen {
namespace {

constexpr double Length = 0.160;    // seconds
constexpr double Fade = 0.020;      // closing fade, so the sound stops without a click
constexpr double Peak = 0.89;       // of full scale, about -1 dB

// A small linear congruential generator: the click is the same noise on every run and with
// every standard library.
class Noise {
public:
    double Next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
    }

private:
    std::uint32_t state_ = 19980401u;
};

} // namespace

std::vector<std::int16_t> SynthesiseBeat()
{
    const int n = static_cast<int>(Length * BeatRate);
    std::vector<double> wave(static_cast<std::size_t>(n));
    Noise noise;
    double phase = 0.0;
    double previous = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / BeatRate;
        // The hollow plastic head: a tone that drops fast from a knock to its body pitch.
        const double pitch = 330.0 + 700.0 * std::exp(-t / 0.008);
        phase += 2.0 * std::numbers::pi * pitch / BeatRate;
        const double body = std::sin(phase) * std::exp(-t / 0.045);
        const double ring = 0.35 * std::sin(2.76 * phase) * std::exp(-t / 0.018);
        // The knock itself: differenced noise (no DC), gone within a few milliseconds.
        const double white = noise.Next();
        const double click = 0.8 * (white - previous) * std::exp(-t / 0.0015);
        previous = white;
        wave[static_cast<std::size_t>(i)] = body + ring + click;
    }

    double mean = 0.0;
    for (double s : wave)
        mean += s;
    mean /= n;
    const int fade = static_cast<int>(Fade * BeatRate);
    for (int i = 0; i < n; ++i) {
        double& s = wave[static_cast<std::size_t>(i)];
        s -= mean;
        const int left = n - 1 - i;
        if (left < fade)
            s *= 0.5 - 0.5 * std::cos(std::numbers::pi * left / fade);
    }

    double top = 0.0;
    for (double s : wave)
        top = std::max(top, std::abs(s));
    std::vector<std::int16_t> samples(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        samples[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(std::lround(wave[static_cast<std::size_t>(i)] / top * Peak * 32767.0));
    return samples;
}

} // namespace zubi::assetgen
