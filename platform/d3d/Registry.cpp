// The tables of live Direct3D objects and devices.
#include <unordered_map>

#include "platform/d3d/D3DObjects.h"

namespace platform::d3d {
namespace {

// Objects are looked up by the address the caller holds, before anything is read through it.
template <typename Interface, typename Object>
class LiveTable {
 public:
  void Add(Object* object) { objects_[object] = object; }
  void Remove(Object* object) { objects_.erase(object); }
  Object* Find(const Interface* object) const {
    auto found = objects_.find(object);
    return found == objects_.end() ? nullptr : found->second;
  }

 private:
  std::unordered_map<const Interface*, Object*> objects_;
};

LiveTable<IDirect3D7, Direct3D>& Direct3Ds() {
  static LiveTable<IDirect3D7, Direct3D> table;
  return table;
}
LiveTable<IDirect3DDevice7, Device>& Devices() {
  static LiveTable<IDirect3DDevice7, Device> table;
  return table;
}

}  // namespace

void AddDirect3D(Direct3D* object) { Direct3Ds().Add(object); }
void RemoveDirect3D(Direct3D* object) { Direct3Ds().Remove(object); }
Direct3D* FindDirect3D(const IDirect3D7* object) { return Direct3Ds().Find(object); }
void AddDevice(Device* device) { Devices().Add(device); }
void RemoveDevice(Device* device) { Devices().Remove(device); }
Device* FindDevice(const IDirect3DDevice7* device) { return Devices().Find(device); }

}  // namespace platform::d3d
