#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>

namespace engine {

/// The base of everything that a Ref can point to.
class Tracked {
 public:
  Tracked() = default;
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() = default;

 private:
  template <class T>
  friend class Ref;

  std::shared_ptr<void> _life = std::make_shared<char>();
};

/// A pointer that owns nothing and reads as null once its target is destroyed. Following a null one throws.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T& target) : Ref(&target) {}
  Ref(T* target) : _target(target) {
    if (target) _life = static_cast<const Tracked*>(target)->_life;
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {
    static_assert(std::derived_from<U, T>);
  }

  T* Get() const { return _life.expired() ? nullptr : _target; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!*this) throw std::logic_error("The object is missing or has been destroyed");
    return *_target;
  }

 private:
  T* _target = nullptr;
  std::weak_ptr<void> _life;
};

}  // namespace engine
