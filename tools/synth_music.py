#!/usr/bin/env python3
"""Synthesises the game's music loops and the coin sound into content/audio.

    python3 tools/synth_music.py [content-folder]

Everything is made from sine, triangle and noise voices with simple envelopes,
so the game ships no recorded audio. The output is deterministic.
"""
import array
import math
import os
import random
import sys
import wave

RATE = 22050


def note(name):
    """MIDI-style note name ("A3", "C#4") to frequency in Hz."""
    names = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave + 1) - 69) / 12)


class Track:
    def __init__(self, seconds):
        self.samples = [0.0] * int(seconds * RATE)

    def add(self, start, length, voice, gain):
        """Mixes `voice(t, age)` (t in seconds from the note's start) into the track."""
        first = int(start * RATE)
        count = int(length * RATE)
        total = len(self.samples)
        for i in range(count):
            # Notes that run past the end wrap round, so the loop has no seam.
            self.samples[(first + i) % total] += gain * voice(i / RATE, i / count)

    def write(self, path):
        peak = max(1e-6, max(abs(s) for s in self.samples))
        scale = 0.85 / peak
        data = array.array("h", (int(max(-1.0, min(1.0, s * scale)) * 32767) for s in self.samples))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with wave.open(path, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(data.tobytes())
        print(f"{path}: {len(self.samples) / RATE:.1f} s")


def pad(freq):
    # Two detuned triangles with a slow swell: a soft synth pad.
    def voice(t, age):
        env = min(1.0, t / 0.4) * (1 - age) ** 0.5
        tri = lambda f: 2 / math.pi * math.asin(math.sin(2 * math.pi * f * t))
        return env * 0.5 * (tri(freq) + tri(freq * 1.004))
    return voice


def pluck(freq):
    def voice(t, age):
        return math.exp(-t * 7) * (math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t))
    return voice


def bass(freq):
    def voice(t, age):
        env = min(1.0, t / 0.01) * math.exp(-t * 3)
        return env * (math.sin(2 * math.pi * freq * t) + 0.25 * math.sin(6 * math.pi * freq * t))
    return voice


def kick(t, age):
    return math.exp(-t * 18) * math.sin(2 * math.pi * (45 + 90 * math.exp(-t * 30)) * t)


def hat(seed):
    rng = random.Random(seed)
    noise = [rng.uniform(-1, 1) for _ in range(int(0.06 * RATE) + 1)]
    def voice(t, age):
        return math.exp(-t * 60) * noise[int(t * RATE)]
    return voice


def song(path, bpm, chords, bars_per_chord, arpeggio, drums, seed):
    beat = 60.0 / bpm
    bars = len(chords) * bars_per_chord
    track = Track(bars * 4 * beat)
    for bar in range(bars):
        chord = chords[bar // bars_per_chord]
        start = bar * 4 * beat
        if bar % bars_per_chord == 0:
            for n in chord:
                track.add(start, bars_per_chord * 4 * beat, pad(note(n)), 0.16)
            track.add(start, bars_per_chord * 4 * beat, bass(note(chord[0][:-1] + "2")), 0.35)
        for step, index in enumerate(arpeggio):
            if index is None:
                continue
            n = chord[index % len(chord)]
            freq = note(n) * (2 if index >= len(chord) else 1)
            track.add(start + step * beat / 2, beat * 1.5, pluck(freq), 0.22)
        if drums:
            for b in range(4):
                track.add(start + b * beat, 0.4, kick, 0.55 if b % 2 == 0 else 0.35)
                track.add(start + b * beat + beat / 2, 0.06, hat(seed + bar * 4 + b), 0.12)
    track.write(path)


def coins(path):
    track = Track(0.4)
    for start, n in ((0.0, "B5"), (0.07, "E6")):
        freq = note(n)
        track.add(start, 0.33, lambda t, age, f=freq: math.exp(-t * 11) * (math.sin(2 * math.pi * f * t) +
                                                                             0.4 * math.sin(4 * math.pi * f * t)), 0.5)
    track.write(path)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    audio = os.path.join(root, "audio")
    song(os.path.join(audio, "music", "Lobby_1.wav"), 92, [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C4", "E4", "G4"],
                                                          ["G3", "B3", "D4"]], 1, [0, 1, 2, 3, 2, 1, None, 2], False, 1)
    song(os.path.join(audio, "music", "Lobby_2.wav"), 84, [["D4", "F4", "A4"], ["A#3", "D4", "F4"], ["F3", "A3", "C4"],
                                                          ["C4", "E4", "G4"]], 1, [0, None, 1, 2, None, 3, 2, None], False, 2)
    song(os.path.join(audio, "music", "Drive_1.wav"), 124, [["E3", "G3", "B3"], ["C3", "E3", "G3"], ["D3", "F#3", "A3"],
                                                           ["B2", "D3", "F#3"]], 2, [0, 2, 1, 3, 0, 2, 4, 2], True, 3)
    coins(os.path.join(audio, "Coins.wav"))


if __name__ == "__main__":
    main()
