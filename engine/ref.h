// Intrusive reference counting. Nodes, actions, textures and frames are shared between the scene
// graph, running actions and caches; the count frees them when the last holder lets go. A freshly
// created object is put into the frame's release pool, so it survives until the end of the frame
// unless something retains it (adding a node to a parent, running an action).
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain() { ++refs_; }
  void release();
  // Hands the creator's reference to the release pool; returns this for chaining.
  Ref* autorelease();
  [[nodiscard]] int referenceCount() const { return refs_; }

protected:
  Ref() = default;
  virtual ~Ref() = default;

private:
  int refs_ = 1;
};

// Releases, at the end of each frame, the references that creators handed over.
class ReleasePool {
public:
  static void add(Ref* object);
  static void drain();
  [[nodiscard]] static std::size_t pending();
};

// A strong pointer that retains what it holds.
template <class T> class Ptr {
public:
  Ptr() = default;
  Ptr(T* p) : p_(p) { // NOLINT(google-explicit-constructor): a strong pointer converts from a raw one
    if (p_ != nullptr) {
      p_->retain();
    }
  }
  Ptr(const Ptr& o) : Ptr(o.p_) {}
  Ptr(Ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U> Ptr(const Ptr<U>& o) : Ptr(o.get()) {} // NOLINT(google-explicit-constructor)
  ~Ptr() { reset(); }
  Ptr& operator=(const Ptr& o) {
    Ptr copy(o);
    swap(copy);
    return *this;
  }
  Ptr& operator=(Ptr&& o) noexcept {
    Ptr moved(std::move(o));
    swap(moved);
    return *this;
  }
  Ptr& operator=(T* p) {
    Ptr copy(p);
    swap(copy);
    return *this;
  }
  void reset() {
    if (p_ != nullptr) {
      std::exchange(p_, nullptr)->release();
    }
  }
  void swap(Ptr& o) noexcept { std::swap(p_, o.p_); }
  [[nodiscard]] T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const Ptr& o) const { return p_ == o.p_; }
  bool operator==(const T* o) const { return p_ == o; }

private:
  T* p_ = nullptr;
};

// Hands a new object's creator reference to the release pool and gives it back as its own type, the
// usual way to make nodes and actions (the scene graph or the node running an action then keeps
// it): `return pooled(new MoveBy(duration, delta));`, where only the class itself may construct.
template <class T> T* pooled(T* object) {
  object->autorelease();
  return object;
}

} // namespace engine
