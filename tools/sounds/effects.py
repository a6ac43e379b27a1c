#!/usr/bin/env python3
"""Renders the effect sounds as dry mono WAV files into a folder.

Usage: effects.py OUT_DIR [NAME...]
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import synth  # noqa: E402
from synth import hz, Buffer  # noqa: E402

BRIGHT_BELL = ((1, 1, 1.2), (2.0, 0.35, 2.0), (3.0, 0.12, 3.0), (4.2, 0.06, 4.5))
GLASS = ((1, 1, 1.6), (2.76, 0.3, 3.2), (5.4, 0.1, 5.0))


def right_tap():
    # A bright two-note chime rising a fifth, over a soft piano note: "found it!".
    b = Buffer(1.3, stereo=False)
    b.mix(synth.bell(hz("E6"), 1.2, 1.0, BRIGHT_BELL), 0.0, 0.5)
    b.mix(synth.bell(hz("B6"), 1.2, 1.0, BRIGHT_BELL), 0.075, 0.42)
    b.mix(synth.epiano(hz("E5"), 0.4, 0.8, bright=0.7), 0.0, 0.22)
    b.mix(synth.sweep(3200, 6400, 0.25, 0.5), 0.06, 0.05)
    return b


def wrong_tap():
    # Two soft, muffled low pulses: a gentle "uh-uh", never harsh.
    b = Buffer(0.45, stereo=False)
    for start, f in ((0.0, 150.0), (0.15, 128.0)):
        n = int(0.13 * synth.RATE)
        out = [0.0] * n
        for i in range(n):
            t = i / synth.RATE
            env = (1 - math.exp(-t * 400)) * math.exp(-t * 22)
            w = synth.TAU * f * t
            out[i] = env * (math.sin(w) + 0.33 * math.sin(3 * w) + 0.18 * math.sin(5 * w) + 0.1 * math.sin(7 * w))
        soft = synth.fade_end(synth.lowpass(synth.lowpass(out, 900), 1400), 0.05)
        b.mix(soft, start, 0.9)
    b.mix(synth.soft_kick(0.6), 0.0, 0.25)
    return b


def click():
    # A small wooden tick with a felt body.
    b = Buffer(0.14, stereo=False)
    n = int(0.12 * synth.RATE)
    out = [0.0] * n
    for i in range(n):
        t = i / synth.RATE
        out[i] = (0.8 * math.sin(synth.TAU * 1450 * t) * math.exp(-t * 70) +
                  0.6 * math.sin(synth.TAU * 690 * t) * math.exp(-t * 45)) * (1 - math.exp(-t * 3000))
    b.mix(out, 0, 0.8)
    b.mix(synth.noise_burst(0.02, 1.0, 9000, 2500, 260.0, seed=11), 0, 0.25)
    return b


def reward():
    # A sparkling major arpeggio over a warm chord.
    b = Buffer(1.8, stereo=False)
    for k, n in enumerate(("C6", "E6", "G6", "C7")):
        b.mix(synth.bell(hz(n), 1.4, 1.0, BRIGHT_BELL), k * 0.075, 0.32)
    for n in ("C4", "E4", "G4", "C5"):
        b.mix(synth.epiano(hz(n), 0.9, 0.7, bright=0.6), 0.0, 0.12)
    b.mix(synth.sweep(4000, 9000, 0.6, 0.4), 0.25, 0.04)
    return b


def signin_claim():
    # Coins tumbling into a purse, then a warm chord: the day's gift.
    b = Buffer(2.0, stereo=False)
    rnd = random.Random(5)
    pent = ["C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7"]
    t = 0.0
    for k in range(9):
        n = pent[rnd.randrange(len(pent))] if k < 8 else "C7"
        b.mix(synth.bell(hz(n), 0.7, 1.0, GLASS), t, 0.22 * (1 - k * 0.05))
        t += rnd.uniform(0.045, 0.075)
    for n in ("F4", "A4", "C5", "F5"):
        b.mix(synth.epiano(hz(n), 1.1, 0.7, bright=0.5), 0.42, 0.12)
    b.mix(synth.bell(hz("F6"), 1.4, 1.0, BRIGHT_BELL), 0.42, 0.2)
    b.mix(synth.sweep(5000, 10000, 0.7, 0.4), 0.5, 0.035)
    return b


def panel_open():
    b = Buffer(0.55, stereo=False)
    b.mix(synth.filtered_whoosh(0.3, rising=True, vel=1.0, seed=21), 0.0, 0.35)
    b.mix(synth.pluck(hz("G5"), 0.35, 1.0, damping=0.992, brightness=0.6, seed=3), 0.17, 0.3)
    b.mix(synth.pluck(hz("D6"), 0.3, 1.0, damping=0.99, brightness=0.6, seed=4), 0.21, 0.18)
    return b


def panel_close():
    b = Buffer(0.5, stereo=False)
    b.mix(synth.filtered_whoosh(0.26, rising=False, vel=1.0, seed=22), 0.0, 0.33)
    b.mix(synth.pluck(hz("D5"), 0.3, 1.0, damping=0.99, brightness=0.4, seed=5), 0.1, 0.26)
    b.mix(synth.pluck(hz("G4"), 0.3, 1.0, damping=0.99, brightness=0.4, seed=6), 0.14, 0.2)
    return b


def _tick(seed, vel):
    rnd = random.Random(seed)
    f = 2300 + rnd.uniform(-250, 250)
    n = int(0.035 * synth.RATE)
    out = [0.0] * n
    for i in range(n):
        t = i / synth.RATE
        out[i] = vel * math.sin(synth.TAU * f * t) * math.exp(-t * 160) * (1 - math.exp(-t * 5000))
    noise = synth.noise_burst(0.02, vel, 8000, 3000, 300.0, seed=seed)
    for i, v in enumerate(noise):
        out[i] += 0.35 * v
    return out


def type_tick():
    b = Buffer(0.06, stereo=False)
    b.mix(_tick(1, 1.0), 0.0, 0.6)
    return b


def question_typing():
    # One tick per typed character (the question types at 0.1 s a character), easing off.
    b = Buffer(1.35, stereo=False)
    rnd = random.Random(9)
    for k in range(12):
        vel = rnd.uniform(0.7, 1.0) * (1 - max(0, k - 8) * 0.15)
        b.mix(_tick(100 + k, vel), k * 0.1 + rnd.uniform(-0.006, 0.006) + 0.01, 0.55)
    return b


def piece_collected():
    # A quick upward glissando of glassy bells, a soft pop, and a shimmer that lingers.
    b = Buffer(1.5, stereo=False)
    notes = ["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6", "G6"]
    for k, n in enumerate(notes):
        b.mix(synth.bell(hz(n), 0.6, 1.0, GLASS), k * 0.035, 0.16 + k * 0.012)
    b.mix(synth.sweep(500, 1300, 0.08, 1.0), 0.0, 0.35)
    b.mix(synth.bell(hz("C7"), 1.2, 1.0, BRIGHT_BELL), 0.33, 0.24)
    b.mix(synth.bell(hz("G6"), 1.2, 1.0, BRIGHT_BELL), 0.36, 0.16)
    b.mix(synth.sweep(6000, 11000, 0.8, 0.4), 0.35, 0.03)
    return b


SOUNDS = {
    "right_tap": right_tap, "wrong_tap": wrong_tap, "click": click, "reward": reward,
    "signin_claim": signin_claim, "panel_open": panel_open, "panel_close": panel_close,
    "type_tick": type_tick, "question_typing": question_typing, "piece_collected": piece_collected,
}


def main():
    out = sys.argv[1]
    names = sys.argv[2:] or list(SOUNDS)
    os.makedirs(out, exist_ok=True)
    for name in names:
        buf = SOUNDS[name]()
        buf.normalise(0.6)
        buf.write(os.path.join(out, name + ".wav"))
        print(name)


if __name__ == "__main__":
    main()
