// The volume and pan laws: attenuations in hundredths of a decibel turned into channel gains.
#pragma once

#include "platform/dsound/Definitions.h"

namespace platform::dsound {

// Linear gains of the left and right channels.
struct ChannelGains {
  float left;
  float right;
};

// 10^(-attenuation / 2000) for an attenuation in hundredths of a decibel; 100 dB or more is
// silence (0), as DSBVOLUME_MIN promises.
float GainOfAttenuation(LONG attenuation);

// The gains of a volume (DSBVOLUME_MIN..DSBVOLUME_MAX) and a pan (DSBPAN_LEFT..DSBPAN_RIGHT):
// both channels are attenuated by -volume, and the channel the pan turns away from by |pan|
// more.
ChannelGains GainsFor(LONG volume, LONG pan);

}  // namespace platform::dsound
