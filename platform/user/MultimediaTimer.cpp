// Timer resolution requests: counted per period, so every begin needs its own end.
#include "platform/user/MultimediaTimer.h"

#include <set>

#include "platform/user/UserState.h"

namespace platform {
namespace {

std::multiset<UINT>& Requests() {
  static std::multiset<UINT> requests;
  return requests;
}

}  // namespace

UINT RequestedTimerPeriod() { return Requests().empty() ? 0 : *Requests().begin(); }

namespace user {
void ResetTimerRequests() { Requests().clear(); }
}  // namespace user

}  // namespace platform

UINT timeBeginPeriod(UINT period) {
  if (period < 1 || period > 1000) return TIMERR_NOCANDO;
  platform::Requests().insert(period);
  return TIMERR_NOERROR;
}

UINT timeEndPeriod(UINT period) {
  auto found = platform::Requests().find(period);
  if (found == platform::Requests().end()) return TIMERR_NOCANDO;
  platform::Requests().erase(found);
  return TIMERR_NOERROR;
}
