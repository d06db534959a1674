// Weak handles to scene objects and components. A Ref reads as empty once its
// target is destroyed, so "if it exists" checks are simply `if (ref)`.
//
//   Ref<Rigidbody> body = car.GetComponent<Rigidbody>();
//   ...                       // frames later
//   if (body) body->velocity(Vector3::zero());
//
// The engine runs on one thread; the counts are not atomic.
#pragma once

#include <cassert>
#include <cstdint>
#include <type_traits>

namespace tv {

namespace detail {
struct LifeBlock {
  uint32_t refs = 1;  // the owner holds one
  bool alive = true;
};
inline void Retain(LifeBlock* b) {
  if (b) ++b->refs;
}
inline void Release(LifeBlock* b) {
  if (b && --b->refs == 0) delete b;
}
}  // namespace detail

// Base of everything a Ref can point at: marks its block dead when destroyed.
class Trackable {
 public:
  Trackable() : life_(new detail::LifeBlock) {}
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() {
    life_->alive = false;
    detail::Release(life_);
  }
  detail::LifeBlock* lifeBlock() const { return life_; }

 private:
  detail::LifeBlock* life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), life_(target ? static_cast<const Trackable*>(target)->lifeBlock() : nullptr) {
    detail::Retain(life_);
  }
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.get()), life_(other.get() ? other.life_ : nullptr) {
    detail::Retain(life_);
  }
  Ref(const Ref& o) : ptr_(o.ptr_), life_(o.life_) { detail::Retain(life_); }
  Ref(Ref&& o) noexcept : ptr_(o.ptr_), life_(o.life_) {
    o.ptr_ = nullptr;
    o.life_ = nullptr;
  }
  Ref& operator=(const Ref& o) {
    if (this != &o) {
      detail::Retain(o.life_);
      detail::Release(life_);
      ptr_ = o.ptr_;
      life_ = o.life_;
    }
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    if (this != &o) {
      detail::Release(life_);
      ptr_ = o.ptr_;
      life_ = o.life_;
      o.ptr_ = nullptr;
      o.life_ = nullptr;
    }
    return *this;
  }
  ~Ref() { detail::Release(life_); }

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "dereferencing an empty Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  void reset() { *this = Ref(); }

  // Two refs are equal when they point at the same live target (or both read empty).
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
  }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  detail::LifeBlock* life_ = nullptr;
};

}  // namespace tv
