// tarnwick-sim: the real engine with the game's systems, on a fixed step, fed by an input
// script; it can dump the engine's state and take screenshots. Exit code 2 on bad arguments.
#include <fstream>
#include <iostream>
#include <sstream>

#include "GameStartup.h"
#include "InputScript.h"
#include "SimOptions.h"
#include "SimRun.h"

namespace {

// The adjacent literals join into one string, which Fail prints whole after its message. The flags
// named here are the ones ParseSimOptions compares against, so a flag added or renamed there has
// to be changed here too. Defaults are not part of the text; they are the initial values in
// SimOptions.
const char* kUsage =
    "usage: tarnwick-sim [--scene NAME] [--frames N] [--dt SECONDS] [--input FILE] [--dump FILE]\n"
    "                    [--screenshot FRAME:FILE.png]... [--audio-out FILE.wav]\n"
    "                    [--dt-sequence S1,S2,...] [--load FRAME:SCENE]... [--headless]\n"
    "                    [--input-loop] [--cycle-scenes SECONDS] [--cycle-log FILE] [--save-repeat N]\n"
    "                    [--inspect] [--inspect-object NAME] [--inspect-closed] [--track OBJECT:FILE]\n"
    "                    [--track-bits] [--record FILE] [--replay FILE] [--seed N] [--camera-lead]\n"
    "Frames count from 1; a screenshot is taken after its frame is drawn.\n"
    "An input line \"step 1/N\" makes the script's counts 1/N s of game time (whole ticks of 1/60 s),\n"
    "so it plays the same at every --dt; without it a count is a frame. Mouse positions are in the\n"
    "1600 x 900 reference view at any window size; \"tap KEY\" and \"tap lmb\" press and let go at once.\n"
    "Game pads 1 to 4: \"button PAD NAME\" holds a button for the line (south east west north lb rb\n"
    "back start guide lthumb rthumb dup dright ddown dleft), \"axis PAD NAME VALUE\" sets an axis for\n"
    "the line (leftx lefty rightx righty from -1 to 1 with y down; lt rt from -1 at rest to 1);\n"
    "a pad is plugged in from the first line naming it or \"connect PAD\" until \"disconnect PAD\".\n"
    "--load loads a scene over the others at the start of its frame.\n"
    "--audio-out mixes the audio on the engine's thread instead of a device: after each frame,\n"
    "round(dt x 48000) frames of the master mix are appended to FILE.wav (48 kHz stereo float).\n"
    "--dt-sequence gives frame i the i-th step, repeating; the mix then follows the summed steps.\n"
    "--headless runs the whole engine but only records each frame's draw list; frames with a\n"
    "screenshot are still drawn for real.\n"
    "--input-loop starts the input script again after its last frame.\n"
    "--cycle-scenes plays every Assets/JSONs/Scenes/Scene_*.json in name order for SECONDS of game\n"
    "time each, over and over until --frames, starting the input script again in each scene;\n"
    "--cycle-log appends one JSON line per finished round (resident memory, live object records,\n"
    "trace log size).\n"
    "--inspect opens the developer inspector over the frame (inspector builds only);\n"
    "--inspect-object NAME opens it on that object; --inspect-closed builds it in but leaves it closed.\n"
    "--save-repeat prints \"saving\" after start-up, then saves the settings and a tutorial record\n"
    "N times with changing values (for tests that interrupt saving).\n"
    "--record writes the finished level's run as a replay file; --replay plays one in its level\n"
    "(for its length and a second unless --frames is given) and prints its finish time and tick.\n"
    "Exit code 1 when no shader program could be built or an output could not be written.\n"
    "--seed N seeds every random source, so two runs of one script sound the same to the sample.\n"
    "--track writes \"frame x y vx vy\" of the first object named OBJECT after every frame\n"
    "(\"frame -\" while there is none); --track-bits writes each number as the eight hexadecimal\n"
    "digits of its float's bits instead, for comparing runs bit for bit.\n"
    "--camera-lead plays with the camera lead on (the view runs ahead and looks up to customers);\n"
    "without it a run keeps the plain camera whatever the saved settings say, so a script's throws,\n"
    "aimed through the screen, land where they always did.\n";

// Returns the exit code for bad arguments, so a caller can report and leave main in one statement.
// It writes to the error stream, which keeps the message apart from anything the run prints to
// standard output.
int Fail(const std::string& message) {
    std::cerr << "tarnwick-sim: " << message << "\n" << kUsage;
    return 2;
}

}  // namespace

// Checks everything the command line names before the run begins, in the order options, frame
// numbers, script file; the first problem found is the only one reported.
int main(int argc, char** argv) {
    std::string error;
    // argv + 1 leaves out the program name, so the parser sees only flags and their values.
    std::optional<SimOptions> options = ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) return Fail(error);
    // The range can be checked only after the whole command line is parsed, because --frames may
    // follow the flags that depend on it. With "--screenshot 90:a.png --frames 120" frame 90 is
    // accepted, though it lies beyond the default of 60.
    for (const SimOptions::Screenshot& shot : options->screenshots) {
        // The parser's number check lets 0 through, and frames count from 1, so the lower bound is
        // enforced here.
        if (shot.frame < 1 || shot.frame > options->frames)
            return Fail("screenshot frame " + std::to_string(shot.frame) + " is not between 1 and --frames");
    }
    // Overlay loads follow the same rule as screenshots: frame 1 and the last frame are both
    // allowed.
    for (const SimOptions::Load& load : options->loads) {
        if (load.frame < 1 || load.frame > options->frames)
            return Fail("load frame " + std::to_string(load.frame) + " is not between 1 and --frames");
    }
    // Stays empty when no --input is given; a script without lines presses nothing, and the run
    // goes ahead with idle input.
    InputScript script;
    if (!options->inputFile.empty()) {
        // Binary mode hands the parser the file's bytes unchanged, so line endings are not
        // translated on any platform.
        std::ifstream in(options->inputFile, std::ios::binary);
        if (!in.is_open()) return Fail("cannot read input file \"" + options->inputFile + "\"");
        std::stringstream text;
        text << in.rdbuf();
        std::optional<InputScript> parsed = ParseInputScript(text.str(), error);
        // The parser's message gives the line number but not the file, so the name is put in
        // front.
        if (!parsed) return Fail(options->inputFile + ": " + error);
        script = std::move(*parsed);
    }
    // Reached only once the options, frame numbers and script have passed, so the failures above
    // return without touching signal handling.
    InstallStopSignals();
    // The script is moved and must not be used here afterwards. From this point the exit code is
    // whatever the run returns.
    return RunSimulation(*options, std::move(script));
}
