"""Levelling samples and encoding them to MP3 with lame.

Effects are levelled to one RMS and music a little below it, each with a
peak ceiling, so nothing in the game jumps out or clips.
"""

import io
import os
import subprocess
import tempfile
import wave

import numpy as np

from .synth import RATE

EFFECT_RMS_DB = -16.0
MUSIC_RMS_DB = -20.0
PEAK = 0.89  # -1 dBFS

# Fixed encoder settings: constant bit rate, no ReplayGain scan, so the same
# samples always give the same bytes.
EFFECT_LAME = ["-b", "64", "-m", "m", "--noreplaygain", "-q", "2"]
MUSIC_LAME = ["-b", "112", "-m", "j", "--noreplaygain", "-q", "2"]


def level(x, rms_db):
    """Scale to the target RMS unless that would push a peak past the ceiling."""
    rms = np.sqrt(np.mean(x ** 2))
    peak = np.max(np.abs(x))
    if rms == 0:
        return x
    return x * min(10 ** (rms_db / 20) / rms, PEAK / peak)


def wav_bytes(channels):
    """16-bit PCM WAV of one or two float channels, rounded without dither."""
    frames = np.stack(channels, axis=1)
    pcm = np.clip(np.round(frames * 32767), -32768, 32767).astype("<i2")
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
    return buffer.getvalue()


def mp3_bytes(channels, lame_args):
    with tempfile.TemporaryDirectory() as tmp:
        src, dst = os.path.join(tmp, "in.wav"), os.path.join(tmp, "out.mp3")
        with open(src, "wb") as f:
            f.write(wav_bytes(channels))
        subprocess.run(["lame", "--quiet", *lame_args, src, dst], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        with open(dst, "rb") as f:
            return f.read()
