#!/usr/bin/python3
"""The game's music, written as MIDI: a menu theme, one loop per world and the level complete jingle.

    /usr/bin/python3 tools/sounds/music.py OUT_DIR     # writes OUT_DIR/<Track>.mid and a plan file

Each looping track is one loop of LOOP_BARS bars, written three times in a row; the remake script
renders the MIDI with FluidSynth and keeps the middle copy, so the ringing notes and reverb from the
end of the loop are already in its start: played in a loop, it has no seam. Tempos are chosen so
that a beat is a whole number of samples at 48 kHz. The plan file (OUT_DIR/plan.txt) gives, per
track, the sample where the kept part starts and its length. Notes are chosen from seeded random
walks over each world's scale and chords: the same files every run. Needs mido (python3-mido).
"""
import os
import random
import sys

import mido

RATE = 48000
TPB = 480  # MIDI ticks per beat
LOOP_BARS = 16

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
DORIAN = [0, 2, 3, 5, 7, 9, 10]

# GM drum notes
KICK, SNARE, RIM, CLOSED_HAT, OPEN_HAT, SHAKER, CONGA_HI, CONGA_LO, BONGO, TAMBOURINE, TRIANGLE, CLAP = (
    36, 38, 37, 42, 46, 82, 62, 64, 60, 54, 81, 39)

TRACKS = {
    # name: tempo, root, scale, progression (scale degrees, one per bar, 0-based), instruments, drums
    "Menu": dict(bpm=96, root=53, scale=MAJOR, prog=[0, 5, 3, 4, 0, 5, 1, 4], pad=89, keys=4, lead=11, bass=33,
                 drums="soft", seed=1, density=0.45, volume=(70, 78, 84, 90)),
    "Ocean": dict(bpm=120, root=48, scale=MAJOR, prog=[0, 3, 5, 4, 0, 3, 1, 4], pad=48, keys=12, lead=73, bass=33,
                  drums="shaker", seed=2, density=0.55, volume=(62, 80, 86, 92)),
    "Green": dict(bpm=128, root=55, scale=MAJOR, prog=[0, 4, 5, 3, 0, 4, 3, 4], pad=49, keys=25, lead=72, bass=32,
                  drums="pop", seed=3, density=0.6, volume=(58, 82, 84, 92)),
    "Jungle": dict(bpm=100, root=45, scale=DORIAN, prog=[0, 0, 6, 6, 3, 3, 4, 4], pad=91, keys=108, lead=75, bass=39,
                   drums="congas", seed=4, density=0.55, volume=(56, 84, 82, 92)),
    "Halloween": dict(bpm=90, root=50, scale=MINOR, prog=[0, 5, 3, 4, 0, 5, 6, 4], pad=19, keys=6, lead=8, bass=45,
                      drums="tick", seed=5, density=0.45, volume=(60, 78, 82, 90)),
}

JINGLE = dict(bpm=120, root=60, seed=6)


def chord(scale, root, degree, size=3):
    notes = []
    for k in range(size):
        d = degree + 2 * k
        notes.append(root + scale[d % 7] + 12 * (d // 7))
    return notes


def scale_note(scale, root, index):
    return root + scale[index % 7] + 12 * (index // 7)


class Song:
    def __init__(self, bpm):
        self.bpm = bpm
        self.events = []  # (tick, channel, kind, a, b)

    def program(self, channel, program):
        self.events.append((0, channel, "program", program, 0))

    def cc(self, channel, control, value):
        self.events.append((0, channel, "cc", control, value))

    def note(self, channel, start_beats, length_beats, pitch, velocity):
        t0 = int(round(start_beats * TPB))
        t1 = int(round((start_beats + length_beats) * TPB))
        self.events.append((t0, channel, "on", pitch, velocity))
        self.events.append((t1, channel, "off", pitch, 0))

    def save(self, path):
        mid = mido.MidiFile(ticks_per_beat=TPB)
        track = mido.MidiTrack()
        mid.tracks.append(track)
        track.append(mido.MetaMessage("set_tempo", tempo=int(round(60_000_000 / self.bpm)), time=0))
        order = {"program": 0, "cc": 1, "off": 2, "on": 3}
        now = 0
        for tick, ch, kind, a, b in sorted(self.events, key=lambda e: (e[0], order[e[2]], e[1], e[3])):
            dt = tick - now
            now = tick
            if kind == "program":
                track.append(mido.Message("program_change", channel=ch, program=a, time=dt))
            elif kind == "cc":
                track.append(mido.Message("control_change", channel=ch, control=a, value=b, time=dt))
            elif kind == "on":
                track.append(mido.Message("note_on", channel=ch, note=a, velocity=b, time=dt))
            else:
                track.append(mido.Message("note_off", channel=ch, note=a, velocity=0, time=dt))
        mid.save(path)


def melody_bars(rng, scale, root, prog, density):
    """Phrases of two bars: a motif, its answer, the motif moved, and an ending on the tonic."""
    rhythms = [
        [(0, 1), (1, 0.5), (1.5, 0.5), (2, 1.5)],
        [(0, 0.5), (0.5, 0.5), (1, 1), (2.5, 0.5), (3, 1)],
        [(0, 1.5), (1.5, 0.5), (2, 1), (3, 1)],
        [(0.5, 0.5), (1, 0.5), (1.5, 1), (3, 0.5), (3.5, 0.5)],
    ]
    motif = [rng.choice(rhythms), rng.choice(rhythms)]
    notes = []
    position = 9  # scale index of the melody, around the octave above the root
    for bar, degree in enumerate(prog * (LOOP_BARS // len(prog))):
        pattern = motif[bar % 2] if (bar // 4) % 2 == 0 else rng.choice(rhythms)
        chord_tones = [degree % 7, (degree + 2) % 7, (degree + 4) % 7]
        for i, (beat, length) in enumerate(pattern):
            if rng.random() > density + 0.35 and i > 0:
                continue
            if i == 0 or beat in (0, 2):
                # strong beats land on a chord tone near where the melody is
                options = [p for p in range(position - 4, position + 5) if p % 7 in chord_tones]
                position = min(options, key=lambda p: abs(p - position) + rng.random() * 2)
            else:
                position += rng.choice([-2, -1, -1, 1, 1, 2])
            position = max(5, min(14, position))
            notes.append((bar * 4 + beat, length * 0.95, position))
        if bar % 4 == 3:
            position = 7 + rng.choice([0, 2, 4])
    # the loop ends on the tonic, leading back to its start
    last_bar = (LOOP_BARS - 1) * 4
    notes = [n for n in notes if n[0] < last_bar + 2] + [(last_bar + 2, 1.9, 7)]
    return notes


def drums(song, style, bars, offset, rng):
    ch = 9
    for bar in range(bars):
        b = offset + bar * 4
        fill = bar % 8 == 7
        if style == "soft":
            song.note(ch, b, 0.5, KICK, 60)
            song.note(ch, b + 2.5, 0.5, KICK, 45)
            for e in range(8):
                song.note(ch, b + e * 0.5, 0.25, CLOSED_HAT, 28 + (8 if e % 2 == 0 else 0))
            song.note(ch, b + 1, 0.5, RIM, 40)
            song.note(ch, b + 3, 0.5, RIM, 46)
        elif style == "shaker":
            for e in range(8):
                song.note(ch, b + e * 0.5, 0.25, SHAKER, 40 + (14 if e % 2 == 1 else 0))
            song.note(ch, b, 0.5, KICK, 62)
            song.note(ch, b + 2, 0.5, KICK, 55)
            song.note(ch, b + 3, 0.5, TAMBOURINE, 40 if not fill else 60)
        elif style == "pop":
            song.note(ch, b, 0.5, KICK, 74)
            song.note(ch, b + 1.5, 0.5, KICK, 55)
            song.note(ch, b + 2, 0.5, KICK, 70)
            song.note(ch, b + 1, 0.5, CLAP, 62)
            song.note(ch, b + 3, 0.5, CLAP, 66)
            for e in range(8):
                song.note(ch, b + e * 0.5, 0.25, CLOSED_HAT, 36 + (12 if e % 2 == 1 else 0))
            if fill:
                for e in range(4):
                    song.note(ch, b + 2 + e * 0.5, 0.25, SNARE, 50 + e * 8)
        elif style == "congas":
            pattern = [(0, CONGA_LO, 70), (0.75, CONGA_HI, 50), (1.5, CONGA_HI, 60), (2, CONGA_LO, 64),
                       (2.5, BONGO, 46), (3, CONGA_HI, 58), (3.5, CONGA_HI, 44)]
            for beat, n, v in pattern:
                song.note(ch, b + beat, 0.25, n, v + rng.randint(-6, 6))
            for e in range(8):
                song.note(ch, b + e * 0.5, 0.25, SHAKER, 30 + (10 if e % 2 else 0))
            song.note(ch, b, 0.5, KICK, 58)
        elif style == "tick":
            song.note(ch, b, 0.5, KICK, 50)
            song.note(ch, b + 2, 0.5, RIM, 36)
            for e in range(4):
                song.note(ch, b + e, 0.25, CLOSED_HAT, 22)
            if bar % 4 == 3:
                song.note(ch, b + 3.5, 0.5, TRIANGLE, 30)


def write_loop(name, track, out):
    rng = random.Random(track["seed"])
    song = Song(track["bpm"])
    scale, root, prog = track["scale"], track["root"], track["prog"]
    pad_v, keys_v, lead_v, bass_v = track["volume"]
    for ch, program in ((0, track["pad"]), (1, track["keys"]), (2, track["lead"]), (3, track["bass"])):
        song.program(ch, program)
        song.cc(ch, 91, 50)   # reverb
        song.cc(ch, 93, 20)   # chorus
    song.cc(0, 10, 44)
    song.cc(1, 10, 80)
    song.cc(2, 10, 64)
    song.cc(3, 10, 64)
    melody = melody_bars(rng, scale, root, prog, track["density"])
    arpeggios = ["up", "updown", "broken"]
    arp_style = rng.choice(arpeggios)
    for copy in range(3):
        offset = copy * LOOP_BARS * 4
        for bar, degree in enumerate(prog * (LOOP_BARS // len(prog))):
            b = offset + bar * 4
            tones = chord(scale, root + 12, degree, 3)
            for n in tones:
                song.note(0, b, 3.9, n, pad_v)
            # keys: an arpeggio of the chord in eighths
            arp = chord(scale, root + 12, degree, 4)
            seq = {"up": arp + arp, "updown": arp + arp[::-1], "broken": [arp[0], arp[2], arp[1], arp[3]] * 2}[arp_style]
            for e, n in enumerate(seq):
                song.note(1, b + e * 0.5, 0.45, n + 12, keys_v - (8 if e % 2 else 0))
            # bass: root and fifth
            bass_root = root - 12 + scale[degree % 7]
            song.note(3, b, 1.4, bass_root, bass_v)
            song.note(3, b + 1.5, 0.45, bass_root, bass_v - 12)
            song.note(3, b + 2, 1.4, bass_root + 7, bass_v - 6)
            song.note(3, b + 3.5, 0.45, bass_root + (12 if bar % 2 else 5), bass_v - 14)
        for beat, length, position in melody:
            song.note(2, offset + beat, length, scale_note(scale, root, position), lead_v - rng.randint(0, 10))
        drums(song, track["drums"], LOOP_BARS, offset, rng)
    song.save(os.path.join(out, name + ".mid"))
    samples_per_beat = RATE * 60 // track["bpm"]
    assert samples_per_beat * track["bpm"] == RATE * 60, name
    loop = LOOP_BARS * 4 * samples_per_beat
    return loop, loop  # kept part: the second copy


def write_jingle(out):
    """A short fanfare for a finished level: up the tonic chord, a turn, and a held tonic."""
    song = Song(JINGLE["bpm"])
    root = JINGLE["root"]
    for ch, program in ((0, 61), (1, 48), (2, 47), (3, 9)):
        song.program(ch, program)
        song.cc(ch, 91, 60)
    line = [(0, 0.5, 0), (0.5, 0.5, 4), (1, 0.5, 7), (1.5, 0.5, 12), (2, 0.75, 11), (2.75, 0.25, 12),
            (3, 0.5, 14), (3.5, 2.5, 16)]
    for beat, length, step in line:
        song.note(0, beat, length * 0.95, root + step, 100)
        song.note(3, beat, length, root + 24 + step, 60)
    for beat, notes in ((0, [0, 4, 7]), (2, [5, 9, 12]), (3, [7, 11, 14]), (3.5, [0, 4, 7, 12])):
        for n in notes:
            song.note(1, beat, 2.5 if beat == 3.5 else 0.9, root - 12 + n, 80)
    for beat in (0, 2, 3.5):
        song.note(2, beat, 0.8, 43 if beat != 3.5 else 36, 90)
    song.save(os.path.join(out, "LevelComplete.mid"))
    return 0, int(6.5 * RATE)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: music.py OUT_DIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    plan = []
    for name, track in TRACKS.items():
        start, length = write_loop(name, track, out)
        plan.append(f"{name} {start} {length}")
        print(name)
    start, length = write_jingle(out)
    plan.append(f"LevelComplete {start} {length}")
    print("LevelComplete")
    with open(os.path.join(out, "plan.txt"), "w") as f:
        f.write("\n".join(plan) + "\n")


if __name__ == "__main__":
    main()
