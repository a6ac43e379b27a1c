#!/usr/bin/env python3
"""Composes and renders the two background loops as dry WAV files.

  home  — "Moonlit Study": calm and a little mysterious. D minor, 72 BPM, 16 bars (53.3 s).
          Warm pad chords, a slow electric-piano arpeggio, a celesta tune in the second half.
  level — "Footsteps in the Fog": light, on tiptoe, curious. A minor, 96 BPM, 16 bars (40 s).
          Plucked walking bass, off-beat string ticks, brushed shaker, a vibraphone-like tune.

Every note is scheduled on a wrapping buffer, so what rings past the end is heard at the
start: the loops join without a seam. Usage: music.py home|level OUT.wav
"""

import os
import sys
from multiprocessing import Pool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import synth  # noqa: E402
from synth import hz  # noqa: E402


def render(job):
    kind, args, kwargs = job
    return getattr(synth, kind)(*args, **kwargs)


class Score:
    def __init__(self, bpm, bars, beats_per_bar=4):
        self.beat = 60.0 / bpm
        self.bars = bars
        self.bar = self.beat * beats_per_bar
        self.length = self.bar * bars
        self.events = []  # (start seconds, job, gain, pan)

    def at(self, bar, beat=0.0):
        return bar * self.bar + beat * self.beat

    def add(self, start, kind, args, gain=1.0, pan=0.0, **kwargs):
        self.events.append((start, (kind, args, kwargs), gain, pan))

    def render(self):
        buf = synth.Buffer(self.length, stereo=True, wrap=True)
        with Pool(min(os.cpu_count() or 2, 16)) as pool:
            voices = pool.map(render, [e[1] for e in self.events], chunksize=4)
        for (start, _, gain, pan), samples in zip(self.events, voices):
            buf.mix(samples, start, gain, pan)
        return buf


def home():
    sc = Score(bpm=72, bars=16)
    chords = [
        ("D2", ["D3", "F3", "A3", "C4", "E4"]),
        ("Bb1", ["Bb2", "D3", "F3", "A3", "D4"]),
        ("G1", ["G2", "Bb2", "D3", "F3", "A3"]),
        ("A1", ["A2", "D3", "E3", "G3", "C#4"]),
    ]
    for half in range(2):
        for c, (root, notes) in enumerate(chords):
            bar = half * 8 + c * 2
            start = sc.at(bar)
            dur = sc.bar * 2
            for k, n in enumerate(notes):
                sc.add(start, "pad", (hz(n), dur - 0.2), gain=0.16, pan=-0.5 + k * 0.25, attack=1.6, release=2.2)
            sc.add(start, "bass", (hz(root), sc.bar * 1.6), gain=0.34)
            sc.add(sc.at(bar + 1), "bass", (hz(root) * (1.5 if c == 3 else 1.0), sc.bar * 0.9), gain=0.26)
            # Broken-chord electric piano, in eighths with rests, an octave up.
            arp = [notes[1], notes[2], notes[3], notes[4]]
            pattern = [(0, 0), (1.5, 1), (2, 2), (3, 3), (4.5, 2), (5, 1), (6, 3), (7, 2)]
            for step, idx in pattern:
                f = hz(arp[idx]) * 2
                vel = 0.5 if step in (0, 4.5) else 0.34
                sc.add(sc.at(bar, step), "epiano", (f, sc.beat * 1.5, vel), gain=0.22, pan=0.35 - 0.1 * idx,
                       bright=0.6)
    # The tune, on a soft celesta, only in the second half so the loop breathes.
    tune = [
        (8, 0, 1, "A5"), (8, 1, 1, "D6"), (8, 2, 2, "E6"),
        (9, 0, 1.5, "F6"), (9, 1.5, 0.5, "E6"), (9, 2, 2, "D6"),
        (10, 0, 1, "D6"), (10, 1, 1, "F6"), (10, 2, 2, "A6"),
        (11, 0, 1, "G6"), (11, 1, 1, "F6"), (11, 2, 2, "D6"),
        (12, 0, 1, "Bb5"), (12, 1, 1, "D6"), (12, 2, 2, "F6"),
        (13, 0, 1, "E6"), (13, 1, 1, "D6"), (13, 2, 2, "Bb5"),
        (14, 0, 2, "A5"), (14, 2, 1, "C#6"), (14, 3, 1, "E6"),
        (15, 0, 3, "D6"), (15, 3, 1, "A5"),
    ]
    for bar, beat, length, note in tune:
        sc.add(sc.at(bar, beat), "bell", (hz(note) / 2, 2.6, 0.8), gain=0.17, pan=-0.15)
        sc.add(sc.at(bar, beat), "epiano", (hz(note) / 2, sc.beat * length, 0.5), gain=0.08, pan=0.2, bright=0.4)
    # A far-away chime every four bars of the first half: the clock of the study.
    for bar in (0, 4):
        sc.add(sc.at(bar, 2), "bell", (hz("A5"), 3.5, 0.5), gain=0.08, pan=0.6)
        sc.add(sc.at(bar, 3), "bell", (hz("E5"), 3.5, 0.45), gain=0.07, pan=0.6)
    return sc


def level():
    sc = Score(bpm=96, bars=16)
    prog = ["Am", "Am", "F", "F", "Dm", "Dm", "E7", "E7", "Am", "C", "F", "Dm", "Bm7b5", "E7", "Am", "E7"]
    walk = {
        "Am": ["A2", "C3", "E3", "C3"], "F": ["F2", "A2", "C3", "A2"], "Dm": ["D2", "F2", "A2", "F2"],
        "E7": ["E2", "G#2", "B2", "D3"], "C": ["C3", "E3", "G3", "E3"], "Bm7b5": ["B2", "D3", "F3", "A2"],
    }
    ticks = {
        "Am": ["E4", "A4"], "F": ["F4", "A4"], "Dm": ["F4", "A4"], "E7": ["G#4", "D5"], "C": ["E4", "G4"],
        "Bm7b5": ["F4", "A4"],
    }
    for bar, ch in enumerate(prog):
        for b, n in enumerate(walk[ch]):
            sc.add(sc.at(bar, b), "pluck", (hz(n), 0.6, 0.9), gain=0.42, pan=-0.1, damping=0.993, brightness=0.3,
                   seed=bar * 4 + b)
        # Tiptoe ticks on the off-beats.
        for b in range(4):
            n = ticks[ch][b % 2]
            sc.add(sc.at(bar, b + 0.5), "pluck", (hz(n), 0.22, 0.55), gain=0.18, pan=0.45 if b % 2 else -0.45,
                   damping=0.985, brightness=0.7, seed=100 + bar * 4 + b)
        # Brushed shaker in eighths, leaning on the off-beats; a very soft kick on 1 and 3.
        for e in range(8):
            vel = 0.5 if e % 2 else 0.25
            sc.add(sc.at(bar, e * 0.5), "noise_burst", (0.12, vel), gain=0.09, pan=0.25, cutoff_hi=10000,
                   cutoff_lo=4500, decay=38.0, seed=bar * 8 + e)
        for b in (0, 2):
            sc.add(sc.at(bar, b), "soft_kick", (0.8,), gain=0.22)
        # Warm pad underneath, quiet.
    pads = {"Am": ["A3", "C4", "E4"], "F": ["F3", "A3", "C4"], "Dm": ["D3", "F3", "A3"], "E7": ["E3", "G#3", "D4"],
            "C": ["C4", "E4", "G4"], "Bm7b5": ["B3", "D4", "F4"]}
    bar = 0
    while bar < 16:
        ch = prog[bar]
        length = 2 if bar + 1 < 16 and prog[bar + 1] == ch else 1
        for k, n in enumerate(pads[ch]):
            sc.add(sc.at(bar), "pad", (hz(n), sc.bar * length - 0.1), gain=0.07, pan=-0.4 + 0.4 * k, attack=0.4,
                   release=0.9)
        bar += length
    # The tune: a curious question, then a sly answer.
    tune = [
        (0, 0.5, 0.5, "E5"), (0, 1, 0.5, "A5"), (0, 2, 0.5, "B5"), (0, 2.5, 1, "C6"), (0, 3.5, 0.5, "B5"),
        (1, 0, 1.5, "A5"), (1, 2, 0.5, "G#5"), (1, 2.5, 0.5, "A5"), (1, 3, 1, "E5"),
        (2, 0.5, 0.5, "F5"), (2, 1, 0.5, "A5"), (2, 2, 0.5, "C6"), (2, 2.5, 1, "D6"), (2, 3.5, 0.5, "C6"),
        (3, 0, 2, "A5"), (3, 3, 0.5, "G5"), (3, 3.5, 0.5, "A5"),
        (4, 0, 1, "F5"), (4, 1, 0.5, "E5"), (4, 1.5, 0.5, "F5"), (4, 2, 1, "A5"), (4, 3, 1, "D6"),
        (5, 0, 1.5, "C6"), (5, 2, 1, "A5"), (5, 3, 1, "F5"),
        (6, 0, 1, "E5"), (6, 1, 0.5, "G#5"), (6, 1.5, 0.5, "B5"), (6, 2, 1, "D6"), (6, 3, 0.5, "C6"),
        (6, 3.5, 0.5, "B5"),
        (7, 0, 2, "G#5"), (7, 2.5, 0.5, "E5"), (7, 3, 0.5, "G#5"), (7, 3.5, 0.5, "B5"),
        (8, 0, 1, "C6"), (8, 1, 0.5, "B5"), (8, 1.5, 0.5, "A5"), (8, 2, 1, "E5"), (8, 3, 1, "A5"),
        (9, 0, 1, "G5"), (9, 1, 0.5, "E5"), (9, 1.5, 0.5, "G5"), (9, 2, 2, "C6"),
        (10, 0, 1, "A5"), (10, 1, 0.5, "C6"), (10, 1.5, 0.5, "A5"), (10, 2, 1, "F5"), (10, 3, 1, "A5"),
        (11, 0, 1.5, "D6"), (11, 2, 1, "F5"), (11, 3, 1, "A5"),
        (12, 0, 1, "B5"), (12, 1, 0.5, "A5"), (12, 1.5, 0.5, "F5"), (12, 2, 1, "D5"), (12, 3, 1, "F5"),
        (13, 0, 1, "E5"), (13, 1, 1, "G#5"), (13, 2, 1, "B5"), (13, 3, 1, "D6"),
        (14, 0, 2.5, "C6"), (14, 3, 0.5, "B5"), (14, 3.5, 0.5, "C6"),
        (15, 0, 1, "B5"), (15, 1, 1, "G#5"), (15, 2, 2, "E5"),
    ]
    for bar, beat, length, note in tune:
        sc.add(sc.at(bar, beat), "epiano", (hz(note) / 2, sc.beat * length * 0.9, 0.8), gain=0.2, pan=0.1,
               bright=1.1)
        sc.add(sc.at(bar, beat), "bell", (hz(note), 1.0, 0.4), gain=0.05, pan=0.3)
    return sc


def main():
    which, out = sys.argv[1], sys.argv[2]
    sc = {"home": home, "level": level}[which]()
    buf = sc.render()
    buf.normalise(0.6)
    buf.write(out)
    print("%s: %.2f s, %d events" % (out, sc.length, len(sc.events)))


if __name__ == "__main__":
    main()
