// The tables of live DirectDraw objects, surfaces and clippers, and surface memory.
#include <new>
#include <unordered_map>

#include "platform/ddraw/DDrawObjects.h"

namespace platform::ddraw {
namespace {

// Objects are looked up by the address the caller holds, before anything is read through it.
template <typename Interface, typename Object>
class LiveTable {
 public:
  // Each object is keyed by its own address, seen as the interface pointer callers hold. Adding it
  // again just rewrites the same entry.
  void Add(Object* object) { objects_[object] = object; }
  void Remove(Object* object) { objects_.erase(object); }
  // The lookup only compares addresses, so a pointer that was never added, or was already removed,
  // yields null without anything being read through it.
  Object* Find(const Interface* object) const {
    auto found = objects_.find(object);
    return found == objects_.end() ? nullptr : found->second;
  }
  bool Empty() const { return objects_.empty(); }
  // Returns a copy, so callers may add or remove entries (for example by releasing surfaces) while
  // walking it. The order is unspecified.
  std::vector<Object*> All() const {
    std::vector<Object*> all;
    all.reserve(objects_.size());
    for (const auto& entry : objects_) all.push_back(entry.second);
    return all;
  }

 private:
  std::unordered_map<const Interface*, Object*> objects_;
};

// Function-local statics are built on first use, so the tables exist whichever static code reaches
// them first.
LiveTable<IDirectDraw7, DirectDraw>& DirectDraws() {
  static LiveTable<IDirectDraw7, DirectDraw> table;
  return table;
}
LiveTable<IDirectDrawSurface7, Surface>& Surfaces() {
  static LiveTable<IDirectDrawSurface7, Surface> table;
  return table;
}
LiveTable<IDirectDrawClipper, Clipper>& Clippers() {
  static LiveTable<IDirectDrawClipper, Clipper> table;
  return table;
}

}  // namespace

void AddDirectDraw(DirectDraw* object) { DirectDraws().Add(object); }
void RemoveDirectDraw(DirectDraw* object) { DirectDraws().Remove(object); }
DirectDraw* FindDirectDraw(const IDirectDraw7* object) { return DirectDraws().Find(object); }
bool AnyDirectDraw() { return !DirectDraws().Empty(); }
void AddSurface(Surface* surface) { Surfaces().Add(surface); }
void RemoveSurface(Surface* surface) { Surfaces().Remove(surface); }
Surface* FindSurface(const IDirectDrawSurface7* surface) { return Surfaces().Find(surface); }
std::vector<Surface*> AllSurfaces() { return Surfaces().All(); }
void AddClipper(Clipper* clipper) { Clippers().Add(clipper); }
void RemoveClipper(Clipper* clipper) { Clippers().Remove(clipper); }
Clipper* FindClipper(const IDirectDrawClipper* clipper) { return Clippers().Find(clipper); }

// The trailing () zero-fills the block. With nothrow, failure yields a null pointer rather than an
// exception, so callers must check. The pitch is widened to size_t before multiplying, so the
// product does not overflow int.
std::unique_ptr<BYTE[]> AllocatePixels(int pitch, int height) {
  return std::unique_ptr<BYTE[]>(new (std::nothrow) BYTE[static_cast<std::size_t>(pitch) * height]());
}

// Rounds each row up to a multiple of 4 bytes. For example, width 3 at 3 bytes per pixel gives 9,
// and (9 + 3) & ~3 = 12.
int PitchFor(int width, PixelLayout layout) { return (width * LayoutInfo(layout).bytesPerPixel + 3) & ~3; }

// Covers pitch * height bytes, row padding included. The state is shared by all surfaces and kept
// between calls, so each call continues the sequence; every byte takes the low 8 bits of the
// state.
void FillWithNoise(Surface& surface) {
  // A xorshift generator: cheap, and different for every restore so that stale frames differ.
  static std::uint32_t state = 0x9E3779B9u;
  BYTE* bytes = surface.pixels.get();
  const std::size_t size = static_cast<std::size_t>(surface.pitch) * surface.height;
  for (std::size_t i = 0; i < size; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    bytes[i] = static_cast<BYTE>(state);
  }
}

}  // namespace platform::ddraw
