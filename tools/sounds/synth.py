"""A small additive / FM / plucked-string synthesiser in plain Python.

Voices are rendered into float buffers (one per stereo side). A buffer can wrap: a note
that rings past the end continues at the start, which is what makes a music loop seamless.
Reverb is left to sox (see make_sounds.sh), applied over two copies of a loop so that the
tail of the end flows into the start.
"""

import array
import math
import random
import struct
import wave

RATE = 44100
TAU = 2 * math.pi

NOTE_INDEX = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7,
              "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}


def hz(name):
    """'A4' -> 440.0, 'C#5', 'Bb2' ..."""
    if isinstance(name, (int, float)):
        return float(name)
    pitch, octave = name[:-1], int(name[-1])
    midi = 12 * (octave + 1) + NOTE_INDEX[pitch]
    return 440.0 * 2 ** ((midi - 69) / 12.0)


class Buffer:
    def __init__(self, seconds, stereo=True, wrap=False):
        self.n = int(round(seconds * RATE))
        self.stereo = stereo
        self.wrap = wrap
        self.left = array.array("d", bytes(8 * self.n))
        self.right = array.array("d", bytes(8 * self.n)) if stereo else None

    def mix(self, samples, start, gain=1.0, pan=0.0):
        """Adds mono samples at time `start` seconds; pan -1 (left) .. 1 (right)."""
        i0 = int(round(start * RATE))
        angle = (pan + 1) * math.pi / 4
        gl, gr = gain * math.cos(angle) * 1.4142, gain * math.sin(angle) * 1.4142
        n = self.n
        left, right = self.left, self.right
        if not self.stereo:
            gl = gain
        for k, v in enumerate(samples):
            i = i0 + k
            if i >= n or i < 0:
                if not self.wrap:
                    if i >= n:
                        break
                    continue
                i %= n
            left[i] += v * gl
            if right is not None:
                right[i] += v * gr

    def peak(self):
        p = max(max(self.left), -min(self.left))
        if self.right is not None:
            p = max(p, max(self.right), -min(self.right))
        return p

    def normalise(self, peak=0.7):
        p = self.peak()
        if p <= 0:
            return
        k = peak / p
        for buf in (self.left, self.right):
            if buf is None:
                continue
            for i in range(len(buf)):
                buf[i] *= k

    def write(self, path):
        with wave.open(path, "wb") as w:
            w.setnchannels(2 if self.stereo else 1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            frames = array.array("h", bytes(2 * self.n * (2 if self.stereo else 1)))
            if self.stereo:
                for i in range(self.n):
                    frames[2 * i] = _clip16(self.left[i])
                    frames[2 * i + 1] = _clip16(self.right[i])
            else:
                for i in range(self.n):
                    frames[i] = _clip16(self.left[i])
            w.writeframes(frames.tobytes())


def _clip16(v):
    v = int(v * 32767)
    return 32767 if v > 32767 else (-32768 if v < -32768 else v)


# --- envelopes and filters ----------------------------------------------------------

def adsr(n, a, d, s, r, hold=None):
    """Attack, decay, sustain level, release (seconds) over n samples; release starts at
    `hold` seconds (default: so that it ends with the note)."""
    env = array.array("d", bytes(8 * n))
    A, D, R = max(1, int(a * RATE)), max(1, int(d * RATE)), max(1, int(r * RATE))
    H = int(hold * RATE) if hold is not None else max(A + D, n - R)
    for i in range(n):
        if i < A:
            v = i / A
        elif i < A + D:
            v = 1 - (1 - s) * (i - A) / D
        else:
            v = s
        if i >= H:
            v *= max(0.0, 1 - (i - H) / R)
        env[i] = v
    return env


def lowpass(samples, cutoff):
    """One-pole low-pass: gentle, warm, no ringing."""
    x = math.exp(-TAU * cutoff / RATE)
    a0, b1 = 1 - x, x
    out = array.array("d", samples)
    y = 0.0
    for i, v in enumerate(samples):
        y = a0 * v + b1 * y
        out[i] = y
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return array.array("d", (a - b for a, b in zip(samples, low)))


# --- voices ---------------------------------------------------------------------------

def fade_end(out, seconds=0.04):
    """Every voice ends on a short fade, so a note cut at the end of its buffer never
    clicks."""
    n = len(out)
    k = min(n, int(seconds * RATE))
    for i in range(n - k, n):
        out[i] *= (n - i) / k
    return out


def epiano(freq, dur, vel=1.0, bright=1.0):
    """Two-operator FM with a decaying index: the soft bell-and-felt of an electric piano."""
    n = int((dur + 1.2) * RATE)
    out = array.array("d", bytes(8 * n))
    sin, exp = math.sin, math.exp
    w = TAU * freq / RATE
    rel = int(dur * RATE)
    for i in range(n):
        t = i / RATE
        index = bright * (1.6 * exp(-t * 5.0) + 0.25)
        amp = exp(-t * 1.6) * (1 - exp(-t * 900))
        if i > rel:
            amp *= exp(-(i - rel) / RATE * 9)
        ph = w * i
        out[i] = vel * amp * (sin(ph + index * sin(ph)) + 0.18 * sin(2 * ph) * exp(-t * 3))
    return fade_end(out)


def bell(freq, dur=2.0, vel=1.0, partials=((1, 1, 1.0), (2.0, 0.45, 1.6), (3.0, 0.2, 2.4), (4.16, 0.12, 3.6),
                                            (5.43, 0.08, 5.0))):
    """Additive bell / celesta: a few partials, the higher ones dying first."""
    n = int(dur * RATE)
    out = array.array("d", bytes(8 * n))
    sin, exp = math.sin, math.exp
    for ratio, amp, decay in partials:
        w = TAU * freq * ratio / RATE
        if freq * ratio > RATE / 2.2:
            continue
        k = 1.0 / RATE * decay * 2.2
        for i in range(n):
            out[i] += vel * amp * exp(-i * k) * sin(w * i)
    attack = int(0.003 * RATE)
    for i in range(min(attack, n)):
        out[i] *= i / attack
    return fade_end(out, 0.15)


def pluck(freq, dur, vel=1.0, damping=0.996, brightness=0.5, seed=1):
    """Karplus-Strong string: a burst of noise in a tuned delay line, softened each pass."""
    rnd = random.Random(seed)
    period = max(2, int(RATE / freq))
    line = [rnd.uniform(-1, 1) for _ in range(period)]
    # Pre-soften the excitation for a rounder, nylon-like tone.
    for _ in range(int(3 * (1 - brightness)) + 1):
        line = [(line[i] + line[i - 1]) * 0.5 for i in range(period)]
    n = int(dur * RATE)
    out = array.array("d", bytes(8 * n))
    idx = 0
    for i in range(n):
        a = line[idx]
        b = line[idx - 1]
        v = damping * 0.5 * (a + b)
        line[idx] = v
        out[i] = vel * a
        idx += 1
        if idx >= period:
            idx = 0
    fade = int(0.01 * RATE)
    for i in range(max(0, n - fade), n):
        out[i] *= (n - i) / fade
    # A 2 ms onset keeps the noise burst of the pluck from clicking.
    onset = int(0.002 * RATE)
    for i in range(min(onset, n)):
        out[i] *= i / onset
    return out


_TABLE_SIZE = 4096


def _wavetable(harmonics):
    t = array.array("d", bytes(8 * _TABLE_SIZE))
    for h, amp in enumerate(harmonics, start=1):
        for i in range(_TABLE_SIZE):
            t[i] += amp * math.sin(TAU * h * i / _TABLE_SIZE)
    return t


_PAD_TABLE = _wavetable((1.0, 0.35, 0.16, 0.07))


def pad(freq, dur, vel=1.0, attack=1.2, release=1.8, detune=0.004, table=None):
    """Slow, warm chord voice: three detuned copies of a soft harmonic wave, with a
    gentle vibrato, read from a table (fast enough in plain Python)."""
    table = table or _PAD_TABLE
    total = dur + release
    n = int(total * RATE)
    env = adsr(n, attack, 0.5, 0.85, release, hold=dur)
    out = array.array("d", bytes(8 * n))
    size = _TABLE_SIZE
    sin = math.sin
    incs = [freq * (1 + d) * size / RATE for d in (-detune, 0.0, detune)]
    phases = [0.0, size * 0.31, size * 0.67]
    vib_w = TAU * 4.8 / RATE
    k = vel / 3.0
    for i in range(n):
        vib = 1 + 0.0025 * sin(vib_w * i)
        acc = 0.0
        for j in range(3):
            p = phases[j] + incs[j] * vib
            if p >= size:
                p -= size
            phases[j] = p
            acc += table[int(p)]
        out[i] = acc * env[i] * k
    return out


def bass(freq, dur, vel=1.0):
    n = int((dur + 0.3) * RATE)
    env = adsr(n, 0.012, 0.25, 0.55, 0.25, hold=dur)
    out = array.array("d", bytes(8 * n))
    sin, exp = math.sin, math.exp
    w = TAU * freq / RATE
    for i in range(n):
        t = i / RATE
        out[i] = vel * env[i] * (sin(w * i) + 0.3 * sin(2 * w * i) * exp(-t * 4) + 0.1 * sin(3 * w * i) * exp(-t * 8))
    return fade_end(out)


def noise_burst(dur, vel=1.0, cutoff_hi=9000, cutoff_lo=3000, decay=40.0, seed=7):
    rnd = random.Random(seed)
    n = int(dur * RATE)
    raw = array.array("d", (rnd.uniform(-1, 1) for _ in range(n)))
    band = highpass(lowpass(raw, cutoff_hi), cutoff_lo)
    exp = math.exp
    onset = int(0.001 * RATE)
    for i in range(n):
        band[i] *= vel * exp(-i / RATE * decay) * (min(1.0, i / onset) if onset else 1.0)
    return fade_end(band, 0.01)


def soft_kick(vel=1.0):
    n = int(0.35 * RATE)
    out = array.array("d", bytes(8 * n))
    sin, exp = math.sin, math.exp
    ph = 0.0
    for i in range(n):
        t = i / RATE
        f = 48 + 70 * exp(-t * 30)
        ph += TAU * f / RATE
        out[i] = vel * sin(ph) * exp(-t * 9) * (1 - exp(-t * 2000))
    return fade_end(out)


def sweep(f0, f1, dur, vel=1.0, shape="sine"):
    """A gliding tone (used for whooshes and sparkles)."""
    n = int(dur * RATE)
    out = array.array("d", bytes(8 * n))
    sin = math.sin
    ph = 0.0
    for i in range(n):
        x = i / n
        f = f0 * (f1 / f0) ** x
        ph += TAU * f / RATE
        out[i] = vel * sin(ph) * math.sin(math.pi * x)
    return out


def filtered_whoosh(dur, rising=True, vel=1.0, seed=3):
    """Breathy air: noise through a low-pass whose cutoff moves, with a swelling envelope."""
    rnd = random.Random(seed)
    n = int(dur * RATE)
    out = array.array("d", bytes(8 * n))
    y1 = y2 = 0.0
    for i in range(n):
        x = i / n
        pos = x if rising else 1 - x
        cutoff = 400 + 5200 * pos ** 1.6
        a = math.exp(-TAU * cutoff / RATE)
        v = rnd.uniform(-1, 1)
        y1 = (1 - a) * v + a * y1
        y2 = (1 - a) * y1 + a * y2
        env = math.sin(math.pi * min(1.0, x * (1.25 if rising else 1.0))) ** 1.5 if x < 0.999 else 0.0
        out[i] = vel * y2 * env * 3.0
    return out


def concat_mix(parts, total):
    """Mixes (start_seconds, samples, gain) into one mono array of `total` seconds."""
    buf = Buffer(total, stereo=False)
    for start, samples, gain in parts:
        buf.mix(samples, start, gain)
    return buf


def rms_db(samples):
    if not samples:
        return -120.0
    s = sum(v * v for v in samples) / len(samples)
    return 10 * math.log10(s) if s > 0 else -120.0


def read_wav(path):
    with wave.open(path, "rb") as w:
        ch, width, n = w.getnchannels(), w.getsampwidth(), w.getnframes()
        raw = w.readframes(n)
    data = struct.unpack("<%dh" % (n * ch), raw)
    chans = [array.array("d", (v / 32768.0 for v in data[c::ch])) for c in range(ch)]
    return chans
