"""Level Three: "Last Drop", breakbeat in D minor at 150 BPM.

Chopped-up break and the speed-following ride-and-arp layer from the start; then a rolling
synth bass, string pads and a charang lead. Four-bar harmony (Dm | Bb | F | C).
"""
TITLE = "Last Drop"
TEMPO = 150

BREAK = {
    "kick":  "x . x . . . . . . . x . . . . .",
    "snare": ". . . . x . . x? . x? . . x . . x?",
    "hat":   "x x? x x? x x? x x? x x? x x? x x? x x?",
}
BREAK_B = dict(BREAK, kick="x . x . . . . . . x x . . . x .", snare=". . . . x . . . . x? . . x . x? .")
FILL = {"kick": "x . x . . . . . x . . . x . . .", "snare": ". . . . x . x? x x? x x x x! x x! x!",
        "crash": ". . . . . . . . . . . . . . . ."}

STEMS = [
    {"name": "Break", "role": "drums", "kind": "drums", "program": 16, "enter": 0, "velocity": 94,
     "row_velocity": {"hat": -24},
     "bars": [dict(BREAK, crash="x . . . . . . . . . . . . . . ."), BREAK, BREAK_B, BREAK, BREAK, BREAK_B, BREAK, FILL],
     "fx": "highpass 35 equalizer 4000 1q 2 compand 0.002,0.06 -50,-50,-16,-12,0,-8 -3 reverb 15 50 30"},
    {"name": "Ride", "role": "layer", "kind": "notes", "program": 80, "enter": 0, "follows_speed": True, "mono": True,
     "velocity": 58, "gate": 0.4,
     "bars": ["D5 A4 F4 A4 D5 A4 F4 A4 D5 A4 F4 A4 D5 A4 E5 A4",
              "D5 A#4 F4 A#4 D5 A#4 F4 A#4 D5 A#4 F4 A#4 D5 A#4 F5 A#4",
              "C5 A4 F4 A4 C5 A4 F4 A4 C5 A4 F4 A4 C5 A4 F5 A4",
              "C5 G4 E4 G4 C5 G4 E4 G4 C5 G4 E4 G4 E5 D5 C5 G4"],
     "fx": "highpass 400 lowpass 7000 echo 0.8 0.4 300 0.2"},
    {"name": "Bass", "role": "bass", "kind": "notes", "program": 38, "enter": 10, "mono": True, "velocity": 100, "gate": 0.85,
     "bars": ["D2 - - . D2 - . . D2 - . F2 - . E2 -",
              "A#1 - - . A#1 - . . A#1 - . D2 - . C2 -",
              "F1 - - . F1 - . . F1 - . A1 - . C2 -",
              "C2 - - . C2 - . . C2 - . E2 - . G2 -"],
     "fx": "highpass 35 lowpass 1800 overdrive 4 compand 0.005,0.1 -50,-50,-20,-12,0,-6 -2"},
    {"name": "Strings", "role": "chords", "kind": "notes", "program": 49, "enter": 50, "velocity": 74, "gate": 1.0,
     "chord": ["Dm", "Bb", "F", "C"],
     "bars": ["x - - - - - - - - - - - - - - -"],
     "fx": "highpass 150 reverb 60 50 80"},
    {"name": "Lead", "role": "lead", "kind": "notes", "program": 84, "enter": 130, "mono": True, "velocity": 80, "gate": 0.85,
     "bars": ["A4 - - - D5 - - - F5 - E5 - D5 - - -",
              "F5 - - - D5 - - - A#4 - - - - - . .",
              "C5 - - - F5 - - - A5 - G5 - F5 - - -",
              "E5 - - - - - - - G5 - - - - - . .",
              "A4 - - - D5 - - - F5 - E5 - D5 - - -",
              "A#5 - - - A5 - - - F5 - - - D5 - . .",
              "C5 - - - F5 - A5 - C6 - A5 - G5 - - -",
              "E5 - - - - - - - - - - - . . . ."],
     "fx": "highpass 250 lowpass 8000 reverb 35 50 60"},
]

ARRANGEMENT = [
    ("intro", 8, ["Ride", "Strings"]),
    ("break", 8, ["Break", "Ride"]),
    ("verse", 16, ["Break", "Ride", "Bass"]),
    ("theme", 16, ["Break", "Ride", "Bass", "Strings", "Lead"]),
    ("drop", 8, ["Bass", "Strings", "Ride"]),
    ("theme", 16, ["Break", "Ride", "Bass", "Strings", "Lead"]),
    ("outro", 8, ["Break", "Bass"]),
]

# The answer to every delivery, on the next beat: a glockenspiel fifth on the tonic, which sits
# over every chord of the loop.
STINGER = {"name": "Stinger", "role": "lead", "kind": "notes", "program": 9, "velocity": 100, "gate": 1.0,
           "bars": ["D5 A5 - - - - - - . . . . . . . ."], "fx": "highpass 300 reverb 40 50 60"}
