#pragma once
// Measuring rendered sound: level and the fundamental of a harmonic signal.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

namespace test_support {

// Left channel of interleaved stereo frames.
inline std::vector<float> LeftChannel(const std::vector<float>& stereo) {
  std::vector<float> out(stereo.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i];
  return out;
}

inline float Rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += double(s) * s;
  return samples.empty() ? 0.0f : float(std::sqrt(sum / double(samples.size())));
}

// Magnitudes of a Hann-windowed FFT of the samples, zero-padded to a power of two.
inline std::vector<double> FrequencyMagnitudes(const std::vector<float>& samples, std::size_t& fftSize) {
  fftSize = 1;
  while (fftSize < samples.size()) fftSize <<= 1;
  std::vector<std::complex<double>> a(fftSize);
  const double pi = std::acos(-1.0);
  for (std::size_t i = 0; i < samples.size(); ++i)
    a[i] = samples[i] * (0.5 - 0.5 * std::cos(2 * pi * double(i) / double(samples.size() - 1)));
  for (std::size_t i = 1, j = 0; i < fftSize; ++i) {
    std::size_t bit = fftSize >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= fftSize; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * pi / double(len));
    for (std::size_t i = 0; i < fftSize; i += len) {
      std::complex<double> w = 1;
      for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
        const auto u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
  std::vector<double> mag(fftSize / 2);
  for (std::size_t i = 0; i < mag.size(); ++i) mag[i] = std::abs(a[i]);
  return mag;
}

// The fundamental between lowHz and highHz by multiplying the magnitudes at its harmonics
// (the candidate whose first `harmonics` multiples are all strong), refined
// by a parabola through the fundamental's bin and its neighbours.
inline double FundamentalHz(const std::vector<float>& samples, int sampleRate, double lowHz, double highHz,
                            int harmonics = 5) {
  std::size_t n = 0;
  const std::vector<double> mag = FrequencyMagnitudes(samples, n);
  const double binHz = double(sampleRate) / double(n);
  const auto first = static_cast<std::size_t>(std::max(1.0, std::floor(lowHz / binHz)));
  const auto last = static_cast<std::size_t>(std::ceil(highHz / binHz));
  double bestScore = -1e300;
  std::size_t best = first;
  for (std::size_t k = first; k <= last && k * std::size_t(harmonics) + 1 < mag.size(); ++k) {
    double score = 0;
    for (int h = 1; h <= harmonics; ++h) {
      // The strongest of the three bins round each multiple, so a partial between bins still counts.
      const std::size_t c = k * std::size_t(h);
      score += std::log(1e-9 + std::max({mag[c - 1], mag[c], mag[c + 1]}));
    }
    if (score > bestScore) bestScore = score, best = k;
  }
  // An octave too high is the product's usual slip: a strong partial at half
  // the frequency is the real fundamental.
  auto peakNear = [&](std::size_t k) { return std::max({mag[k - 1], mag[k], mag[k + 1]}); };
  while (best / 2 >= std::max<std::size_t>(first, 2) && peakNear(best / 2) > 0.5 * peakNear(best)) best /= 2;
  // The fundamental's own peak may sit a bin off the product's best candidate.
  std::size_t peak = best;
  for (std::size_t k = best - 1; k <= best + 1; ++k)
    if (mag[k] > mag[peak]) peak = k;
  const double l = mag[peak - 1], c = mag[peak], r = mag[peak + 1];
  const double denom = l - 2 * c + r;
  const double offset = std::abs(denom) > 1e-12 ? 0.5 * (l - r) / denom : 0.0;
  return (double(peak) + offset) * binHz;
}

}  // namespace test_support
