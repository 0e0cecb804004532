// Checking and copying wave formats.
#include "platform/dsound/Formats.h"

namespace platform::dsound {

// The first failing check answers; the block test comes last, so it sees only 1 or 2 channels of 8
// or 16 bits and expects 1, 2 or 4 bytes.
HRESULT CheckPcmFormat(const WAVEFORMATEX& format) {
  if (format.wFormatTag != WAVE_FORMAT_PCM) return DSERR_BADFORMAT;
  if (format.nChannels != 1 && format.nChannels != 2) return DSERR_BADFORMAT;
  if (format.wBitsPerSample != 8 && format.wBitsPerSample != 16) return DSERR_BADFORMAT;
  if (format.nSamplesPerSec < DSBFREQUENCY_MIN || format.nSamplesPerSec > DSBFREQUENCY_MAX) return DSERR_BADFORMAT;
  if (format.nBlockAlign != format.nChannels * format.wBitsPerSample / 8) return DSERR_BADFORMAT;
  return DS_OK;
}

WAVEFORMATEX NormalizedFormat(const WAVEFORMATEX& format) {
  // Field by field: a PCM format may come from a 16-byte format chunk that has no cbSize.
  WAVEFORMATEX copy{};
  copy.wFormatTag = format.wFormatTag;
  copy.nChannels = format.nChannels;
  copy.nSamplesPerSec = format.nSamplesPerSec;
  copy.nBlockAlign = format.nBlockAlign;
  copy.wBitsPerSample = format.wBitsPerSample;
  // Recomputed rather than copied: 22050 frames per second at 2 bytes per frame gives 44100.
  copy.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  return copy;
}

WAVEFORMATEX OutputFormat(int sampleRate, int channels) {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = static_cast<WORD>(channels);
  format.nSamplesPerSec = static_cast<DWORD>(sampleRate);
  // Two bytes per channel, as the output is always 16-bit: stereo gives 4.
  format.nBlockAlign = static_cast<WORD>(channels * 2);
  format.wBitsPerSample = 16;
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  return format;
}

}  // namespace platform::dsound
