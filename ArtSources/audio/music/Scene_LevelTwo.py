"""Level Two: "Neon Handoff", electro in A minor at 120 BPM.

808 drums and the speed-following saw arpeggio from the start; then synth bass, pad stabs and
a square lead. Four-bar harmony (Am | F | C | G).
"""
TITLE = "Neon Handoff"
TEMPO = 120

BEAT = {
    "kick":  "x . . . . . x . . . x . . . . .",
    "clap":  ". . . . x . . . . . . . x . . .",
    "hat":   "x x? x x? x x? x x? x x? x x? x x? x x?",
    "cowbell": ". . . . . . . . . . . . . . x? .",
}
FILL = dict(BEAT, clap=". . . . x . . . . . . . x . x x!")

STEMS = [
    {"name": "Drums", "role": "drums", "kind": "drums", "program": 25, "enter": 0, "velocity": 92,
     "row_velocity": {"hat": -24, "cowbell": -20},
     "bars": [BEAT] * 7 + [FILL],
     "fx": "highpass 30 compand 0.003,0.08 -50,-50,-18,-14,0,-9 -3 reverb 10 50 30"},
    {"name": "Arp", "role": "layer", "kind": "notes", "program": 81, "enter": 0, "follows_speed": True, "mono": True,
     "velocity": 64, "gate": 0.5,
     "bars": ["A4 C5 E5 C5 A4 C5 E5 A5 A4 C5 E5 C5 A4 C5 E5 A5",
              "F4 A4 C5 A4 F4 A4 C5 F5 F4 A4 C5 A4 F4 A4 C5 F5",
              "G4 C5 E5 C5 G4 C5 E5 G5 G4 C5 E5 C5 G4 C5 E5 G5",
              "G4 B4 D5 B4 G4 B4 D5 G5 G4 B4 D5 B4 G4 B4 D5 G5"],
     "fx": "highpass 300 lowpass 7000 echo 0.8 0.5 250 0.25"},
    {"name": "Bass", "role": "bass", "kind": "notes", "program": 39, "enter": 10, "mono": True, "velocity": 100, "gate": 0.7,
     "bars": ["A1 . A2 . A1 . A1 A2 . A1 . A2 A1 . G1 .",
              "F1 . F2 . F1 . F1 F2 . F1 . F2 F1 . E1 .",
              "C2 . C3 . C2 . C2 C3 . C2 . C3 C2 . D2 .",
              "G1 . G2 . G1 . G1 G2 . G1 . G2 B1 . D2 ."],
     "fx": "highpass 35 lowpass 2200 compand 0.005,0.1 -50,-50,-20,-12,0,-6 -2"},
    {"name": "Pad", "role": "chords", "kind": "notes", "program": 90, "enter": 70, "velocity": 70, "gate": 0.95,
     "chord": ["Am", "F", "C", "G"],
     "bars": ["x - - . . . x - - . . . x - . ."],
     "fx": "highpass 150 lowpass 6000 reverb 50 50 80"},
    {"name": "Lead", "role": "lead", "kind": "notes", "program": 80, "enter": 110, "mono": True, "velocity": 76, "gate": 0.8,
     "bars": ["E5 - . E5 . D5 . C5 - . B4 . C5 - . .",
              "A4 - . . . . C5 . . F5 - . E5 - . .",
              "G5 - . G5 . F5 . E5 - . D5 . E5 - . .",
              "D5 - - - . . B4 . . D5 . . G5 - - .",
              "E5 - . E5 . D5 . C5 - . B4 . C5 - . .",
              "A4 - . . . . C5 . . A5 - . G5 - . .",
              "E5 - . G5 . E5 . C5 - . . . E5 - D5 -",
              "D5 - - - - - - - . . . . . . . ."],
     "fx": "highpass 250 lowpass 8000 echo 0.8 0.4 375 0.2 reverb 30 50 50"},
]

ARRANGEMENT = [
    ("intro", 8, ["Arp", "Pad"]),
    ("build", 8, ["Drums", "Arp"]),
    ("verse", 8, ["Drums", "Arp", "Bass"]),
    ("chorus", 8, ["Drums", "Arp", "Bass", "Pad", "Lead"]),
    ("break", 8, ["Pad", "Lead"]),
    ("verse", 8, ["Drums", "Arp", "Bass", "Pad"]),
    ("chorus", 8, ["Drums", "Arp", "Bass", "Pad", "Lead"]),
    ("outro", 8, ["Drums", "Bass"]),
]

# The answer to every delivery, on the next beat: a glockenspiel fifth on the tonic, which sits
# over every chord of the loop.
STINGER = {"name": "Stinger", "role": "lead", "kind": "notes", "program": 9, "velocity": 100, "gate": 1.0,
           "bars": ["A5 E6 - - - - - - . . . . . . . ."], "fx": "highpass 300 reverb 40 50 60"}
