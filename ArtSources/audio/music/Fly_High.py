"""Jukebox only: "Fly High", bright uplifting pop-dance in C major at 125 BPM."""
TITLE = "Fly High"
TEMPO = 125

BEAT = {
    "kick":  "x . . . x . . . x . . . x . . .",
    "clap":  ". . . . x . . . . . . . x . . .",
    "open":  ". . x . . . x . . . x . . . x .",
    "tamb":  "x? . x? . x? . x? . x? . x? . x? . x? .",
}
LIFT = dict(BEAT, snare=". . . . . . . . x x x x x! x! x! x!")

STEMS = [
    {"name": "Drums", "role": "drums", "kind": "drums", "program": 24, "velocity": 94, "row_velocity": {"open": -22, "tamb": -26},
     "bars": [BEAT] * 7 + [LIFT],
     "fx": "highpass 30 compand 0.003,0.08 -50,-50,-18,-14,0,-9 -3 reverb 10 50 30"},
    {"name": "Bass", "role": "bass", "kind": "notes", "program": 38, "mono": True, "velocity": 98, "gate": 0.5,
     "bars": ["A1 . A2 . A1 . A2 . A1 . A2 . A1 . A2 .", "F1 . F2 . F1 . F2 . F1 . F2 . F1 . F2 .",
              "C2 . C3 . C2 . C3 . C2 . C3 . C2 . C3 .", "G1 . G2 . G1 . G2 . G1 . G2 . G1 . G2 ."],
     "fx": "highpass 35 lowpass 1800 compand 0.005,0.1 -50,-50,-20,-12,0,-6 -2"},
    {"name": "Chords", "role": "chords", "kind": "notes", "program": 0, "velocity": 78, "gate": 0.5,
     "chord": ["Am", "F", "C", "G"],
     "bars": ["x . . x . . x . . . x . x . . ."],
     "fx": "highpass 180 reverb 40 50 60"},
    {"name": "Pad", "role": "chords", "kind": "notes", "program": 89, "velocity": 64, "gate": 1.0,
     "chord": ["Am", "F", "C", "G"],
     "bars": ["x - - - - - - - - - - - - - - -"],
     "fx": "highpass 200 lowpass 7000 reverb 60 50 90"},
    {"name": "Lead", "role": "lead", "kind": "notes", "program": 81, "mono": True, "velocity": 80, "gate": 0.85,
     "bars": ["E5 - - - C5 - - - A4 - C5 - E5 - - -", "F5 - - - E5 - C5 - A4 - - - - - . .",
              "G5 - - - E5 - - - C5 - E5 - G5 - - -", "B5 - - - A5 - G5 - D5 - - - - - . .",
              "E5 - - - C5 - - - A4 - C5 - E5 - A5 -", "A5 - - - G5 - F5 - C5 - - - F5 - E5 -",
              "E5 - - - G5 - C6 - - - B5 - A5 - G5 -", "G5 - - - - - - - - - - - . . . ."],
     "fx": "highpass 250 lowpass 9000 echo 0.8 0.4 360 0.25 reverb 30 50 50"},
]

ARRANGEMENT = [
    ("intro", 8, ["Pad", "Chords"]),
    ("verse", 8, ["Drums", "Bass", "Chords"]),
    ("lift", 8, ["Drums", "Bass", "Chords", "Pad"]),
    ("chorus", 16, ["Drums", "Bass", "Chords", "Pad", "Lead"]),
    ("break", 8, ["Pad", "Lead"]),
    ("chorus", 16, ["Drums", "Bass", "Chords", "Pad", "Lead"]),
    ("outro", 4, ["Pad", "Chords"]),
]
