#!/usr/bin/env python3
"""Synthesises the car sounds into content/audio/vehicle.

    python3 tools/synth_vehicle_sounds.py [content-folder]

Engines are firing-order harmonic series with load-dependent combustion noise;
tyres, scrapes and impacts are shaped noise and inharmonic modes. Every clip is
mono 22050 Hz 16-bit. Loops are built from whole periods and circularly
filtered noise, so they repeat without a click. The output is deterministic.

Engine loops are tuned to ENGINE_REFERENCE_RPM: a car plays them at pitch
rpm / ENGINE_REFERENCE_RPM, so their firing frequency is rpm x cylinders / 120.
"""
import array
import math
import os
import random
import sys
import wave

RATE = 22050
ENGINE_REFERENCE_RPM = 3000.0
TWO_PI = 2.0 * math.pi


# ---------------------------------------------------------------- helpers

class Biquad:
    """Band-pass or low-pass section (the usual cookbook forms)."""

    def __init__(self, kind, freq, q=0.707):
        w = TWO_PI * freq / RATE
        alpha = math.sin(w) / (2.0 * q)
        cos_w = math.cos(w)
        if kind == "low":
            b = [(1 - cos_w) / 2, 1 - cos_w, (1 - cos_w) / 2]
        elif kind == "band":
            b = [alpha, 0.0, -alpha]
        elif kind == "high":
            b = [(1 + cos_w) / 2, -(1 + cos_w), (1 + cos_w) / 2]
        else:
            raise ValueError(kind)
        a0 = 1 + alpha
        self.b = [x / a0 for x in b]
        self.a = [-2 * cos_w / a0, (1 - alpha) / a0]
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    def __call__(self, x):
        y = self.b[0] * x + self.b[1] * self.x1 + self.b[2] * self.x2 - self.a[0] * self.y1 - self.a[1] * self.y2
        self.x2, self.x1, self.y2, self.y1 = self.x1, x, self.y1, y
        return y


def filtered(signal, sections, loop):
    """Runs `signal` through the filter sections; a loop is filtered circularly
    (a first pass warms the filters up on the loop's own tail)."""
    out = list(signal)
    for section in sections:
        if loop:
            for x in out:
                section(x)
        out = [section(x) for x in out]
    return out


def noise(rng, count):
    return [rng.uniform(-1.0, 1.0) for _ in range(count)]


def grains(rng, count, per_second, decay):
    """Sparse clicks with exponential tails: gravel, crackle, grinding."""
    out = [0.0] * count
    hits = int(per_second * count / RATE)
    length = int(decay * 6 * RATE)
    for _ in range(hits):
        start = rng.randrange(count)
        gain = rng.uniform(0.3, 1.0) * rng.choice((-1.0, 1.0))
        for i in range(length):
            out[(start + i) % count] += gain * math.exp(-i / (decay * RATE)) * rng.uniform(-1, 1)
    return out


def looped_tone(count, freq, mods, partials=((1, 1.0),)):
    """A tone whose frequency wobbles by sines at whole hertz, so a one-second
    loop closes on itself. mods: (depth Hz, rate Hz, phase)."""
    out = [0.0] * count
    for i in range(count):
        t = i / RATE
        phase = freq * t + sum(depth / rate * math.sin(TWO_PI * rate * t + ph) / TWO_PI for depth, rate, ph in mods)
        out[i] = sum(gain * math.sin(TWO_PI * n * phase) for n, gain in partials)
    return out


def mix(*parts):
    return [sum(values) for values in zip(*parts)]


def scale(signal, gain):
    return [gain * x for x in signal]


def envelope(count, attack, decay):
    return [min(1.0, (i / RATE) / attack if attack > 0 else 1.0) * math.exp(-(i / RATE) / decay) for i in range(count)]


def shaped(signal, env):
    return [x * e for x, e in zip(signal, env)]


def normalised(signal, rms=None, peak=0.9):
    """Scales to an RMS level (loops, so they crossfade evenly) or to a peak
    (one-shots), then soft-limits."""
    if rms is not None:
        current = math.sqrt(sum(x * x for x in signal) / len(signal)) or 1e-9
        gain = rms / current
    else:
        gain = peak / (max(abs(x) for x in signal) or 1e-9)
    return [math.tanh(gain * x) for x in signal]


def write(folder, name, signal):
    path = os.path.join(folder, name + ".wav")
    data = array.array("h", (int(round(max(-1.0, min(1.0, x)) * 32767)) for x in signal))
    if sys.byteorder != "little":
        data.byteswap()
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data.tobytes())
    print(f"{path}: {len(signal) / RATE:.2f} s")


# ---------------------------------------------------------------- engine

def engine_loop(cylinders, load, seed, seconds=1.0):
    """One engine at ENGINE_REFERENCE_RPM. The crank's four-stroke cycle (two
    revolutions) repeats at rpm / 120 Hz; every cylinder fires once per cycle,
    so the firing order puts the strong partials at multiples of
    rpm x cylinders / 120. Small differences between cylinders leave weak
    half-order partials in between (the burble). Load brightens the spectrum,
    lifts the exhaust resonance and adds combustion noise on every firing."""
    rng = random.Random(seed)
    cycle_hz = ENGINE_REFERENCE_RPM / 120.0
    firing_hz = cycle_hz * cylinders
    cycle_samples = int(round(RATE / cycle_hz))
    count = int(seconds * cycle_hz) * cycle_samples

    rolloff = 1.5 - 0.7 * load
    formant = 420.0 + 900.0 * load
    partials = []
    m = 1
    while m * cycle_hz < 5500.0:
        freq = m * cycle_hz
        if m % cylinders == 0:
            amp = (m // cylinders) ** -rolloff
        else:
            amp = 0.05 * rng.uniform(0.4, 1.0) * (m / cylinders) ** -1.2
        amp *= 1.0 + 1.8 * load * math.exp(-((freq - formant) / (0.35 * formant)) ** 2)
        partials.append((freq, amp, rng.uniform(0, TWO_PI)))
        m += 1
    cycle = [sum(a * math.sin(TWO_PI * f * i / RATE + p) for f, a, p in partials) for i in range(cycle_samples)]
    tonal = [cycle[i % cycle_samples] for i in range(count)]

    # Combustion noise: a burst at every firing, stronger and brighter under load.
    raw = filtered(noise(rng, count), [Biquad("low", 1500 + 3000 * load), Biquad("high", 120)], loop=True)
    decay = 0.22 / firing_hz
    pulses = [math.exp(-((i / RATE * firing_hz) % 1.0) / firing_hz / decay) for i in range(count)]
    combustion = [r * p for r, p in zip(raw, pulses)]
    tonal_rms = math.sqrt(sum(x * x for x in tonal) / count)
    noise_rms = math.sqrt(sum(x * x for x in combustion) / count) or 1e-9
    combustion = scale(combustion, tonal_rms * (0.15 + 0.6 * load) / noise_rms)
    return normalised(mix(tonal, combustion), rms=0.2 + 0.05 * load)


# ---------------------------------------------------------------- turbo, nitro, backfire

def turbo_whine(seed):
    rng = random.Random(seed)
    count = RATE
    tone = looped_tone(count, 1800, [(14, 3, 0.0), (6, 7, 1.0)], ((1, 1.0), (2, 0.25), (3, 0.08)))
    hiss = filtered(noise(rng, count), [Biquad("band", 1800, 4.0), Biquad("band", 1800, 2.0)], loop=True)
    return normalised(mix(tone, scale(hiss, 3.0)), rms=0.2)


def blow_off(seed):
    rng = random.Random(seed)
    count = int(0.7 * RATE)
    raw = noise(rng, count)
    out, section = [], None
    for i, x in enumerate(raw):
        if i % 64 == 0:  # the valve's note falls as the pressure goes
            f = 3200.0 * (1 - i / count) + 900.0 * (i / count)
            section_new = Biquad("band", f, 2.5)
            if section is not None:
                section_new.x1, section_new.x2, section_new.y1, section_new.y2 = section.x1, section.x2, section.y1, section.y2
            section = section_new
        out.append(section(x))
    return normalised(shaped(out, envelope(count, 0.008, 0.2)))


def nitro_loop(seed):
    rng = random.Random(seed)
    count = RATE
    rumble = filtered(noise(rng, count), [Biquad("low", 220), Biquad("low", 220)], loop=True)
    roar = filtered(noise(rng, count), [Biquad("band", 900, 0.8)], loop=True)
    hiss = filtered(noise(rng, count), [Biquad("high", 3500)], loop=True)
    flutter = [1.0 + 0.25 * math.sin(TWO_PI * 31 * i / RATE) for i in range(count)]
    return normalised(shaped(mix(scale(rumble, 4.0), roar, scale(hiss, 0.4)), flutter), rms=0.22)


def backfire(seed):
    rng = random.Random(seed)
    count = int(0.35 * RATE)
    f0 = rng.uniform(70, 110)
    thump = [math.sin(TWO_PI * f0 * (i / RATE) * (1 - 0.3 * i / count)) * math.exp(-(i / RATE) / 0.045) for i in range(count)]
    crack = shaped(filtered(noise(rng, count), [Biquad("band", 1400, 0.7)], loop=False), envelope(count, 0.0005, 0.012))
    crackle = shaped(filtered(grains(rng, count, 90, 0.0015), [Biquad("high", 900)], loop=False), envelope(count, 0.01, 0.08))
    return normalised(mix(thump, scale(crack, 2.0), scale(crackle, 0.8)))


# ---------------------------------------------------------------- tyres and suspension

SURFACES = {
    # rolling: (low-pass Hz, grains per second, grain band Hz); skid: kind
    "Asphalt": ((450, 0, 0), "squeal"),
    "Grass": ((1600, 40, 1200), "swish"),
    "Dirt": ((900, 380, 2200), "gravel"),
    "Sand": ((1200, 120, 1600), "hiss"),
}


def rolling(name, seed):
    (cutoff, grain_rate, grain_band), _ = SURFACES[name]
    rng = random.Random(seed)
    count = RATE
    roar = filtered(noise(rng, count), [Biquad("low", cutoff), Biquad("low", cutoff), Biquad("high", 40)], loop=True)
    parts = [roar]
    if grain_rate:
        parts.append(scale(filtered(grains(rng, count, grain_rate, 0.002), [Biquad("band", grain_band, 1.2)], loop=True), 0.5))
    return normalised(mix(*parts), rms=0.2)


def skid(name, seed):
    _, kind = SURFACES[name]
    rng = random.Random(seed)
    count = RATE
    if kind == "squeal":
        # Rubber stick-slip: a wavering tone with its overtones over a band of noise.
        tone = looped_tone(count, 1050, [(45, 2, 0.0), (25, 5, 2.0), (12, 11, 4.0)], ((1, 1.0), (2, 0.35), (3, 0.12)))
        rasp = filtered(noise(rng, count), [Biquad("band", 2400, 1.0)], loop=True)
        signal = mix(tone, scale(rasp, 1.2))
    elif kind == "gravel":
        crunch = filtered(grains(rng, count, 1600, 0.0015), [Biquad("band", 1800, 0.8)], loop=True)
        roar = filtered(noise(rng, count), [Biquad("low", 700)], loop=True)
        signal = mix(crunch, scale(roar, 2.0))
    elif kind == "swish":
        swish = filtered(noise(rng, count), [Biquad("band", 2200, 0.7)], loop=True)
        tear = filtered(grains(rng, count, 300, 0.003), [Biquad("band", 900, 1.0)], loop=True)
        signal = mix(swish, tear)
    else:
        signal = filtered(noise(rng, count), [Biquad("band", 3000, 0.6), Biquad("low", 6000)], loop=True)
    # A slow grab-and-release in the level: a skid is never a steady hiss.
    wobble = [1.0 + 0.3 * math.sin(TWO_PI * 4 * i / RATE) * math.sin(TWO_PI * 1 * i / RATE) for i in range(count)]
    return normalised(shaped(signal, wobble), rms=0.25)


def thump(strength, seed):
    rng = random.Random(seed)
    count = int((0.2 + 0.15 * strength) * RATE)
    f0 = 75 - 20 * strength
    body = [math.sin(TWO_PI * f0 * (i / RATE) * (1 - 0.25 * i / count)) * math.exp(-(i / RATE) / (0.04 + 0.04 * strength)) for i in range(count)]
    rattle = shaped(filtered(noise(rng, count), [Biquad("band", 700, 1.0)], loop=False), envelope(count, 0.001, 0.015 + 0.02 * strength))
    return normalised(mix(body, scale(rattle, 0.3 + 0.5 * strength)), peak=0.5 + 0.4 * strength)


# ---------------------------------------------------------------- impacts

def metal_modes(rng, count, modes, low, high, decay_low, decay_high):
    out = [0.0] * count
    for _ in range(modes):
        f = math.exp(rng.uniform(math.log(low), math.log(high)))
        decay = rng.uniform(decay_low, decay_high)
        gain = rng.uniform(0.3, 1.0) / math.sqrt(f / low)
        phase = rng.uniform(0, TWO_PI)
        for i in range(count):
            t = i / RATE
            out[i] += gain * math.sin(TWO_PI * f * t + phase) * math.exp(-t / decay)
    return out


def crash(weight, seed):
    rng = random.Random(seed)
    count = int((0.5 + 0.6 * weight) * RATE)
    thud = [math.sin(TWO_PI * 55 * i / RATE) * math.exp(-(i / RATE) / (0.05 + 0.08 * weight)) for i in range(count)]
    ring = metal_modes(rng, count, 10 + int(14 * weight), 180, 3800, 0.05, 0.15 + 0.35 * weight)
    burst = shaped(filtered(noise(rng, count), [Biquad("band", 1500, 0.5)], loop=False), envelope(count, 0.001, 0.03 + 0.06 * weight))
    debris = shaped(filtered(grains(rng, count, 60 * weight, 0.002), [Biquad("high", 1500)], loop=False), envelope(count, 0.05, 0.25))
    return normalised(mix(scale(thud, 1.5 + weight), ring, scale(burst, 3.0), scale(debris, weight)), peak=0.6 + 0.35 * weight)


def scrape(seed):
    rng = random.Random(seed)
    count = RATE
    grind = filtered(noise(rng, count), [Biquad("band", 1900, 1.5), Biquad("band", 2600, 1.0)], loop=True)
    screech = looped_tone(count, 2700, [(120, 3, 0.0), (60, 8, 1.0)], ((1, 1.0), (2, 0.2)))
    chatter = filtered(grains(rng, count, 700, 0.001), [Biquad("band", 3200, 1.0)], loop=True)
    return normalised(mix(scale(grind, 2.0), scale(screech, 0.3), chatter), rms=0.22)


def glass(seed):
    rng = random.Random(seed)
    count = int(0.9 * RATE)
    out = [0.0] * count
    for _ in range(45):  # the shards land one after another
        start = int(rng.uniform(0, 0.5) ** 1.8 * RATE)
        f = rng.uniform(2500, 8500)
        decay = rng.uniform(0.01, 0.06)
        gain = rng.uniform(0.2, 1.0) * (1 - start / count)
        for i in range(start, count):
            t = (i - start) / RATE
            out[i] += gain * math.sin(TWO_PI * f * t) * math.exp(-t / decay)
    smash = shaped(filtered(noise(rng, count), [Biquad("high", 2000)], loop=False), envelope(count, 0.0005, 0.04))
    return normalised(mix(out, scale(smash, 4.0)))


# ---------------------------------------------------------------- main

def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    folder = os.path.join(content, "audio", "vehicle")
    os.makedirs(folder, exist_ok=True)
    for cylinders in (4, 8):
        for level, load in (("Low", 0.2), ("Medium", 0.55), ("High", 1.0)):
            write(folder, f"Engine{cylinders}_{level}", engine_loop(cylinders, load, seed=100 * cylinders + int(load * 10)))
    write(folder, "Turbo", turbo_whine(1))
    write(folder, "TurboBlowOff", blow_off(2))
    write(folder, "Nitro", nitro_loop(3))
    for i in range(3):
        write(folder, f"Backfire_{i + 1}", backfire(10 + i))
    for n, surface in enumerate(SURFACES):
        write(folder, f"Rolling_{surface}", rolling(surface, 20 + n))
        write(folder, f"Skid_{surface}", skid(surface, 30 + n))
    for level, strength in (("Low", 0.2), ("Medium", 0.55), ("High", 1.0)):
        write(folder, f"Suspension_{level}", thump(strength, 40 + int(strength * 10)))
    for level, weight in (("Light", 0.2), ("Medium", 0.55), ("Heavy", 1.0)):
        write(folder, f"Crash_{level}", crash(weight, 50 + int(weight * 10)))
    write(folder, "Scrape", scrape(60))
    write(folder, "GlassBreak", glass(61))


if __name__ == "__main__":
    main()
