// The headless backend: no host at all, a clock that is real or stepped by the test.
#include <atomic>
#include <ctime>

#include "platform/backend/Backend.h"
#include "platform/backend/headless/Headless.h"

namespace platform {
namespace {

std::int64_t RealMonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

class HeadlessBackend final : public Backend {
 public:
  std::int64_t MonotonicNanoseconds() override {
    return stepped_.load() ? steppedNow_.load() : RealMonotonicNanoseconds();
  }
  void Shutdown() override {}

  void UseSteppedClock(std::int64_t start) {
    steppedNow_.store(start);
    stepped_.store(true);
  }
  void AdvanceClock(std::int64_t nanoseconds) { steppedNow_.fetch_add(nanoseconds); }
  void UseRealClock() { stepped_.store(false); }

 private:
  std::atomic<bool> stepped_{false};
  std::atomic<std::int64_t> steppedNow_{0};
};

HeadlessBackend& TheHeadlessBackend() {
  static HeadlessBackend backend;
  return backend;
}

}  // namespace

Backend& HostBackend() { return TheHeadlessBackend(); }

namespace headless {

void UseSteppedClock(std::int64_t startNanoseconds) { TheHeadlessBackend().UseSteppedClock(startNanoseconds); }
void AdvanceClock(std::int64_t nanoseconds) { TheHeadlessBackend().AdvanceClock(nanoseconds); }
void UseRealClock() { TheHeadlessBackend().UseRealClock(); }

}  // namespace headless
}  // namespace platform
