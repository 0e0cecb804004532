// Collection of buffered events and summed motion for one device.
#include "platform/dinput/DeviceState.h"

namespace platform::dinput {

void DeviceState::Record(DWORD offset, DWORD data, DWORD timeStamp, DWORD sequence) {
  if (bufferSize == 0) return;
  while (events.size() >= bufferSize) {
    events.pop_front();
    overflowed = true;
  }
  events.push_back({offset, data, timeStamp, sequence});
}

void DeviceState::ForgetInput() {
  events.clear();
  overflowed = false;
  for (DWORD& sum : motion) sum = 0;
}

}  // namespace platform::dinput
