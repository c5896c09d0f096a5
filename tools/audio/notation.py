"""The text notation the compositions under ArtSources/audio/music/ are written in.

A bar is a string of 16 space-separated steps (sixteenth notes):
  "E2"      a note (name, optional #/b, octave; C4 = MIDI 60)
  "E2!"     the same, accented; "E2?" soft
  "Em9"     a chord name from CHORDS (chord stems only)
  "x"       a hit of the stem's default note or chord (drum rows, chord rhythms)
  "-"       hold the previous note one more step
  "."       rest
Drum bars are given per instrument row: {"kick": "x . . . x . . . ..."}.
"""

NOTE_BASE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# General MIDI percussion keys used by the drum rows.
DRUMS = {
    "kick": 36, "rim": 37, "snare": 38, "clap": 39, "snare2": 40, "tomlo": 45, "hat": 42,
    "pedal": 44, "tommid": 47, "open": 46, "crash": 49, "ride": 51, "tomhi": 50, "tamb": 54,
    "cowbell": 56, "shaker": 70, "conga": 63, "bongo": 60, "clave": 75,
}

# Chord voicings, spelled out so the sources read as what is played.
CHORDS = {
    "Em9": ["E3", "G3", "B3", "D4", "F#4"],
    "A13": ["A2", "G3", "C#4", "F#4"],
    "Cmaj7": ["C3", "E3", "G3", "B3"],
    "Bm7": ["B2", "D3", "F#3", "A3"],
    "Dm9": ["D3", "F3", "A3", "C4", "E4"],
    "G13": ["G2", "F3", "B3", "E4"],
    "Fmaj9": ["F2", "A3", "C4", "E4", "G4"],
    "Am7": ["A2", "G3", "C4", "E4"],
    "Am9": ["A2", "G3", "C4", "E4", "B4"],
    "Gm7": ["G2", "F3", "A#3", "D4"],
    "Ebmaj7": ["D#3", "G3", "A#3", "D4"],
    "Cm7": ["C3", "D#3", "G3", "A#3"],
    "Cm": ["C3", "D#3", "G3", "C4"],
    "Ab": ["G#2", "C3", "D#3", "G#3"],
    "Eb": ["D#3", "G3", "A#3", "D#4"],
    "Bb": ["A#2", "D3", "F3", "A#3"],
    "Fm": ["F3", "G#3", "C4", "F4"],
    "Dm": ["D3", "F3", "A3", "D4"],
    "F": ["F3", "A3", "C4", "F4"],
    "C": ["C3", "E3", "G3", "C4"],
    "G": ["G2", "B2", "D3", "G3"],
    "Am": ["A2", "C3", "E3", "A3"],
    "Em": ["E3", "G3", "B3", "E4"],
    "D": ["D3", "F#3", "A3", "D4"],
    "Bm": ["B2", "D3", "F#3", "B3"],
    "Fmaj7": ["F2", "A3", "C4", "E4"],
    "Dmaj7": ["D3", "F#3", "A3", "C#4"],
    "Gmaj7": ["G2", "B3", "D4", "F#4"],
    "F#m7": ["F#2", "A3", "C#4", "E4"],
    "E7": ["E3", "G#3", "B3", "D4"],
}


def NoteNumber(name):
    """'F#4' -> 66."""
    letter = name[0].upper()
    rest = name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTE_BASE[letter] + shift


def NoteName(number):
    """66 -> 'F#4' (sharps only)."""
    return ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"][number % 12] + str(number // 12 - 1)


def ParseBar(bar, default=None):
    """A bar string -> list of (step, length in steps, notes, accent) events.

    default is the note list an "x" stands for. accent is 1 (accented), 0 (normal) or -1 (soft).
    """
    steps = bar.split()
    if len(steps) != 16:
        raise ValueError("a bar needs 16 steps, got %d: %r" % (len(steps), bar))
    events = []
    for i, token in enumerate(steps):
        if token in (".", "-"):
            if token == "-" and events and events[-1][0] + events[-1][1] == i:
                events[-1][1] += 1
            continue
        accent = 0
        if token.endswith("!"):
            accent, token = 1, token[:-1]
        elif token.endswith("?"):
            accent, token = -1, token[:-1]
        if token == "x":
            notes = list(default)
        elif token in CHORDS:
            notes = [NoteNumber(n) for n in CHORDS[token]]
        else:
            notes = [NoteNumber(token)]
        events.append([i, 1, notes, accent])
    return [tuple(e) for e in events]
