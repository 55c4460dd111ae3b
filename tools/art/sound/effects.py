"""The thirty-three sound effects, one recipe each.

Every recipe returns mono samples; levelling and encoding happen later, so
recipes only care about shape and timbre. Notes are in semitones from A4.
"""

import numpy as np

from .synth import (BELL, MARIMBA, RATE, adsr, band, decay, glide, join, noise, note_hz,
                    place, reverb, samples, saw_partials, silence, square_partials,
                    swept_band, tone)

C5, D5, E5, G5, A5 = 3, 5, 7, 10, 12
C6, E6, G6, B6, C7, E7 = 15, 19, 22, 26, 27, 31


def ring(semitones, seconds, partials=BELL, tau=None):
    """A struck, decaying note."""
    x = tone(note_hz(semitones), seconds, partials)
    return x * decay(len(x), tau or seconds / 4)


def sequence(notes, step, seconds, partials=BELL, tau=None):
    """Notes struck `step` seconds apart, each ringing for `seconds`."""
    out = silence(step * (len(notes) - 1) + seconds)
    for i, n in enumerate(notes):
        place(out, ring(n, seconds, partials, tau), samples(i * step))
    return out


def brass(semitones, seconds, vibrato=5.0):
    """A bright held note for fanfares: a saw with a soft swell and vibrato."""
    n = samples(seconds)
    t = np.arange(n) / RATE
    f = note_hz(semitones) * (1 + 0.006 * np.sin(2 * np.pi * vibrato * t) * np.minimum(1, t * 3))
    x = tone(f, partials=saw_partials(10, 1.3))
    return x * adsr(n, 0.04, 0.1, 0.75, min(0.25, seconds / 3))


def chord(notes, seconds, voice=brass):
    return sum(voice(n, seconds) for n in notes) / len(notes)


def thump(f0, f1, seconds):
    """A falling sine: the body of a hit, shot or kick."""
    x = tone(glide(f0, f1, seconds, 0.5))
    return x * decay(len(x), seconds / 3)


def hiss(seconds, seed, low=None, high=None, tau=None):
    x = band(noise(seconds, seed), low, high)
    return x / (np.max(np.abs(x)) + 1e-9) * decay(len(x), tau or seconds / 4)


def coins(count, spread, seed, low=C6, high=C7 + 5):
    """Many small coin chimes landing at random moments."""
    rng = np.random.default_rng(seed)
    out = silence(spread + 0.6)
    for _ in range(count):
        note = rng.uniform(low, high)
        place(out, ring(note, 0.5, ((1, 1.0), (2.42, 0.6), (5.1, 0.3)), 0.12),
              samples(rng.uniform(0, spread)), rng.uniform(0.4, 1.0))
    return out


def sparkle(seconds, seed, count=14):
    return coins(count, seconds, seed, low=E7, high=E7 + 10) * 0.5


# --- Interface -------------------------------------------------------------

def click():
    body = ring(C7 + 2, 0.05, ((1, 1.0), (1.5, 0.4)), 0.008)
    return body + 0.4 * hiss(0.05, 11, low=3000, tau=0.004)


def tick():
    # A woodblock: a hollow, quickly dying pair of partials.
    return ring(G5 + 12, 0.09, ((1, 1.0), (2.6, 0.35)), 0.018) + 0.2 * hiss(0.09, 12, 2000, 6000, 0.005)


def pop_up():
    x = tone(glide(260, 900, 0.14, 0.7), partials=((1, 1.0), (2, 0.15)))
    return x * adsr(len(x), 0.005, 0.05, 0.7, 0.06)


def countdown():
    # Three beeps a second apart, then a higher one that holds.
    out = silence(3.5)
    for i in range(3):
        b = tone(note_hz(A5), 0.16, square_partials(4, 1.6))
        place(out, b * adsr(len(b), 0.005, 0.02, 0.8, 0.05), samples(i))
    last = tone(note_hz(A5 + 12), 0.45, square_partials(4, 1.6))
    place(out, last * adsr(len(last), 0.005, 0.05, 0.8, 0.2), samples(3))
    return out


# --- Guns, hits and misses -------------------------------------------------

def gun(level):
    """A shot that grows heavier from level 0 (a light bubble gun) to level 5
    (a deep cannon): lower pitch, longer body, more blast."""
    k = level / 5.0
    seconds = 0.22 + 0.5 * k
    zap = tone(glide(1500 - 900 * k, 300 - 200 * k, 0.12 + 0.1 * k, 0.6),
               partials=square_partials(3, 1.5))
    zap *= decay(len(zap), 0.04 + 0.04 * k)
    body = thump(220 - 130 * k, 50 - 15 * k, seconds)
    blast = hiss(seconds, 20 + level, low=200 + 400 * (1 - k), high=2500 + 4000 * (1 - k),
                 tau=0.03 + 0.12 * k)
    out = silence(seconds + 0.1)
    place(out, (0.8 - 0.4 * k) * zap, 0)
    place(out, (0.4 + 0.8 * k) * body, 0)
    place(out, (0.3 + 0.6 * k) * blast, 0)
    out = np.tanh(out * (1.5 + 2.0 * k))
    return reverb(out, 0.3 + 0.5 * k, 0.15 + 0.1 * k, 30 + level)


def bantrung():
    # A bullet bursts into its net: a soft boom with a splash of bubbles.
    out = 0.9 * thump(300, 70, 0.35) + 0.5 * hiss(0.35, 41, 400, 4000, 0.06)
    return reverb(join(out, silence(0.1)), 0.4, 0.2, 42)


def bantrung_2():
    # A fish is struck: a quick meaty smack plus a bright net twang.
    smack = 0.8 * thump(500, 140, 0.18) + 0.6 * hiss(0.18, 43, 800, 6000, 0.02)
    twang = 0.3 * ring(E6, 0.25, ((1, 1.0), (2.01, 0.5)), 0.06)
    out = silence(0.35)
    place(out, smack, 0)
    place(out, twang, samples(0.01))
    return out


def bantruot():
    # A miss: a dull swish that fades away.
    x = noise(0.35, 44)
    return 0.8 * swept_band(x, glide(2500, 500, 0.35), 0.5) * adsr(len(x), 0.03, 0.1, 0.5, 0.2)


def splash(seconds, seed):
    """Bubbles: short rising sine chirps scattered in time."""
    rng = np.random.default_rng(seed)
    out = silence(seconds + 0.1)
    for _ in range(int(seconds * 30)):
        f = rng.uniform(500, 1600)
        chirp = tone(glide(f, f * rng.uniform(1.4, 2.2), 0.05, 0.5))
        place(out, chirp * decay(len(chirp), 0.015), samples(rng.uniform(0, seconds)),
              rng.uniform(0.2, 0.6))
    return out


def hetdan():
    # Out of ammunition: the dry click of an empty gun, then a low buzz twice.
    out = silence(0.6)
    place(out, 0.7 * hiss(0.03, 50, 1500, 8000, 0.006), 0)
    for i in range(2):
        b = tone(110, 0.14, square_partials(8, 1.0))
        place(out, 0.5 * b * adsr(len(b), 0.005, 0.02, 0.9, 0.03), samples(0.12 + 0.2 * i))
    return out


def laze():
    # The laser: a charge-up whine, then a wide roaring beam sweeping down.
    charge = tone(glide(300, 2400, 0.35, 1.5), partials=saw_partials(6, 1.2))
    charge *= adsr(len(charge), 0.05, 0.1, 0.8, 0.05) * 0.35
    n = samples(1.4)
    t = np.arange(n) / RATE
    f = glide(900, 140, 1.4, 0.8) * (1 + 0.02 * np.sin(2 * np.pi * 31 * t))
    beam = tone(f, partials=saw_partials(14, 0.9)) + tone(f * 1.01, partials=saw_partials(14, 0.9))
    beam = swept_band(beam, glide(4000, 600, 1.4), 1.2) * adsr(n, 0.01, 0.2, 0.7, 0.5)
    roar = swept_band(noise(1.4, 60), glide(6000, 800, 1.4), 0.8) * adsr(n, 0.01, 0.3, 0.5, 0.6)
    out = silence(1.9)
    place(out, charge, 0)
    place(out, 0.6 * beam + 0.35 * roar, samples(0.3))
    return reverb(out, 0.6, 0.2, 61)


def vohieuhoa():
    # Disabled: a power-down sweep that sags and dies.
    x = tone(glide(700, 60, 0.9, 0.7), partials=saw_partials(12, 1.1))
    x = swept_band(x, glide(3000, 200, 0.9), 1.0)
    return x * adsr(len(x), 0.01, 0.2, 0.8, 0.4)


def change_gun():
    # Two metallic clacks: the turret swinging to the next gun.
    out = silence(0.35)
    for i, f in enumerate((900, 1300)):
        clack = hiss(0.12, 70 + i, 1200, 9000, 0.01) + 0.5 * ring(0, 0.12, ((f / 440, 1.0), (f * 2.3 / 440, 0.5)), 0.03)
        place(out, clack, samples(0.09 * i))
    return out


def chon_sung():
    # A gun is chosen: a quick ratchet rising to a bright ping.
    out = silence(0.55)
    for i in range(5):
        place(out, 0.5 * hiss(0.02, 80 + i, 2000 + 600 * i, 10000, 0.004), samples(0.035 * i))
    place(out, 0.6 * ring(B6, 0.35, BELL, 0.09), samples(0.18))
    return out


# --- Coins, items and rewards ----------------------------------------------

def coin():
    return sequence([B6, E7], 0.07, 0.5, partials=((1, 1.0), (2.42, 0.5), (5.1, 0.2)), tau=0.12)


def andiem():
    # Points from a fish: a bright double chime with a little sparkle.
    out = sequence([E6, B6, E7], 0.06, 0.45, partials=((1, 1.0), (2.42, 0.4)), tau=0.1)
    place(out, sparkle(0.3, 90, 6), samples(0.1))
    return out


def gold():
    # A heap of gold coins pouring down.
    return coins(26, 0.8, 91)


def antienca():
    # A big catch: a shower of coins under a rising golden fanfare.
    out = silence(2.4)
    place(out, coins(40, 1.6, 92), 0, 0.8)
    place(out, sequence([C6, E6, G6, C7], 0.09, 0.8, MARIMBA, 0.2), samples(0.05), 0.7)
    place(out, chord([C5, E5, G5, C6], 1.2), samples(0.45), 0.6)
    return reverb(out, 1.0, 0.25, 93)


def get_item():
    # Something magic received: an upward glissando with a shimmer.
    notes = [C6, D5 + 12, E6, G6, A5 + 12, C7]
    out = sequence(notes, 0.045, 0.5, ((1, 1.0), (2, 0.3)), 0.12)
    place(out, sparkle(0.5, 100), samples(0.15))
    return reverb(out, 0.8, 0.25, 101)


def get_item_2():
    # An item flies from the fish: bubbly whoosh rising into a ping.
    x = noise(0.5, 110)
    whoosh = swept_band(x, glide(400, 5000, 0.5, 0.8), 0.4) * adsr(len(x), 0.2, 0.1, 0.8, 0.15)
    out = silence(0.9)
    place(out, 0.6 * whoosh, 0)
    place(out, 0.5 * splash(0.4, 111), 0)
    place(out, 0.6 * ring(E7, 0.4, BELL, 0.1), samples(0.42))
    return out


def bonus_time():
    # Bonus time begins: a rising run under a sustained bright chord.
    run = sequence([C5, E5, G5, C6, E6, G6, C7], 0.07, 0.4, MARIMBA, 0.12)
    out = silence(1.8)
    place(out, run, 0)
    place(out, chord([C6, E6, G6], 1.1), samples(0.5), 0.5)
    place(out, sparkle(1.2, 120), samples(0.5))
    return reverb(out, 0.9, 0.25, 121)


def bonus_time_2():
    # Bonus time is running out: a jingling bell pattern, twice.
    pattern = [G6, E6, G6, C7]
    out = sequence(pattern + pattern, 0.12, 0.35, BELL, 0.08)
    return reverb(out, 0.6, 0.2, 122)


def catch_success():
    out = sequence([C6, E6, G6], 0.08, 0.5, MARIMBA, 0.15)
    place(out, 0.7 * ring(C7, 0.6, BELL, 0.2), samples(0.24))
    return reverb(out, 0.6, 0.2, 130)


def catch_fail():
    # A deflating "wah-wah": two notes bending down.
    out = silence(0.9)
    for i, (a, b) in enumerate(((E5, D5), (D5, C5 - 1))):
        n = tone(glide(note_hz(a), note_hz(b), 0.38, 2.0), partials=square_partials(5, 1.8))
        place(out, n * adsr(len(n), 0.02, 0.1, 0.7, 0.15), samples(0.4 * i))
    return out


def level_up_1():
    out = sequence([C5, E5, G5, C6], 0.08, 0.45, MARIMBA, 0.14)
    place(out, sparkle(0.4, 140, 8), samples(0.25))
    return reverb(out, 0.6, 0.2, 141)


def level_up():
    # A full level-up: arpeggio, then a held fanfare chord with sparkle.
    out = silence(2.2)
    place(out, sequence([C5, E5, G5, C6, E6, G6], 0.07, 0.4, MARIMBA, 0.12), 0)
    place(out, chord([C5, G5, C6, E6], 1.3), samples(0.45), 0.7)
    place(out, sparkle(1.0, 150), samples(0.45))
    return reverb(out, 1.0, 0.25, 151)


# --- Match ends ------------------------------------------------------------

def finishmatch():
    # The round is over: a deep gong under two bright bell strokes.
    gong = tone(glide(note_hz(C5 - 24) * 1.02, note_hz(C5 - 24), 2.0),
                partials=((1, 1.0), (2.1, 0.6), (3.4, 0.4), (5.2, 0.25), (7.6, 0.1)))
    gong *= decay(len(gong), 0.6, attack=0.005)
    out = silence(2.2)
    place(out, 0.8 * gong, 0)
    place(out, sequence([G5, C6], 0.25, 1.2, BELL, 0.35), samples(0.05), 0.5)
    return reverb(out, 1.2, 0.25, 160)


def win():
    # Victory fanfare: da-da-da-daaa in bright brass on a major chord.
    out = silence(2.6)
    for i, (n, dur) in enumerate(((G5 - 12, 0.14), (G5 - 12, 0.14), (G5 - 12, 0.14))):
        place(out, chord([n, n + 4, n + 7], dur), samples(0.16 * i))
    place(out, chord([C5, E5, G5, C6], 1.5), samples(0.5))
    place(out, sparkle(1.3, 170), samples(0.55))
    return reverb(out, 1.0, 0.25, 171)


def thua():
    # Defeat: the classic sad trombone, three steps down and a wobbling sigh.
    out = silence(2.4)
    for i, n in enumerate((-2, -3, -4)):  # G4, F#4, F4
        place(out, brass(n - 12, 0.4, vibrato=0.0), samples(0.42 * i), 0.8)
    place(out, brass(-5 - 12, 1.1, vibrato=6.0), samples(1.26), 0.8)  # E4, wobbling
    return reverb(band(out, high=2500), 0.7, 0.2, 180)


EFFECTS = {
    "andiem": andiem,
    "antienca": antienca,
    "bantrung": bantrung,
    "bantrung_2": bantrung_2,
    "bantruot": bantruot,
    "bonus_time": bonus_time,
    "bonus_time_2": bonus_time_2,
    "catch_fail": catch_fail,
    "catch_success": catch_success,
    "change_gun": change_gun,
    "chon_sung": chon_sung,
    "click": click,
    "coin": coin,
    "countdown": countdown,
    "finishmatch": finishmatch,
    "get_item": get_item,
    "get_item_2": get_item_2,
    "gold": gold,
    "hetdan": hetdan,
    "laze": laze,
    "level_up_1": level_up_1,
    "level_up": level_up,
    "pop_up": pop_up,
    **{f"gun_{level}": (lambda level=level: gun(level)) for level in range(6)},
    "thua": thua,
    "tick": tick,
    "vohieuhoa": vohieuhoa,
    "win": win,
}
