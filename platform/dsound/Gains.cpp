// The volume and pan laws.
#include "platform/dsound/Gains.h"

#include <cmath>

namespace platform::dsound {

float GainOfAttenuation(LONG attenuation) {
  if (attenuation <= 0) return 1.0f;
  if (attenuation >= -DSBVOLUME_MIN) return 0.0f;
  // An attenuation of 600 (6 dB) gives 10^-0.3, about 0.50.
  return static_cast<float>(std::pow(10.0, -attenuation / 2000.0));
}

ChannelGains GainsFor(LONG volume, LONG pan) {
  const LONG base = -volume;
  // A positive pan attenuates the left channel: volume -1000 and pan 500 give left 1500, right
  // 1000.
  const LONG left = base + (pan > 0 ? pan : 0);
  const LONG right = base + (pan < 0 ? -pan : 0);
  return {GainOfAttenuation(left), GainOfAttenuation(right)};
}

}  // namespace platform::dsound
