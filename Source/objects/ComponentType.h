/*
 * Gives code a compile-time name for the number that picks out a component type, as taken by
 * GameObject::FindComponent, ComponentRegistry::FindByType and ComponentTypeName. The constants
 * are plain ints, so they pass to those calls without a cast, but the compiler reports neither two
 * names sharing a number nor an unrelated int used in their place. A new or changed number has to
 * agree with its table line, and Count has to stay above it.
 */
#pragma once

// Component type numbers by name. The registry table in ComponentTable.cpp is the source; a
// test checks that every name and number here matches its line there.
namespace ComponentType {
// Numbering starts at 0, so a type number can index an array of Count entries directly, with no
// offset.
constexpr int Animation = 0;
constexpr int Physics = 1;
constexpr int Transform = 2;
constexpr int Sprite = 3;
constexpr int Collider = 4;
constexpr int AudioSource = 5;
constexpr int LevelSound = 6;
constexpr int PlayerSound = 7;
constexpr int ParticleEmitter = 8;
constexpr int BehaviorPlayerController = 9;
constexpr int BehaviorCameraFollow = 10;
constexpr int BehaviorObjectLevelStats = 11;
constexpr int BehaviorTimer = 12;
constexpr int BehaviorParallax = 13;
constexpr int BehaviorDeliveryPoint = 14;
constexpr int BehaviorLevelGoal = 15;
constexpr int BehaviorTargetArrow = 16;
constexpr int BehaviorUI = 17;
constexpr int Spectrum = 18;
constexpr int BehaviorMusicPlayer = 19;
constexpr int BehaviorSpineController = 20;
constexpr int BehaviorRaycasts = 21;
constexpr int BehaviorButton = 22;
constexpr int BehaviorMenuButton = 23;
constexpr int BehaviorDance = 24;
constexpr int BehaviorWinDisplay = 25;
constexpr int BehaviorTextBox = 26;
constexpr int BehaviorSlider = 27;
constexpr int BehaviorSliderText = 28;
constexpr int BehaviorMusicControl = 29;
// 30 and 31 belong to no type, so the numbers jump from 29 to 32. Count is therefore an array
// length and not a number of types: 66 slots, 64 names. A loop over 0 to Count - 1 meets both
// gaps, where ComponentTypeName gives null.
constexpr int BehaviorTurnstile = 32;
constexpr int BehaviorPackageHUD = 33;
constexpr int BehaviorPauseButton = 34;
constexpr int BehaviorParDisplay = 35;
constexpr int BehaviorPackage = 36;
constexpr int BehaviorSplash = 37;
constexpr int BehaviorTurnstileIndicator = 38;
constexpr int BehaviorTurnstileSpinner = 39;
constexpr int BehaviorSecretLevels = 40;
constexpr int BehaviorParticleController = 41;
constexpr int BehaviorJukeboxTracklist = 42;
constexpr int BehaviorLevelSelectCassette = 43;
constexpr int BehaviorJukeboxTimeDisplay = 44;
constexpr int BehaviorUIText = 45;
constexpr int BehaviorJukeboxScroll = 46;
constexpr int BehaviorToggleButton = 47;
constexpr int BehaviorLevelSelectGoalTime = 48;
constexpr int BehaviorLevelSelectBestTime = 49;
constexpr int BehaviorLevelSelectTransition = 50;
constexpr int BehaviorLevelStartTransition = 51;
constexpr int BehaviorLevelSelectStars = 52;
constexpr int BehaviorResultsScreenStars = 53;
constexpr int BehaviorResultsStarIcon = 54;
constexpr int BehaviorCreditsScroll = 55;
constexpr int BehaviorCreditsExit = 56;
constexpr int BehaviorCursor = 57;
constexpr int BehaviorJukeboxCD = 58;
constexpr int BehaviorFigureEight = 59;
constexpr int BehaviorAchievementTriggerArea = 60;
constexpr int BehaviorDestroyWinTime = 61;
constexpr int BehaviorLevelNameDisplay = 62;
constexpr int BehaviorBestTimeTextColor = 63;
constexpr int BehaviorCatPet = 64;
constexpr int BehaviorControlBinding = 65;
// One past the highest type number; the registry's arrays are this long.
constexpr int Count = 66;
}  // namespace ComponentType
