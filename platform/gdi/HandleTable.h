// A table of live objects behind handles: a handle is a fixed base plus a generation count and a
// slot number, so it is checked by arithmetic and comparison alone, never by following it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Handle = base | generation << 12 | slot. The base keeps each table's numbers apart from every
// other kind of handle (its low 24 bits are zero); the generation (1..4095, never 0) moves on
// each time a slot is emptied, so a released handle stops naming anything even after its slot
// serves a new object. Objects are held by pointer, so a record stays where it is while the
// table grows.
template <typename Object>
class HandleTable {
 public:
  explicit HandleTable(std::uintptr_t base) : base_(base) {}

  // Enters an object and returns its handle; 0 when the table is full.
  std::uintptr_t Add(std::unique_ptr<Object> object) {
    std::uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else if (slots_.size() < kMaxSlots) {
      slot = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    } else {
      return 0;
    }
    slots_[slot].object = std::move(object);
    return base_ | std::uintptr_t{slots_[slot].generation} << kSlotBits | slot;
  }

  // The object a handle names, or null for a released, stale or invented one.
  Object* Find(std::uintptr_t handle) const {
    if (handle < base_ || handle - base_ >= (std::uintptr_t{1} << (kSlotBits + kGenerationBits)))
      return nullptr;
    std::uintptr_t offset = handle - base_;
    auto slot = static_cast<std::uint32_t>(offset & (kMaxSlots - 1));
    auto generation = static_cast<std::uint32_t>(offset >> kSlotBits);
    if (slot >= slots_.size() || slots_[slot].generation != generation) return nullptr;
    return slots_[slot].object.get();
  }

  // Takes an object out; null when the handle names nothing.
  std::unique_ptr<Object> Remove(std::uintptr_t handle) {
    if (!Find(handle)) return nullptr;
    Slot& slot = slots_[(handle - base_) & (kMaxSlots - 1)];
    std::unique_ptr<Object> object = std::move(slot.object);
    slot.generation = slot.generation == kMaxGeneration ? 1 : slot.generation + 1;
    free_.push_back(static_cast<std::uint32_t>(&slot - slots_.data()));
    return object;
  }

  // Handles of every live object, in slot order.
  std::vector<std::uintptr_t> Handles() const {
    std::vector<std::uintptr_t> handles;
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].object) handles.push_back(base_ | std::uintptr_t{slots_[i].generation} << kSlotBits | i);
    return handles;
  }

 private:
  static constexpr unsigned kSlotBits = 12;
  static constexpr unsigned kGenerationBits = 12;
  static constexpr std::uint32_t kMaxSlots = 1u << kSlotBits;
  static constexpr std::uint32_t kMaxGeneration = (1u << kGenerationBits) - 1;

  struct Slot {
    std::uint32_t generation = 1;
    std::unique_ptr<Object> object;
  };

  std::uintptr_t base_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

// Bases of the tables of the user and gdi services: far from the program instance, the module
// handles and the kernel's handles, and below 2^31 so a handle also fits a signed 32-bit word.
constexpr std::uintptr_t kWindowHandleBase = 0x20000000;
constexpr std::uintptr_t kDeviceContextHandleBase = 0x21000000;
constexpr std::uintptr_t kGdiObjectHandleBase = 0x22000000;
constexpr std::uintptr_t kIconHandleBase = 0x23000000;

}  // namespace platform
