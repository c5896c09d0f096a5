#pragma once
#include <optional>
#include <string>
#include <vector>

// tarnwick-sim [--scene NAME] [--frames N] [--dt SECONDS] [--input FILE] [--dump FILE]
//              [--screenshot FRAME:FILE.png]... [--audio-out FILE.wav] [--dt-sequence S1,S2,...]
//              [--load FRAME:SCENE]... [--headless] [--input-loop] [--cycle-scenes SECONDS]
//              [--cycle-log FILE] [--save-repeat N]
//              [--inspect] [--inspect-object NAME] [--inspect-closed]   (inspector builds only)
//              [--track OBJECT:FILE] [--track-bits] [--record FILE] [--replay FILE] [--seed N] [--camera-lead]
struct SimOptions {
    std::string scene;
    int frames = 60;
    float dt = 1.0f / 60.0f;
    std::string inputFile;
    std::string dumpFile;
    struct Screenshot {
        int frame = 0;
        std::string file;
    };
    std::vector<Screenshot> screenshots;
    std::vector<float> dtSequence;  // when set, frame i takes step i modulo its length
    std::string audioOutFile;  // when set, the mix is rendered here frame by frame
    // Scenes loaded over the others at the start of a frame, as an overlay such as the pause
    // menu is loaded in the game.
    struct Load {
        int frame = 0;
        std::string scene;
    };
    std::vector<Load> loads;
    // Frames build their draw list but rasterise nothing; screenshot frames are drawn for real.
    bool headless = false;
    bool inputLoop = false;    // the script starts again after its last frame
    // Above 0: every scene file of the game is played in turn for this many seconds of game
    // time, the input script starting again in each; a round is one pass over them all.
    float cycleSeconds = 0.0f;
    std::string cycleLogFile;  // one JSON line per finished round: memory, records, trace size
    // The developer inspector over the frame: open, or built in and closed (draws nothing).
    enum class Inspector { None, Open, Closed };
    Inspector inspector = Inspector::None;
    std::string inspectObject;  // selected once it exists
    int saveRepeat = 0;        // settings and a record saved this many times after start-up
    // When set, one line per frame with the named object's position and velocity (level design).
    std::string trackObject;
    std::string trackFile;
    // The track's numbers as the eight hexadecimal digits of each float's bits, so runs on two
    // systems compare to the bit.
    bool trackBits = false;
    // The run's replay, written here when the level is finished.
    std::string recordFile;
    // A replay played instead of the script, in its own level, until its last tick; the run
    // prints its finish time.
    std::string replayFile;
    bool framesGiven = false;
    // Seeds every random source (sound variation, particles, skins, shuffle), so two runs of
    // one script sound the same to the sample.
    std::optional<unsigned> seed;
    // The view leads and looks up as the player's option has it; a plain camera unless asked,
    // since a script aims its throws through the screen and the lead moves what is under the cursor.
    bool cameraLead = false;
};

// True in a build with the developer inspector (TARNWICK_INSPECTOR).
bool InspectorBuilt();

// The step of frame `frame` (from 1).
float FrameStep(const SimOptions& options, int frame);

// Nothing and a message in `error` when the arguments are wrong.
std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error);
