"""The six music loops: soft pads, bell arpeggios, a round bass, a light
melody and, in the room themes, gentle drums and bubbles.

Each loop is rendered into a circular buffer (a note that rings past the end
continues at the start, and so does the reverb), then turned so that it
starts on a zero crossing: played again and again it has no seam.
"""

from dataclasses import dataclass

import numpy as np

from .synth import (MARIMBA, RATE, adsr, band, decay, glide, noise, note_hz, place, reverb,
                    samples, saw_partials, tone)

MAJOR = [0, 2, 4, 5, 7, 9, 11]
PENTATONIC = [0, 2, 4, 7, 9]


@dataclass(frozen=True)
class Track:
    name: str
    bpm: float
    key: int             # tonic, in semitones from A4
    progression: tuple   # one scale degree (0 = I) per bar, repeated to fill the loop
    bars: int
    arp_per_beat: int    # 2 = eighth notes, 4 = sixteenths
    drums: bool
    seed: int


TRACKS = [
    # The lobby: slow and calm, pads and bells, no drums.
    Track("menu", 72, -4, (0, 4, 5, 3, 0, 2, 3, 4), 8, 2, False, 1),
    # The room: livelier, each with its own key, pace and turn of harmony.
    Track("theme_0", 116, 3, (0, 5, 3, 4), 16, 4, True, 2),
    Track("theme_1", 124, -2, (0, 3, 5, 4), 16, 4, True, 3),
    Track("theme_2", 108, 5, (5, 3, 0, 4), 16, 4, True, 4),
    Track("theme_3", 132, 0, (0, 2, 3, 4), 16, 4, True, 5),
    Track("theme_4", 100, -6, (3, 4, 2, 5, 1, 4, 0, 0), 12, 4, True, 6),
]


def scale_note(key, degree, octave=0):
    """Semitone of a major-scale degree (any integer) above the tonic."""
    return key + MAJOR[degree % 7] + 12 * (degree // 7 + octave)


def triad(key, degree, octave=0):
    return [scale_note(key, degree + step, octave) for step in (0, 2, 4)]


# --- Voices ----------------------------------------------------------------

def pad(semitone, seconds, detune):
    n = samples(seconds)
    f = note_hz(semitone) * 2 ** (detune / 1200)
    x = tone(f, seconds, saw_partials(7, 1.7)) + 0.6 * tone(f * 2.003, seconds, ((1, 0.3),))
    return x * adsr(n, 0.5, 0.4, 0.8, 0.8)


def bell(semitone, seconds):
    x = tone(note_hz(semitone), seconds, MARIMBA)
    return x * decay(len(x), seconds / 3)


def bass(semitone, seconds):
    x = tone(note_hz(semitone), seconds, ((1, 1.0), (2, 0.35), (3, 0.1)))
    return x * decay(len(x), seconds / 2, attack=0.008) * adsr(len(x), 0.001, 0.0, 1.0, 0.05)


def lead(semitone, seconds):
    n = samples(seconds)
    t = np.arange(n) / RATE
    f = note_hz(semitone) * (1 + 0.005 * np.sin(2 * np.pi * 5.2 * t) * np.minimum(1, t * 4))
    # Odd partials falling fast: a soft flute-like tone.
    x = tone(f, partials=((1, 1.0), (3, 0.12), (5, 0.04), (2, 0.08)))
    return x * adsr(n, 0.02, 0.08, 0.7, min(0.15, seconds / 2))


def kick():
    x = tone(glide(140, 45, 0.25, 0.4))
    return x * decay(len(x), 0.09, attack=0.001)


def shaker(seed):
    x = band(noise(0.06, seed), low=6000)
    return x * decay(len(x), 0.012, attack=0.004)


def clap(seed):
    x = band(noise(0.2, seed), 900, 5000)
    return x * decay(len(x), 0.05, attack=0.001)


def bubble(rng):
    f = rng.uniform(400, 1100)
    x = tone(glide(f, f * rng.uniform(1.6, 2.4), 0.08, 0.5))
    return x * decay(len(x), 0.025)


# --- Arrangement -----------------------------------------------------------

class Mix:
    """Two circular channels; sounds are placed at beat positions with a pan."""

    def __init__(self, track):
        self.beat = 60.0 / track.bpm
        self.n = samples(track.bars * 4 * self.beat)
        self.left = np.zeros(self.n)
        self.right = np.zeros(self.n)

    def at(self, beat):
        return samples(beat * self.beat)

    def add(self, sound, beat, gain, pan=0.0):
        """pan from -1 (left) to 1 (right), equal power."""
        angle = (pan + 1) * np.pi / 4
        place(self.left, sound, self.at(beat), gain * np.cos(angle), circular=True)
        place(self.right, sound, self.at(beat), gain * np.sin(angle), circular=True)


def melody(track, rng):
    """(beat, length in beats, semitone) notes: steps through the pentatonic
    scale, leaning on chord tones at the start of each bar, resting now and
    then so it breathes."""
    notes = []
    position = 4  # index into the two-octave pentatonic ladder
    ladder = [track.key + PENTATONIC[i % 5] + 12 * (i // 5) for i in range(10)]
    for bar in range(track.bars):
        degree = track.progression[bar % len(track.progression)]
        chord_tones = {n % 12 for n in triad(track.key, degree)}
        beat = 0.0
        while beat < 4:
            length = rng.choice([0.5, 0.5, 1.0, 1.0, 1.5]) if beat < 3 else 4 - beat
            length = min(length, 4 - beat)
            if rng.random() < 0.22 and beat > 0:
                beat += length
                continue
            position = int(np.clip(position + rng.choice([-2, -1, -1, 1, 1, 2]), 0, len(ladder) - 1))
            if beat == 0:
                # Land on the nearest chord tone on the downbeat.
                candidates = [i for i, n in enumerate(ladder) if n % 12 in chord_tones]
                if candidates:
                    position = min(candidates, key=lambda i: abs(i - position))
            notes.append((bar * 4 + beat, length, ladder[position]))
            beat += length
    return notes


def render(track):
    """The loop as (left, right) float channels."""
    rng = np.random.default_rng(track.seed)
    mix = Mix(track)
    calm = not track.drums
    for bar in range(track.bars):
        degree = track.progression[bar % len(track.progression)]
        chord = triad(track.key, degree, -1)
        start = bar * 4
        bar_seconds = 4 * mix.beat
        # Pad: the chord held over the bar, one detuned copy each side.
        for i, note in enumerate(chord):
            mix.add(pad(note, bar_seconds + 0.6, -7), start, 0.10, -0.6 + 0.3 * i)
            mix.add(pad(note, bar_seconds + 0.6, 7), start, 0.10, 0.6 - 0.3 * i)
        # Arpeggio over two octaves, swaying left and right.
        tones = triad(track.key, degree, 0) + triad(track.key, degree, 1)
        up_down = tones + tones[-2:0:-1]
        steps = 4 * track.arp_per_beat
        for s in range(steps):
            note = up_down[(s + bar) % len(up_down)]
            gain = 0.16 if s % track.arp_per_beat == 0 else 0.11
            mix.add(bell(note, 0.7 if calm else 0.4), start + s / track.arp_per_beat,
                    gain * (0.8 if calm else 1.0), 0.5 * np.sin(s * np.pi / 4))
        # Bass: root on the beats, a fifth for movement in the livelier loops.
        root = scale_note(track.key, degree, -3 if track.key > 0 else -2)
        if calm:
            mix.add(bass(root, 2.5 * mix.beat), start, 0.30)
            mix.add(bass(root + 7, 1.5 * mix.beat), start + 2.5, 0.22)
        else:
            for beat, interval in ((0, 0), (1.5, 0), (2, 7), (3, 0), (3.5, 12)):
                mix.add(bass(root + interval, 0.9 * mix.beat), start + beat, 0.30)
        if track.drums:
            for beat in (0, 2, 2.75):
                mix.add(kick(), start + beat, 0.45)
            for beat in (1, 3):
                mix.add(clap(track.seed * 100 + bar * 4 + beat), start + beat, 0.12, 0.1)
            for s in range(8):
                mix.add(shaker(track.seed * 1000 + bar * 8 + s), start + s / 2 + 0.25,
                        0.06 if s % 2 else 0.04, 0.4)
        # Bubbles rising now and then: the sea around the music.
        for _ in range(rng.integers(1, 4)):
            mix.add(bubble(rng), start + rng.uniform(0, 4), 0.05, rng.uniform(-0.8, 0.8))
    for beat, length, note in melody(track, rng):
        mix.add(lead(note, length * mix.beat * 0.95), beat, 0.15 if calm else 0.17, 0.15)
    left = reverb(mix.left, 2.2, 0.35, track.seed * 7 + 1, circular=True)
    right = reverb(mix.right, 2.2, 0.35, track.seed * 7 + 2, circular=True)
    return seam_at_zero(left, right)


def seam_at_zero(left, right):
    """Turn the loop so that it starts where the left channel crosses zero
    and the right is nearest to it, within the first tenth of a second."""
    window = samples(0.1)
    crossings = np.nonzero((left[:window] <= 0) & (left[1:window + 1] > 0))[0] + 1
    if len(crossings) == 0:
        return left, right
    best = crossings[np.argmin(np.abs(right[crossings]) + np.abs(left[crossings]))]
    return np.roll(left, -best), np.roll(right, -best)
