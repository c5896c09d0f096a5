#pragma once
// Start-up and shutdown of the whole game, shared by the game and the engine driver.
#include <string>

// Makes the save folder, registers every system in its order, initialises them and applies the
// saved settings. False when no window could be opened: the reason is on standard error and in
// the trace log, and the caller ends with exit code 1 after ShutDown.
bool StartUp();
// Registers the systems only (start-up step 3); false, with the window alone, when it could not
// be opened (every later system needs its drawing context).
bool RegisterGameSystems();
// The termination banner, every system deleted in reverse order and the save folder let go.
void ShutDown();
// SIGINT and SIGTERM (on Windows the console's Ctrl+C, Ctrl+Break and close) end the game
// through the normal shutdown. Standard output and error also write plain "\n" line ends.
void InstallStopSignals();
// The game's own files are found beside the executable (a package unzipped anywhere and started
// from another folder); a working folder that holds them itself (a developer build started from
// the source tree) is kept.
void UseGameFolder();
// Runs frames on the steady clock until the scene of that name has been drawn for a few frames
// (true) or `seconds` have passed or the game was asked to stop (false).
bool RunUntilSceneShown(const std::string& scene, double seconds);
