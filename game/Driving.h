// The driving model: speed and score, steering and braking by the keys, the shown position
// following the target, the road's scroll and the spawn countdown. One step per active frame.
#pragma once

// Key scan codes of the game's actions; each action has two keys.
inline constexpr int kKeyLeft = 203;
inline constexpr int kKeyA = 30;
inline constexpr int kKeyRight = 205;
inline constexpr int kKeyD = 32;
inline constexpr int kKeyUp = 200;
inline constexpr int kKeyW = 17;
inline constexpr int kKeyDown = 208;
inline constexpr int kKeyS = 31;
inline constexpr int kKeyEscape = 1;

// Advances the model by one frame from the keyboard snapshot just read; spawns a car when the
// countdown runs out.
void AdvanceDrivingModel();
