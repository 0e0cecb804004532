// The music loop: the song rendered to stereo samples whose end runs on into their start, and
// the Ogg Vorbis file made from them.
#pragma once

#include <vector>

#include "tools/data/Encoders.h"
#include "tools/data/Score.h"

// Any song's notes mixed into one loop of exactly kLoopSamples frames: interleaved stereo at
// kSampleRate, peaks below full scale. Notes ringing past the end sound on at the start.
std::vector<float> MixLoop(const std::vector<NoteEvent>& song);
// The game's tune, mixed.
std::vector<float> RenderMusic();
Bytes MakeMusic();
