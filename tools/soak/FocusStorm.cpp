// The focus storm: the plan of losses and keys, the two runs in child processes, and the
// comparison of their frames and sprites.
#include "tools/soak/FocusStorm.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "game/Entry.h"
#include "game/FrameLoop.h"
#include "platform/backend/headless/Headless.h"
#include "runtime/core/ObjectTable.h"
#include "runtime/core/Random.h"
#include "runtime/display/Display.h"
#include "runtime/display/DisplayState.h"
#include "runtime/display/Sprites.h"
#include "tools/headless-game/SteppedClock.h"
#include "tools/soak/EndlessBar.h"
#include "tools/soak/RandomKeys.h"

namespace {

namespace headless = platform::headless;

constexpr std::int64_t kStartTick = 100000;
// Active passes from one return of the focus to the next loss: 1 to this many.
constexpr int kMostActiveGap = 6;
// Passes without the focus: 0 (the loss and the return reach the same message pump) to this many.
constexpr int kMostInactivePasses = 4;
constexpr int kKeyChangeOneIn = 4;
constexpr int kScanTab = 0x0F;
constexpr int kScanLeftAlt = 0x38;

// The player switches away before active pass `returnPass` and is back for it.
struct Absence {
  int returnPass;
  int inactivePasses;
  bool altTabBefore;  // Alt-Tab pressed and let go in the active pass before the loss
};

struct StormPlan {
  int activePasses = 0;
  std::vector<Absence> absences;
  std::vector<std::vector<KeyChange>> keys;  // by active pass: changes that reach its pump
};

// The first pass after a return sees no key down (the keyboard is acquired again only by its
// read, which fails while the device is still lost), and the host forgets held keys while the
// program is in the background; so in both runs the player lets go of every key for that pass.
StormPlan MakeStormPlan(const StormOptions& options) {
  StormPlan plan;
  std::mt19937 random(options.seed);
  auto upTo = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  int pass = 1;
  for (int loss = 0; loss < options.losses; ++loss) {
    pass += upTo(1, kMostActiveGap);
    plan.absences.push_back({pass, upTo(0, kMostInactivePasses), upTo(0, 1) == 1});
  }
  // One pass more, so that the frame drawn in the last return's pass is shown.
  plan.activePasses = pass + 1;
  RandomKeys keys(options.seed);
  plan.keys.resize(static_cast<std::size_t>(plan.activePasses) + 1);
  std::size_t next = 0;
  for (pass = 1; pass <= plan.activePasses; ++pass) {
    auto& changes = plan.keys[static_cast<std::size_t>(pass)];
    if (next < plan.absences.size() && plan.absences[next].returnPass == pass) {
      changes = keys.ReleaseAll();
      ++next;
    } else if (auto change = keys.Next(kKeyChangeOneIn)) {
      changes.push_back(*change);
    }
  }
  return plan;
}

// What a run reports, one record per event.
enum class Seen : std::int32_t { Frame = 1, Sprites = 2, NotActive = 3, StillActive = 4 };

struct Record {
  Seen kind;
  std::int32_t activePass;
  std::uint64_t digest;
};

// A 64-bit digest of bytes, eight at a time: equal bytes give equal digests, and different
// bytes the same digest only by a vanishingly small chance.
std::uint64_t Digest(const void* bytes, std::size_t size, std::uint64_t digest = 14695981039346656037ull) {
  constexpr std::uint64_t kPrime = 1099511628211ull;
  const auto* at = static_cast<const unsigned char*>(bytes);
  for (; size >= 8; size -= 8, at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, 8);
    digest = (digest ^ word) * kPrime;
    digest ^= digest >> 29;
  }
  for (; size > 0; --size, ++at) digest = (digest ^ *at) * kPrime;
  return digest;
}

// Every sprite in creation order: its size, then the pixels of each row in its own format.
int DigestSprite(ObjectNumber, void* data, void* digest) {
  auto& total = *static_cast<std::uint64_t*>(digest);
  const auto& sprite = *static_cast<const Sprite*>(data);
  const std::int32_t size[2] = {sprite.fullWidth, sprite.fullHeight};
  total = Digest(size, sizeof size, total);
  if (sprite.depth == kRawMemoryDepth) return 1;
  auto* surface = static_cast<IDirectDrawSurface7*>(sprite.surface);
  DDSURFACEDESC2 lock{};
  lock.dwSize = sizeof lock;
  if (surface->Lock(nullptr, &lock, DDLOCK_WAIT, nullptr) != DD_OK) {
    total = Digest("unlockable", 10, total);
    return 1;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(lock.dwWidth) * (lock.ddpfPixelFormat.dwRGBBitCount / 8);
  for (DWORD y = 0; y < lock.dwHeight; ++y)
    total = Digest(static_cast<const BYTE*>(lock.lpSurface) + static_cast<std::size_t>(lock.lPitch) * y, rowBytes,
                   total);
  surface->Unlock(nullptr);
  return 1;
}

std::uint64_t DigestOfSprites() {
  std::uint64_t digest = 0;
  ForEachObject(Display.spriteTable, DigestSprite, &digest);
  return digest;
}

std::uint64_t DigestOfLastFrame() {
  const headless::Frame& frame = headless::LastFrame();
  return Digest(frame.pixels.data(), frame.pixels.size() * sizeof(std::uint32_t));
}

class RunWriter {
 public:
  explicit RunWriter(int file) : file_(file) {}
  void Write(Seen kind, int activePass, std::uint64_t digest = 0) {
    const Record record{kind, activePass, digest};
    if (write(file_, &record, sizeof record) != static_cast<ssize_t>(sizeof record)) std::_Exit(3);
  }

 private:
  int file_;
};

void QueueAltTab() {
  headless::QueueKey(kScanLeftAlt, true);
  headless::QueueKey(kScanTab, true);
  headless::QueueKey(kScanTab, false);
  headless::QueueKey(kScanLeftAlt, false);
}

void RunPass() {
  AdvanceOneFrame();
  RunGamePass();
}

void StayAway(const Absence& absence, int activePass, RunWriter& out) {
  headless::QueueFocus(false);
  for (int pass = 0; pass < absence.inactivePasses; ++pass) {
    RunPass();
    if (IsDisplayActive()) out.Write(Seen::StillActive, activePass);
  }
  headless::QueueFocus(true);
}

// One run in this process: the game started as the program starts it, the plan's keys, and
// with `losses` its absences. Writes what it saw to `file`.
void PlayRun(const StormPlan& plan, bool losses, int file) {
  RunWriter out(file);
  UseSteppedGameClock(kStartTick);
  // Both runs draw their traffic from the tick of their first pass, before any loss.
  TheRandom = {};
  StartGame();
  std::size_t next = 0;
  for (int pass = 1; pass <= plan.activePasses; ++pass) {
    const bool returning = next < plan.absences.size() && plan.absences[next].returnPass == pass;
    if (returning && losses) StayAway(plan.absences[next], pass, out);
    if (losses && next + (returning ? 1 : 0) < plan.absences.size()) {
      const Absence& coming = plan.absences[next + (returning ? 1 : 0)];
      if (coming.altTabBefore && coming.returnPass == pass + 1) QueueAltTab();
    }
    for (const KeyChange& change : plan.keys[static_cast<std::size_t>(pass)])
      headless::QueueKey(change.scanCode, change.down);
    const int presented = headless::PresentedFrameCount();
    RunPass();
    if (!IsDisplayActive()) out.Write(Seen::NotActive, pass);
    if (headless::PresentedFrameCount() != presented) out.Write(Seen::Frame, pass, DigestOfLastFrame());
    // After the return's pass: the restored sprites have been drawn with, and the trail's grab
    // of that frame is among them.
    if (returning) {
      out.Write(Seen::Sprites, pass, DigestOfSprites());
      ++next;
    }
    RefillEmptyBar();
  }
}

// Runs one of the two runs in a child process; its records land in a temporary file.
struct Child {
  pid_t pid = -1;
  std::FILE* records = nullptr;
};

Child StartRun(const StormPlan& plan, bool losses) {
  Child child;
  child.records = std::tmpfile();
  if (!child.records) return child;
  std::fflush(nullptr);
  child.pid = fork();
  if (child.pid == 0) {
    PlayRun(plan, losses, fileno(child.records));
    std::exit(0);
  }
  return child;
}

// Waits for the child and reads its records; a message when it did not end well.
std::string FinishRun(Child& child, const char* name, std::vector<Record>& records) {
  if (child.pid <= 0 || !child.records) return std::string("could not start the ") + name;
  int status = 0;
  waitpid(child.pid, &status, 0);
  std::rewind(child.records);
  Record record{};
  while (std::fread(&record, sizeof record, 1, child.records) == 1) records.push_back(record);
  std::fclose(child.records);
  if (WIFSIGNALED(status)) return std::string("the ") + name + " died of signal " + std::to_string(WTERMSIG(status));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::string("the ") + name + " ended with code " + std::to_string(WEXITSTATUS(status));
  return {};
}

std::string Describe(const Record& record) {
  const char* what = record.kind == Seen::Frame         ? "the frame shown in active pass "
                     : record.kind == Seen::Sprites     ? "the sprites after the return in active pass "
                     : record.kind == Seen::NotActive   ? "the display was inactive after active pass "
                                                        : "the display stayed active while away before active pass ";
  return what + std::to_string(record.activePass);
}

// Every record of the storm run must have its equal in the straight run, and every active
// pass but a return must have shown a frame.
void Compare(const std::vector<Record>& straight, const std::vector<Record>& storm, const StormPlan& plan,
             StormReport& report) {
  std::map<std::pair<Seen, std::int32_t>, std::uint64_t> expected;
  for (const Record& record : straight) {
    if (record.kind != Seen::Frame && record.kind != Seen::Sprites) {
      report.fault = "straight run: " + Describe(record);
      return;
    }
    expected[{record.kind, record.activePass}] = record.digest;
  }
  int framesShown = 0;
  for (const Record& record : storm) {
    auto found = expected.find({record.kind, record.activePass});
    if (found == expected.end() || found->second != record.digest) {
      report.fault = "storm run: " + Describe(record) + (found == expected.end() ? " is unexpected" : " differs");
      return;
    }
    if (record.kind == Seen::Frame) ++report.framesCompared;
    if (record.kind == Seen::Sprites) ++report.spriteChecks;
    if (record.kind == Seen::Frame) ++framesShown;
  }
  const int returns = static_cast<int>(plan.absences.size());
  if (framesShown != plan.activePasses - returns)
    report.fault = "storm run: " + std::to_string(framesShown) + " frames shown, " +
                   std::to_string(plan.activePasses - returns) + " expected";
}

}  // namespace

StormReport RunFocusStorm(const StormOptions& options) {
  const StormPlan plan = MakeStormPlan(options);
  StormReport report;
  report.losses = static_cast<int>(plan.absences.size());
  report.activePasses = plan.activePasses;
  for (const Absence& absence : plan.absences) report.inactivePasses += absence.inactivePasses;
  Child straightChild = StartRun(plan, false);
  Child stormChild = StartRun(plan, true);
  std::vector<Record> straight;
  std::vector<Record> storm;
  std::string straightEnd = FinishRun(straightChild, "straight run", straight);
  std::string stormEnd = FinishRun(stormChild, "storm run", storm);
  if (!straightEnd.empty() || !stormEnd.empty()) {
    report.fault = straightEnd.empty() ? stormEnd : straightEnd;
    return report;
  }
  Compare(straight, storm, plan, report);
  return report;
}
