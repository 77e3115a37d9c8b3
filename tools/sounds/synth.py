#!/usr/bin/python3
"""The game's sound effects, made from oscillators, noise, envelopes, filters and pitch sweeps.

    /usr/bin/python3 tools/sounds/synth.py OUT_DIR      # writes OUT_DIR/<name>.wav for every effect

Every effect is 48 kHz mono, starts and ends at zero (short fades, so no clicks), and is normalised
to a common loudness (RMS over its loud part) with a peak ceiling, so the volume scales the game
sets are the only difference in level. The random choices are seeded: the same files every run.
Needs numpy (Debian: python3-numpy).
"""
import os
import sys
import wave

import numpy as np

RATE = 48000
TARGET_RMS_DB = -12.0   # loudness every effect is brought to
PEAK_DB = -1.0          # no sample above this
rng = np.random.default_rng(17)


def t_axis(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def sweep_phase(f0, f1, seconds, curve="exp"):
    """Phase of a tone gliding from f0 to f1 Hz over the duration."""
    n = int(seconds * RATE)
    x = np.linspace(0.0, 1.0, n, endpoint=False)
    freq = f0 * (f1 / f0) ** x if curve == "exp" else f0 + (f1 - f0) * x
    return 2 * np.pi * np.cumsum(freq) / RATE


def sine(phase):
    return np.sin(phase)


def tri(phase):
    return 2 / np.pi * np.arcsin(np.sin(phase))


def soft_square(phase, harmonics=7):
    out = np.zeros_like(phase)
    for k in range(1, harmonics * 2, 2):
        out += np.sin(k * phase) / k
    return out * 4 / np.pi


def noise(seconds):
    return rng.uniform(-1.0, 1.0, int(seconds * RATE))


def env_adsr(seconds, attack, decay, sustain, release, curve=3.0):
    """Attack-decay-sustain-release over the whole length (release at the end)."""
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    e = np.empty(n)
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    d = sustain + (1 - sustain) * np.exp(-curve * np.clip(t - attack, 0, None) / max(decay, 1e-4))
    e[:] = np.where(t < attack, a, d)
    rel_start = seconds - release
    r = np.clip((seconds - t) / max(release, 1e-4), 0, 1)
    e *= np.where(t > rel_start, r, 1.0)
    return e


def env_perc(seconds, attack, tau):
    t = np.arange(int(seconds * RATE)) / RATE
    return np.clip(t / max(attack, 1e-4), 0, 1) * np.exp(-np.clip(t - attack, 0, None) / tau)


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff may be an array (a sweep)."""
    cutoff = np.broadcast_to(np.asarray(cutoff, dtype=float), x.shape)
    a = 1 - np.exp(-2 * np.pi * cutoff / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += a[i] * (x[i] - acc)
        y[i] = acc
    return y


def highpass(x, cutoff):
    return x - lowpass(x, cutoff)


def bandpass(x, centre, q=4.0):
    """State-variable band-pass; centre may be an array."""
    centre = np.broadcast_to(np.asarray(centre, dtype=float), x.shape)
    f = 2 * np.sin(np.pi * np.clip(centre, 20, RATE / 6) / RATE)
    damp = 1.0 / q
    low = band = 0.0
    y = np.empty_like(x)
    for i in range(len(x)):
        high = x[i] - low - damp * band
        band += f[i] * high
        low += f[i] * band
        y[i] = band
    return y


def pad(x, seconds):
    n = int(seconds * RATE)
    return np.concatenate([x, np.zeros(max(0, n - len(x)))])[: max(n, len(x))]


def mix(*parts):
    n = max(len(p) for p in parts)
    out = np.zeros(n)
    for p in parts:
        out[: len(p)] += p
    return out


def delay(x, seconds, at=0.0):
    return np.concatenate([np.zeros(int(seconds * RATE)), x]) * (1 if at == 0 else at)


def note(freq, seconds, shape=sine, attack=0.004, tau=0.15, detune=0.0):
    ph = 2 * np.pi * freq * t_axis(seconds)
    tone = shape(ph)
    if detune:
        tone = 0.5 * tone + 0.5 * shape(ph * (1 + detune))
    return tone * env_perc(seconds, attack, tau)


def finish(x, fade_in=0.002, fade_out=0.012):
    """Edges to zero, DC removed, loudness and peak normalised."""
    x = np.asarray(x, dtype=float)
    x = x - np.mean(x)
    n_in, n_out = max(1, int(fade_in * RATE)), max(1, int(fade_out * RATE))
    x[:n_in] *= np.linspace(0, 1, n_in)
    x[-n_out:] *= np.linspace(1, 0, n_out)
    # Loudness over the part that is within 20 dB of the peak, so long tails do not count.
    loud = x[np.abs(x) > np.max(np.abs(x)) * 0.1]
    rms = np.sqrt(np.mean(loud ** 2)) if len(loud) else 1.0
    x *= 10 ** (TARGET_RMS_DB / 20) / max(rms, 1e-9)
    peak = np.max(np.abs(x))
    ceiling = 10 ** (PEAK_DB / 20)
    if peak > ceiling:
        x *= ceiling / peak
    return x


def loop_finish(x, crossfade=0.05):
    """A seamless loop: the end is cross-faded into the start, then normalised without fades."""
    n = int(crossfade * RATE)
    head, body, tail = x[:n], x[n:-n] if n else x, x[-n:]
    ramp = np.linspace(0, 1, n)
    body = np.concatenate([tail * (1 - ramp) + head * ramp, x[n:-n]])
    body = body - np.mean(body)
    rms = np.sqrt(np.mean(body ** 2))
    body *= 10 ** (TARGET_RMS_DB / 20) / max(rms, 1e-9)
    peak = np.max(np.abs(body))
    if peak > 10 ** (PEAK_DB / 20):
        body *= 10 ** (PEAK_DB / 20) / peak
    return body


# ---- the effects ------------------------------------------------------------------------------

def jump_start():
    d = 0.22
    return finish(tri(sweep_phase(330, 760, d)) * env_perc(d, 0.003, 0.08) +
                  0.3 * highpass(noise(d), 3000) * env_perc(d, 0.001, 0.02))


def double_jump():
    d = 0.26
    a = tri(sweep_phase(520, 1150, d)) * env_perc(d, 0.003, 0.07)
    b = delay(tri(sweep_phase(780, 1500, d * 0.7)) * env_perc(d * 0.7, 0.003, 0.05), 0.05, 0.6)
    return finish(mix(a, b))


def jump_from_nowhere():
    d = 0.24
    return finish(sine(sweep_phase(260, 640, d)) * env_perc(d, 0.004, 0.09) +
                  0.4 * bandpass(noise(d), np.linspace(800, 3000, int(d * RATE)), 3) * env_perc(d, 0.002, 0.06))


def step(variant):
    d = 0.07
    centre = [1800, 2300, 1500, 2700][variant]
    thump = sine(sweep_phase(140 + 15 * variant, 70, d)) * env_perc(d, 0.001, 0.015)
    scuff = bandpass(noise(d), centre, 2.5) * env_perc(d, 0.001, 0.012)
    return finish(0.6 * thump + scuff)


def landing(variant):
    d = 0.2
    low = [95, 80, 110][variant]
    thump = sine(sweep_phase(low * 1.8, low, d)) * env_perc(d, 0.002, 0.05)
    dust = lowpass(noise(d), [2200, 1700, 2600][variant]) * env_perc(d, 0.002, 0.04)
    return finish(thump + 0.7 * dust)


def color_switch(to_blue):
    d = 0.18
    f0, f1 = (880, 1320) if to_blue else (1320, 880)
    a = soft_square(sweep_phase(f0, f1, d), 4) * env_perc(d, 0.002, 0.06) * 0.5
    shimmer = sine(sweep_phase(f0 * 2, f1 * 2, d)) * env_perc(d, 0.002, 0.04) * 0.4
    return finish(lowpass(a, 5000) + shimmer)


def crystal(variant):
    d = 0.6
    base = [1568.0, 1760.0, 2093.0][variant]
    partials = mix(*(note(base * k, d, sine, 0.001, 0.25 / k) * (0.6 / k) for k in (1, 2.76, 5.4)))
    sparkle = delay(note(base * 1.5, d - 0.06, sine, 0.001, 0.12) * 0.4, 0.06)
    return finish(mix(partials, sparkle), fade_out=0.05)


def late_switch(variant):
    d = 0.35
    root = [660, 740, 830][variant]
    rise = soft_square(sweep_phase(root, root * 2, d * 0.6), 5) * env_perc(d * 0.6, 0.002, 0.12) * 0.4
    chime = delay(note(root * 2, d * 0.7, tri, 0.002, 0.15), 0.08)
    zap = bandpass(noise(d), np.geomspace(1200, 6000, int(d * RATE)), 5) * env_perc(d, 0.001, 0.08) * 0.6
    return finish(mix(rise, chime, zap), fade_out=0.03)


def death():
    d = 0.7
    fall = soft_square(sweep_phase(440, 55, d), 6) * env_adsr(d, 0.004, 0.3, 0.5, 0.3)
    crunch = lowpass(noise(d), np.geomspace(6000, 300, int(d * RATE))) * env_perc(d, 0.001, 0.12)
    return finish(lowpass(fall, 2500) * 0.6 + crunch, fade_out=0.08)


def finish_sound():
    d = 1.2
    notes = [523.25, 659.25, 783.99, 1046.5]
    parts = [delay(note(f, d - i * 0.08, tri, 0.004, 0.35, detune=0.004), i * 0.08) for i, f in enumerate(notes)]
    return finish(mix(*parts), fade_out=0.1)


def skate_pickup():
    d = 0.45
    a = soft_square(sweep_phase(300, 1200, d * 0.5), 6) * env_perc(d * 0.5, 0.002, 0.12)
    b = delay(note(1200, d * 0.6, tri, 0.002, 0.12), 0.16, 0.7)
    return finish(mix(lowpass(a, 4000), b), fade_out=0.03)


def bolt_pickup():
    d = 0.4
    zap = soft_square(sweep_phase(200, 2400, d * 0.4), 8) * env_perc(d * 0.4, 0.001, 0.1)
    crackle = bandpass(noise(d), 4000, 2) * env_perc(d, 0.001, 0.09)
    return finish(mix(lowpass(zap, 6000) * 0.7, crackle * 0.5), fade_out=0.03)


def body_hit():
    d = 0.16
    thud = sine(sweep_phase(180, 60, d)) * env_perc(d, 0.001, 0.035)
    knock = bandpass(noise(d), 700, 3) * env_perc(d, 0.001, 0.02)
    return finish(thud + 0.8 * knock)


def extra_star():
    d = 1.0
    arp = [1046.5, 1318.5, 1568.0, 2093.0, 2637.0]
    parts = [delay(note(f, d - i * 0.06, sine, 0.002, 0.3) * 0.7, i * 0.06) for i, f in enumerate(arp)]
    return finish(mix(*parts), fade_out=0.08)


def flying():
    d = 0.9
    n = int(d * RATE)
    centre = np.concatenate([np.geomspace(600, 1600, n // 3), np.geomspace(1600, 500, n - n // 3)])
    air = bandpass(noise(d), centre, 1.5)
    return finish(air * env_adsr(d, 0.08, 0.3, 0.6, 0.5), fade_in=0.01, fade_out=0.1)


def skate_loop():
    d = 1.0
    n = int(d * RATE)
    roll = lowpass(noise(d), 900) * 0.8
    hum = sine(2 * np.pi * 62 * t_axis(d)) * 0.25
    wobble = 1 + 0.15 * np.sin(2 * np.pi * 4 * np.arange(n) / RATE)
    return loop_finish((roll + hum) * wobble)


def coin(variant):
    d = 0.35
    f = [987.77, 1046.5][variant]
    a = soft_square(2 * np.pi * f * t_axis(0.07), 4) * env_perc(0.07, 0.001, 0.05) * 0.5
    b = delay(soft_square(2 * np.pi * f * 1.335 * t_axis(d - 0.07), 4) * env_perc(d - 0.07, 0.001, 0.12) * 0.5, 0.07)
    return finish(lowpass(mix(a, b), 7000), fade_out=0.03)


def fireworks():
    d = 4.5
    out = np.zeros(int(d * RATE))
    local = np.random.default_rng(5)
    for start in (0.05, 0.6, 1.1, 1.5, 2.2, 2.7, 3.3):
        boom_d = 0.5
        boom = lowpass(noise(boom_d), 400) * env_perc(boom_d, 0.002, 0.12) * 1.2
        i = int(start * RATE)
        out[i:i + len(boom)] += boom[: len(out) - i]
        for _ in range(40):
            c = start + 0.05 + local.exponential(0.25)
            if c > d - 0.05:
                continue
            k = int(c * RATE)
            pop = highpass(local.uniform(-1, 1, 240), 2500) * np.exp(-np.arange(240) / 40)
            out[k:k + 240] += pop[: len(out) - k] * local.uniform(0.2, 0.6)
    return finish(out, fade_out=0.3)


# ---- menu ----------------------------------------------------------------------------------------

def button_click():
    d = 0.06
    return finish(sine(sweep_phase(1800, 900, d)) * env_perc(d, 0.0005, 0.012) +
                  0.4 * highpass(noise(d), 4000) * env_perc(d, 0.0005, 0.004))


def menu_move():
    d = 0.35
    return finish(bandpass(noise(d), np.geomspace(400, 2500, int(d * RATE)), 2) * env_adsr(d, 0.05, 0.1, 0.7, 0.2),
                  fade_out=0.05)


def woosh(variant):
    d = [0.5, 0.65][variant]
    n = int(d * RATE)
    centre = np.geomspace(*( (2500, 500) if variant == 0 else (500, 2200) ), n)
    return finish(bandpass(noise(d), centre, 1.8) * env_adsr(d, 0.12, 0.2, 0.6, 0.3), fade_out=0.08)


def objective(i):
    d = 0.7
    base = [523.25, 587.33, 659.25, 783.99][i]
    a = note(base, d, tri, 0.003, 0.25)
    b = delay(note(base * 1.5, d - 0.09, tri, 0.003, 0.25) * 0.8, 0.09)
    c = delay(note(base * 2, d - 0.18, sine, 0.003, 0.3) * 0.6, 0.18)
    return finish(mix(a, b, c), fade_out=0.06)


def level_progress():
    d = 0.9
    n = int(d * RATE)
    tone = soft_square(sweep_phase(300, 900, d, "lin"), 5) * 0.4
    return finish(lowpass(tone, 3000) * env_adsr(d, 0.05, 0.2, 0.8, 0.25), fade_out=0.06)


def reveal_objectives():
    d = 0.8
    notes = [392.0, 523.25, 659.25]
    parts = [delay(note(f, d - i * 0.1, sine, 0.004, 0.3, detune=0.003), i * 0.1) for i, f in enumerate(notes)]
    air = bandpass(noise(d), np.geomspace(800, 4000, int(d * RATE)), 2) * env_adsr(d, 0.2, 0.2, 0.3, 0.4) * 0.3
    return finish(mix(*parts, air), fade_out=0.08)


def unlock_lock():
    d = 0.5
    click1 = bandpass(noise(0.03), 3000, 4) * env_perc(0.03, 0.0005, 0.006)
    click2 = delay(bandpass(noise(0.04), 2000, 4) * env_perc(0.04, 0.0005, 0.008), 0.09)
    chime = delay(note(1318.5, d - 0.15, sine, 0.002, 0.2) * 0.6, 0.15)
    return finish(mix(click1, click2, chime), fade_out=0.05)


EFFECTS = {
    "game/JumpStart": jump_start,
    "game/DoubleJump": double_jump,
    "game/JumpFromNowhere": jump_from_nowhere,
    **{f"game/Step{i}": (lambda i=i: step(i)) for i in range(4)},
    **{f"game/Landing{i}": (lambda i=i: landing(i)) for i in range(3)},
    "game/ColorSwitchBlue": lambda: color_switch(True),
    "game/ColorSwitchRed": lambda: color_switch(False),
    **{f"game/Crystal{i}": (lambda i=i: crystal(i)) for i in range(3)},
    **{f"game/LateSwitch{i}": (lambda i=i: late_switch(i)) for i in range(3)},
    "game/Death": death,
    "game/Finish": finish_sound,
    "game/SkatePickup": skate_pickup,
    "game/BoltPickup": bolt_pickup,
    "game/BodyHit": body_hit,
    "game/ExtraStar": extra_star,
    "game/Flying": flying,
    "game/SkateLoop": skate_loop,
    **{f"game/Coin{i}": (lambda i=i: coin(i)) for i in range(2)},
    "game/Fireworks": fireworks,
    "menu/ButtonClick": button_click,
    "menu/MenuMove": menu_move,
    "menu/Woosh0": lambda: woosh(0),
    "menu/Woosh1": lambda: woosh(1),
    **{f"menu/Objective{i}": (lambda i=i: objective(i)) for i in range(4)},
    "menu/LevelProgress": level_progress,
    "menu/RevealObjectives": reveal_objectives,
    "menu/UnlockLock": unlock_lock,
}


def write_wav(path, x):
    pcm = np.clip(np.round(x * 32767), -32768, 32767).astype("<i2")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: synth.py OUT_DIR")
    out = sys.argv[1]
    for name, make in EFFECTS.items():
        write_wav(os.path.join(out, name + ".wav"), make())
        print(name)


if __name__ == "__main__":
    main()
