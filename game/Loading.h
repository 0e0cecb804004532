// Loading the game: the motion trail's set-up, the start values of the driving model, the eight
// pictures with the sizes taken from them, and the music.
#pragma once

#include "runtime/core/ObjectNumber.h"

// The sound number of the music, which loops for the whole game.
inline constexpr ObjectNumber kMusicSound = 0;

// The start-up steps after the display is open, from the trail's set-up to the bar's pictures.
// No load is tested: a picture that is missing gets the key 0 and the sizes 0.
void LoadGame();
