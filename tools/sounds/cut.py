#!/usr/bin/python3
"""Cuts a rendered track and brings it to the music's loudness.

    /usr/bin/python3 tools/sounds/cut.py IN.wav OUT.wav START LENGTH (loop|once)

START and LENGTH are in samples. A loop's first 50 ms are cross-faded from what the render plays right
after the kept part (the true continuation of its end) into the part itself, so the end runs into the
start without a step even where the synthesiser's own modulation (chorus, vibrato) does not repeat
exactly; a one-off piece gets a short fade-in and a 0.5 s fade-out. The result is scaled to an RMS
of MUSIC_RMS_DB with peaks below -1 dBFS, a level under the effects' (see synth.py), so the effects
sit above the music at equal settings.
"""
import sys
import wave

import numpy as np

MUSIC_RMS_DB = -18.0
PEAK_DB = -1.0


def main():
    src, dst, start, length, kind = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
    with wave.open(src, "rb") as w:
        channels, rate = w.getnchannels(), w.getframerate()
        assert w.getsampwidth() == 2 and rate == 48000, "expected 16-bit 48 kHz"
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").reshape(-1, channels).astype(float) / 32768
    if start + length > len(data):
        sys.exit(f"{src}: the render is shorter ({len(data)} samples) than the part to keep")
    part = data[start:start + length].copy()
    if kind == "loop":
        seam = int(0.05 * rate)
        if start + length + seam > len(data):
            sys.exit(f"{src}: the render ends too soon after the loop for its seam")
        after = data[start + length:start + length + seam]
        ramp = np.linspace(0, 1, seam)[:, None]
        part[:seam] = after * (1 - ramp) + part[:seam] * ramp
    if kind == "once":
        fade_in, fade_out = int(0.005 * rate), int(0.5 * rate)
        part[:fade_in] *= np.linspace(0, 1, fade_in)[:, None]
        part[-fade_out:] *= np.linspace(1, 0, fade_out)[:, None]
    rms = np.sqrt(np.mean(part ** 2))
    part *= 10 ** (MUSIC_RMS_DB / 20) / max(rms, 1e-9)
    peak = np.max(np.abs(part))
    if peak > 10 ** (PEAK_DB / 20):
        part *= 10 ** (PEAK_DB / 20) / peak
    pcm = np.clip(np.round(part * 32767), -32768, 32767).astype("<i2")
    with wave.open(dst, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


if __name__ == "__main__":
    main()
