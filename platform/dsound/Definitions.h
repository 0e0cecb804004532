// Records, flags, limits and result codes of the sound service, with the names and published
// values the runtime was written against.
#pragma once

#include "platform/kernel/Types.h"

// A wave format, laid out byte-packed as in RIFF files (18 bytes), so that a format chunk read
// from a file can be handed over where it lies. For PCM, cbSize is never read: a 16-byte
// format chunk has no such field.
#pragma pack(push, 1)
struct WAVEFORMATEX {
  WORD wFormatTag;        // WAVE_FORMAT_PCM
  WORD nChannels;         // 1 mono, 2 stereo (left, right interleaved)
  DWORD nSamplesPerSec;   // frames per second
  DWORD nAvgBytesPerSec;  // nSamplesPerSec * nBlockAlign
  WORD nBlockAlign;       // bytes per frame: nChannels * wBitsPerSample / 8
  WORD wBitsPerSample;    // 8 (unsigned, 128 is silence) or 16 (signed, little-endian)
  WORD cbSize;            // bytes of extra format data after this record
};
#pragma pack(pop)

constexpr WORD WAVE_FORMAT_PCM = 1;

// What CreateSoundBuffer is asked to make. dwSize must be sizeof(DSBUFFERDESC) as this program
// is built (24 on 64-bit hosts), not the size of the 32-bit record.
struct DSBUFFERDESC {
  DWORD dwSize;
  DWORD dwFlags;                    // DSBCAPS_ bits
  DWORD dwBufferBytes;              // 0 for the primary buffer
  DWORD dwReserved;                 // 0
  const WAVEFORMATEX* lpwfxFormat;  // null for the primary buffer
};

// Buffer capabilities asked for at creation.
constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr DWORD DSBCAPS_STATIC = 0x00000002;
constexpr DWORD DSBCAPS_LOCHARDWARE = 0x00000004;
constexpr DWORD DSBCAPS_LOCSOFTWARE = 0x00000008;
constexpr DWORD DSBCAPS_CTRL3D = 0x00000010;
constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x00000020;
constexpr DWORD DSBCAPS_CTRLPAN = 0x00000040;
constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;
constexpr DWORD DSBCAPS_CTRLPOSITIONNOTIFY = 0x00000100;
constexpr DWORD DSBCAPS_STICKYFOCUS = 0x00004000;
constexpr DWORD DSBCAPS_GLOBALFOCUS = 0x00008000;
constexpr DWORD DSBCAPS_GETCURRENTPOSITION2 = 0x00010000;
constexpr DWORD DSBCAPS_MUTE3DATMAXDISTANCE = 0x00020000;
constexpr DWORD DSBCAPS_LOCDEFER = 0x00040000;

// Cooperative levels.
constexpr DWORD DSSCL_NORMAL = 1;
constexpr DWORD DSSCL_PRIORITY = 2;
constexpr DWORD DSSCL_EXCLUSIVE = 3;
constexpr DWORD DSSCL_WRITEPRIMARY = 4;

// Play flags.
constexpr DWORD DSBPLAY_LOOPING = 0x00000001;

// Status bits.
constexpr DWORD DSBSTATUS_PLAYING = 0x00000001;
constexpr DWORD DSBSTATUS_BUFFERLOST = 0x00000002;
constexpr DWORD DSBSTATUS_LOOPING = 0x00000004;

// Lock flags.
constexpr DWORD DSBLOCK_FROMWRITECURSOR = 0x00000001;
constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x00000002;

// Limits of the controls and of buffer sizes.
constexpr LONG DSBVOLUME_MIN = -10000;  // hundredths of a decibel: -100 dB, silence
constexpr LONG DSBVOLUME_MAX = 0;
constexpr LONG DSBPAN_LEFT = -10000;
constexpr LONG DSBPAN_CENTER = 0;
constexpr LONG DSBPAN_RIGHT = 10000;
constexpr DWORD DSBFREQUENCY_ORIGINAL = 0;  // SetFrequency: back to the format's rate
constexpr DWORD DSBFREQUENCY_MIN = 100;
constexpr DWORD DSBFREQUENCY_MAX = 200000;
constexpr DWORD DSBSIZE_MIN = 4;
constexpr DWORD DSBSIZE_MAX = 0x0FFFFFFF;

// Result codes of the sound service live in facility 0x878 ("DirectSound").
constexpr HRESULT MakeDSoundResult(DWORD code) { return static_cast<HRESULT>(0x88780000u | code); }

constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_GENERIC = E_FAIL;
constexpr HRESULT DSERR_INVALIDPARAM = E_INVALIDARG;
constexpr HRESULT DSERR_OUTOFMEMORY = E_OUTOFMEMORY;
constexpr HRESULT DSERR_NOINTERFACE = E_NOINTERFACE;
constexpr HRESULT DSERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001);
constexpr HRESULT DSERR_NOAGGREGATION = static_cast<HRESULT>(0x80040110);
constexpr HRESULT DSERR_ALLOCATED = MakeDSoundResult(10);
constexpr HRESULT DSERR_CONTROLUNAVAIL = MakeDSoundResult(30);
constexpr HRESULT DSERR_INVALIDCALL = MakeDSoundResult(50);
constexpr HRESULT DSERR_PRIOLEVELNEEDED = MakeDSoundResult(70);
constexpr HRESULT DSERR_BADFORMAT = MakeDSoundResult(100);
constexpr HRESULT DSERR_NODRIVER = MakeDSoundResult(120);
constexpr HRESULT DSERR_ALREADYINITIALIZED = MakeDSoundResult(130);
constexpr HRESULT DSERR_BUFFERLOST = MakeDSoundResult(150);
constexpr HRESULT DSERR_OTHERAPPHASPRIO = MakeDSoundResult(160);
constexpr HRESULT DSERR_UNINITIALIZED = MakeDSoundResult(170);
