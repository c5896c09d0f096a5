#pragma once
// Start-up and shutdown of the whole game, shared by the game and the engine driver.

// Makes the save folder, registers every system in its order, initialises them and applies the
// saved settings.
void StartUp();
// Registers the systems only (start-up step 3).
void RegisterGameSystems();
// The termination banner and every system deleted in reverse order.
void ShutDown();
// SIGINT and SIGTERM end the game through the normal shutdown.
void InstallStopSignals();
