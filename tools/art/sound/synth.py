"""Building blocks of the game's sounds: oscillators, envelopes, noise,
filters and reverb on numpy arrays of float samples at RATE.

Everything is a pure function of its arguments (noise takes a seed), so a
sound renders to the same samples every time.
"""

import numpy as np

RATE = 44100


def samples(seconds):
    return max(1, int(round(seconds * RATE)))


def note_hz(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


def glide(f0, f1, seconds, curve=1.0):
    """A per-sample frequency moving from f0 to f1; curve > 1 lingers near f0,
    and the move is exponential so equal times sound like equal intervals."""
    t = np.linspace(0.0, 1.0, samples(seconds)) ** curve
    return f0 * (f1 / f0) ** t


def tone(freq, seconds=None, partials=((1, 1.0),), phase=0.0):
    """Additive oscillator. `freq` is a number or a per-sample array;
    `partials` are (ratio, amplitude) pairs. Partials above the Nyquist
    frequency are left out so high notes never alias."""
    if np.isscalar(freq):
        freq = np.full(samples(seconds), float(freq))
    base = 2 * np.pi * np.cumsum(freq) / RATE + phase
    out = np.zeros(len(freq))
    for ratio, amp in partials:
        audible = freq * ratio < RATE * 0.45
        out += amp * np.sin(base * ratio) * audible
    return out


def saw_partials(count, rolloff=1.0):
    return tuple((n, 1.0 / n ** rolloff) for n in range(1, count + 1))


def square_partials(count, rolloff=1.0):
    return tuple((n, 1.0 / n ** rolloff) for n in range(1, 2 * count, 2))


BELL = ((1, 1.0), (2.76, 0.5), (5.4, 0.25), (8.93, 0.12))
MARIMBA = ((1, 1.0), (3.93, 0.25), (9.4, 0.06))


def noise(seconds, seed):
    return np.random.default_rng(seed).uniform(-1.0, 1.0, samples(seconds))


def decay(n, seconds, attack=0.002):
    """Percussive envelope: a short linear attack, then exponential decay
    with the given time constant."""
    t = np.arange(n) / RATE
    env = np.exp(-t / seconds)
    a = min(n, samples(attack))
    env[:a] *= np.linspace(0.0, 1.0, a)
    return env


def adsr(n, attack, decay_s, sustain, release):
    """Held-note envelope over n samples; the release ends at the last sample."""
    a, d, r = samples(attack), samples(decay_s), samples(release)
    hold = max(0, n - a - d - r)
    env = np.concatenate([
        np.linspace(0.0, 1.0, a, endpoint=False),
        np.linspace(1.0, sustain, d, endpoint=False),
        np.full(hold, sustain),
        np.linspace(sustain, 0.0, r),
    ])
    return np.resize(env, n) if len(env) != n else env


def band(x, low=None, high=None, soft=0.15):
    """Zero-phase band filter in the frequency domain; `soft` widens the
    edges (as a fraction of the edge frequency) so nothing rings."""
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1.0 / RATE)
    gain = np.ones(len(f))
    if low is not None:
        gain *= np.clip((f - low * (1 - soft)) / (2 * low * soft), 0.0, 1.0)
    if high is not None:
        gain *= np.clip((high * (1 + soft) - f) / (2 * high * soft), 0.0, 1.0)
    return np.fft.irfft(spectrum * gain, len(x))


def swept_band(x, centres, width=0.6, block=1024):
    """Band-pass whose centre follows `centres` (one value per sample), done
    in overlapping windowed blocks: the sound of a whoosh or a filter sweep."""
    hop = block // 2
    window = np.hanning(block)
    padded = np.concatenate([x, np.zeros(block)])
    out = np.zeros(len(padded))
    f = np.fft.rfftfreq(block, 1.0 / RATE)
    for start in range(0, len(x), hop):
        centre = centres[min(start + hop, len(x) - 1)]
        gain = np.exp(-0.5 * (np.log2(np.maximum(f, 1.0) / centre) / width) ** 2)
        chunk = np.fft.irfft(np.fft.rfft(padded[start:start + block] * window) * gain, block)
        out[start:start + block] += chunk
    return out[:len(x)]


def reverb(x, seconds, wet, seed, circular=False):
    """Room reverb by convolution with decaying, darkening noise. With
    `circular` the tail wraps round to the start, so a music loop stays
    seamless."""
    ir_n = samples(seconds)
    ir = noise(seconds, seed) * np.exp(-np.arange(ir_n) / RATE / (seconds / 6.0))
    ir = band(ir, low=120, high=5000)
    ir /= np.sqrt(np.sum(ir ** 2))
    n = len(x) if circular else len(x) + ir_n
    spectrum = np.fft.rfft(x, n) * np.fft.rfft(ir, n)
    tail = np.fft.irfft(spectrum, n)
    dry = np.concatenate([x, np.zeros(n - len(x))])
    return dry + wet * tail


def place(buffer, sound, at, gain=1.0, circular=False):
    """Add `sound` into `buffer` from sample `at`; with `circular` whatever
    runs past the end continues at the start."""
    n = len(buffer)
    if circular:
        at %= n
        for offset in range(0, len(sound), n):
            piece = sound[offset:offset + n]
            head = min(len(piece), n - at)
            buffer[at:at + head] += gain * piece[:head]
            buffer[:len(piece) - head] += gain * piece[head:]
    else:
        end = min(n, at + len(sound))
        if end > at:
            buffer[at:end] += gain * sound[:end - at]


def join(*parts):
    return np.concatenate(parts)


def silence(seconds):
    return np.zeros(samples(seconds))
