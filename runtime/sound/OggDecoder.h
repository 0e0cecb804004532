// The Ogg Vorbis sound decoder: a plug-in of the sound decoder registry that decodes through
// vorbisfile, reading a file image in memory or a stdio stream.
#pragma once

// Registers the decoder with the sound library on the first call; later calls do nothing.
void EnableOggSounds();
