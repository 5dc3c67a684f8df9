#include "engine/ref.h"

#include <cassert>

namespace engine {

namespace {
std::vector<Ref*>& poolObjects() {
  static std::vector<Ref*> objects;
  return objects;
}
} // namespace

void Ref::release() {
  assert(refs_ > 0);
  if (--refs_ == 0) {
    delete this;
  }
}

Ref* Ref::autorelease() {
  ReleasePool::add(this);
  return this;
}

void ReleasePool::add(Ref* object) {
  poolObjects().push_back(object);
}

void ReleasePool::drain() {
  // Releasing may destroy objects whose destructors create and pool new ones; take the list first.
  while (!poolObjects().empty()) {
    std::vector<Ref*> objects;
    objects.swap(poolObjects());
    for (Ref* object : objects) {
      object->release();
    }
  }
}

std::size_t ReleasePool::pending() {
  return poolObjects().size();
}

} // namespace engine
