// The table of open files and searches behind file and search handles.
#include "platform/kernel/FileObjects.h"

#include <cstdint>

namespace platform::kernel {
namespace {

// A handle is kHandleTag | generation << kSlotBits | slot. The tag keeps these numbers apart
// from the program's instance, the module handles and the heaps; the generation (never 0,
// so always far above any slot number) moves on each time a slot is emptied, so a closed
// handle stops naming anything even after its slot serves a new object.
constexpr unsigned kSlotBits = 12;
constexpr unsigned kGenerationBits = 18;
constexpr std::uint32_t kMaxSlots = 1u << kSlotBits;
constexpr std::uint32_t kGenerationMask = (1u << kGenerationBits) - 1;
constexpr std::uintptr_t kHandleTag = std::uintptr_t{1} << (kSlotBits + kGenerationBits);

struct Slot {
  std::uint32_t generation = 1;
  std::optional<KernelObject> object;
};

std::mutex objectLock;
std::vector<Slot> slots;
std::vector<std::uint32_t> freeSlots;

HANDLE HandleOf(std::uint32_t slot) {
  return reinterpret_cast<HANDLE>(kHandleTag | std::uintptr_t{slots[slot].generation} << kSlotBits | slot);
}

Slot* SlotOf(HANDLE handle) {
  auto value = reinterpret_cast<std::uintptr_t>(handle);
  if ((value >> (kSlotBits + kGenerationBits)) != 1) return nullptr;
  auto slot = static_cast<std::uint32_t>(value & (kMaxSlots - 1));
  auto generation = static_cast<std::uint32_t>((value >> kSlotBits) & kGenerationMask);
  if (slot >= slots.size() || slots[slot].generation != generation || !slots[slot].object) return nullptr;
  return &slots[slot];
}

}  // namespace

std::unique_lock<std::mutex> LockKernelObjects() { return std::unique_lock(objectLock); }

HANDLE AddKernelObject(KernelObject object) {
  std::uint32_t slot;
  if (!freeSlots.empty()) {
    slot = freeSlots.back();
    freeSlots.pop_back();
  } else if (slots.size() < kMaxSlots) {
    slot = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  } else {
    return INVALID_HANDLE_VALUE;
  }
  slots[slot].object = std::move(object);
  return HandleOf(slot);
}

KernelObject* KernelObjectOf(HANDLE handle) {
  Slot* slot = SlotOf(handle);
  return slot ? &*slot->object : nullptr;
}

std::optional<KernelObject> RemoveKernelObject(HANDLE handle) {
  Slot* slot = SlotOf(handle);
  if (!slot) return std::nullopt;
  std::optional<KernelObject> object = std::move(slot->object);
  slot->object.reset();
  slot->generation = slot->generation == kGenerationMask ? 1 : slot->generation + 1;
  freeSlots.push_back(static_cast<std::uint32_t>(slot - slots.data()));
  return object;
}

bool AnyOpenFile(const std::function<bool(const OpenFile&)>& test) {
  for (const Slot& slot : slots) {
    if (!slot.object) continue;
    if (const auto* file = std::get_if<OpenFile>(&*slot.object); file && test(*file)) return true;
  }
  return false;
}

}  // namespace platform::kernel
