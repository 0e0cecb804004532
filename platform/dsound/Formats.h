// The wave formats the mixer plays, and the copy of a format a buffer keeps.
#pragma once

#include "platform/dsound/Definitions.h"

namespace platform::dsound {

// DS_OK for PCM, 8 or 16 bits, 1 or 2 channels, DSBFREQUENCY_MIN..DSBFREQUENCY_MAX frames per
// second and a block of channels * bits / 8 bytes; DSERR_BADFORMAT for anything else.
// nAvgBytesPerSec is not looked at: nothing depends on it, and files often get it wrong.
HRESULT CheckPcmFormat(const WAVEFORMATEX& format);

// A checked PCM format as GetFormat reports it: the byte rate recomputed, cbSize 0.
WAVEFORMATEX NormalizedFormat(const WAVEFORMATEX& format);

// The host's output as a format: 16-bit PCM at its rate and channels.
WAVEFORMATEX OutputFormat(int sampleRate, int channels);

}  // namespace platform::dsound
