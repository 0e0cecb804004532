// The sound service: the sound device object, the primary buffer and static secondary buffers
// in PCM formats, played once or looped by a software mixer on the host's audio thread.
// The methods are called from one thread (the program's main thread). Every method first
// checks that its object is still alive and answers DSERR_INVALIDCALL (or 0 for reference
// counts) for one that was released.
#pragma once

#include "platform/dsound/Definitions.h"

class IDirectSoundBuffer;

// The sound device as one program sees it; only one can be alive at a time, as it holds the
// host's audio output.
class IDirectSound {
 public:
  // Counts one more reference; returns the new count (0 for a dead object).
  ULONG AddRef();
  // Drops a reference; the last one closes the host's audio output and releases every buffer
  // the object made (their interfaces answer DSERR_INVALIDCALL from then on).
  ULONG Release();

  // Binds the device to a window that exists: DSSCL_NORMAL, DSSCL_PRIORITY or DSSCL_EXCLUSIVE.
  // Buffers are made only after a level is set. Sound plays whatever window has the focus.
  HRESULT SetCooperativeLevel(HWND window, DWORD level);
  // Makes the primary buffer (DSBCAPS_PRIMARYBUFFER, no size, no format; asking again gives the
  // same buffer with one more reference) or a secondary buffer: PCM, 8-bit unsigned or 16-bit
  // signed, mono or stereo, 100 to 200000 frames per second, DSBSIZE_MIN to DSBSIZE_MAX bytes
  // in whole frames, filled with silence. Other formats: DSERR_BADFORMAT. outer must be null.
  HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** buffer, void* outer);
  // Makes a second buffer over the same sound data: same format, controls, volume, pan and
  // frequency; its own cursor at 0, stopped. Not for the primary buffer.
  HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* original, IDirectSoundBuffer** duplicate);

 protected:
  IDirectSound() = default;
  ~IDirectSound() = default;
  IDirectSound(const IDirectSound&) = delete;
  IDirectSound& operator=(const IDirectSound&) = delete;
};

// Sound data with a play cursor, a volume, a pan and a frequency. The primary buffer stands
// for the mixed output: it answers GetFormat, SetFormat, Play (looping only), Stop, GetStatus,
// the volume and pan controls it was made with (applied to the whole mix), Restore and the
// reference counts; its other methods answer DSERR_INVALIDCALL or DSERR_PRIOLEVELNEEDED.
class IDirectSoundBuffer {
 public:
  // Counts one more reference; returns the new count (0 for a dead object).
  ULONG AddRef();
  // Drops a reference; a playing buffer stops with the last one. Duplicates live on.
  ULONG Release();

  // Lends bytes of the sound data: from offset (or the write cursor with
  // DSBLOCK_FROMWRITECURSOR), bytes long (or the whole buffer with DSBLOCK_ENTIREBUFFER).
  // A range that runs past the end continues at the start in the second part; without a place
  // for the second part the lock stops at the end. Until Unlock the buffer and its duplicates
  // play silence, as the mixer does not read data being written.
  HRESULT Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2, DWORD* bytes2, DWORD flags);
  // Ends a lock: part1 must be the first part of an outstanding lock; the byte counts may be
  // what was written, at most what was lent.
  HRESULT Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2);

  // Starts playing at the play cursor, once or with DSBPLAY_LOOPING; on a playing buffer it
  // only replaces the flags. reserved and priority must be 0.
  HRESULT Play(DWORD reserved, DWORD priority, DWORD flags);
  // Stops; the cursor stays where it is.
  HRESULT Stop();
  // Moves the play cursor to a byte offset inside the buffer, rounded down to a whole frame.
  HRESULT SetCurrentPosition(DWORD position);
  // The play and write cursors in bytes (either may be null). The mixer reads the data only
  // while it mixes, so the write cursor is the play cursor.
  HRESULT GetCurrentPosition(DWORD* play, DWORD* write);
  // DSBSTATUS_PLAYING, with DSBSTATUS_LOOPING when playing looped. A buffer played once stops
  // at its end with its cursor back at 0. Buffers are never lost here.
  HRESULT GetStatus(DWORD* status);

  // Volume in hundredths of a decibel, DSBVOLUME_MIN (silence) to DSBVOLUME_MAX (unchanged);
  // needs DSBCAPS_CTRLVOLUME.
  HRESULT SetVolume(LONG volume);
  HRESULT GetVolume(LONG* volume);
  // Pan, DSBPAN_LEFT to DSBPAN_RIGHT: attenuates the other channel by |pan| hundredths of a
  // decibel; needs DSBCAPS_CTRLPAN.
  HRESULT SetPan(LONG pan);
  HRESULT GetPan(LONG* pan);
  // Playback rate in frames per second, DSBFREQUENCY_MIN to DSBFREQUENCY_MAX, or
  // DSBFREQUENCY_ORIGINAL for the format's own; needs DSBCAPS_CTRLFREQUENCY.
  HRESULT SetFrequency(DWORD frequency);
  HRESULT GetFrequency(DWORD* frequency);

  // Copies the format (sizeof(WAVEFORMATEX) bytes, cbSize 0) if size allows; with a null
  // format only *written is set, to the size needed. The primary buffer's format is the host's
  // output: 16-bit PCM at its rate and channels.
  HRESULT GetFormat(WAVEFORMATEX* format, DWORD size, DWORD* written);
  // Primary buffer only, at DSSCL_PRIORITY or above: a valid PCM format is accepted and
  // ignored, as the host's output format is fixed when the device opens it.
  HRESULT SetFormat(const WAVEFORMATEX* format);
  // Buffers live in ordinary memory and are never lost, so there is nothing to restore.
  HRESULT Restore();

 protected:
  IDirectSoundBuffer() = default;
  ~IDirectSoundBuffer() = default;
  IDirectSoundBuffer(const IDirectSoundBuffer&) = delete;
  IDirectSoundBuffer& operator=(const IDirectSoundBuffer&) = delete;
};

// Makes the sound device on the host's audio output (device null: the default one; outer
// null). DSERR_NODRIVER when the host has no audio device, so that a program runs silent;
// DSERR_ALLOCATED while another sound device object is alive. Exported by "DSOUND.DLL".
HRESULT DirectSoundCreate(GUID* device, IDirectSound** sound, void* outer);
