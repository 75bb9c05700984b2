#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/text.h"

namespace engine {

class ComponentFields;
class SceneObject;

/// A piece of behaviour on a scene object, which owns it. Main thread only.
///
/// An error that escapes one of its callbacks, its routines or a function made by Bind is logged and handed to
/// OnError, unless the component logs its errors itself; the frame goes on.
class Component : public Tracked {
 public:
  /// Not available in the constructor.
  SceneObject& Object() const { return *_object; }

  bool IsEnabled() const { return _isEnabled; }
  void SetEnabled(bool enabled) { _isEnabled = enabled; }
  /// Enabled, on an object that is active all the way up and not being destroyed.
  bool IsLive() const;

  /// Runs the routine up to its first wait before returning. It ends with the component.
  void StartRoutine(Routine<> routine);

  /// Wraps a callback for whoever may outlive the component: it does nothing once the component is gone or halted.
  template <class Callback>
  auto Bind(Callback callback) {
    return [self = Ref<Component>(this), callback = std::move(callback)](auto&&... args) {
      // A copy runs, since the call may replace whatever holds this one.
      if (self && self->TakesCalls()) self->Guard([&, copy = callback]() mutable { copy(args...); });
    };
  }

  template <class Self, class Method>
  auto Bind(Method Self::*method) {
    return Bind(std::bind_front(method, static_cast<Self*>(this)));
  }

  /// Ends the component's routines and cuts off its bound callbacks, for good.
  void Halt();

 protected:
  /// Takes the component's fields from a template or a scene. Every object of that template exists by then.
  virtual void Read(const ComponentFields& /*fields*/) {}
  /// Runs at once, also when disabled or inactive.
  virtual void OnCreate() {}
  /// Runs before the first frame in which the component is live.
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnDestroy() {}
  virtual void OnError(const std::exception& /*error*/) {}
  /// True while OnError writes each error to the log itself, so that one error is not written twice.
  virtual bool LogsItsErrors() const { return false; }
  /// True if the component has a receiver of that name.
  virtual bool OnMessage(std::string_view /*method*/, const Text& /*text*/) { return false; }

 private:
  friend class ObjectBuilder;
  friend class SceneObject;
  friend class World;

  bool TakesCalls() const;
  void Create();
  void StepRoutines();

  template <class Work>
  void Guard(Work&& work) {
    try {
      work();
    } catch (const std::exception& error) {
      Report(error);
    } catch (...) {
      Report(std::bad_exception());
    }
  }
  void Report(const std::exception& error);

  SceneObject* _object = nullptr;
  std::vector<std::shared_ptr<RoutineRunner>> _routines;
  bool _isEnabled = true;
  bool _isCreated = false;
  bool _isStarted = false;
  bool _isHalted = false;
};

}  // namespace engine
