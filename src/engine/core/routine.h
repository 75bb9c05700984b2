#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace engine {

namespace detail {

/// Where a chain of nested routines stands still, and what it waits for.
struct Suspension {
  std::coroutine_handle<> routine;
  std::function<bool()> isOver;
};

}  // namespace detail

/// `co_await Until(condition)` tests the condition at once, and then once a frame until it holds.
class [[nodiscard]] Until {
 public:
  explicit Until(std::function<bool()> condition) : _condition(std::move(condition)) {}

  bool await_ready() const { return _condition(); }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> routine) {
    *routine.promise().suspension = {routine, std::move(_condition)};
  }
  void await_resume() const {}

 private:
  std::function<bool()> _condition;
};

Until Seconds(double seconds);

namespace detail {

template <class Operation>
struct UntilDone : Until {
  explicit UntilDone(std::shared_ptr<Operation> awaited)
      : Until([raw = awaited.get()] { return raw->IsDone(); }), operation(std::move(awaited)) {}
  std::shared_ptr<Operation> await_resume() { return std::move(operation); }

  std::shared_ptr<Operation> operation;
};

struct PromiseBase {
  struct ReturnToCaller : std::suspend_always {
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> routine) const noexcept {
      return routine.promise().caller;
    }
  };

  std::suspend_always initial_suspend() const noexcept { return {}; }
  ReturnToCaller final_suspend() const noexcept { return {}; }
  void unhandled_exception() { error = std::current_exception(); }

  template <class Awaitable>
  Awaitable await_transform(Awaitable awaitable) const {
    return awaitable;
  }
  template <class Operation>
  UntilDone<Operation> await_transform(std::shared_ptr<Operation> operation) const {
    return UntilDone<Operation>(std::move(operation));
  }

  Suspension* suspension = nullptr;
  std::coroutine_handle<> caller = std::noop_coroutine();
  std::exception_ptr error;
};

template <class T>
struct PromiseOf : PromiseBase {
  void return_value(T value) { result = std::move(value); }
  T TakeResult() { return std::move(*result); }

  std::optional<T> result;
};

template <>
struct PromiseOf<void> : PromiseBase {
  void return_void() const {}
  void TakeResult() const {}
};

}  // namespace detail

/// Work that spans frames, written as a coroutine. Nothing runs until the routine is started or awaited. It can await
///   - Until and Seconds;
///   - a shared_ptr to anything with IsDone(), which the co_await hands back;
///   - another routine, whose result or error the co_await hands back.
///
/// A routine takes its parameters by value and is never a capturing lambda: both would dangle at the first wait.
template <class T = void>
class [[nodiscard]] Routine {
 public:
  struct promise_type : detail::PromiseOf<T> {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
  };

  Routine(Routine&& other) noexcept : _coroutine(std::exchange(other._coroutine, nullptr)) {}
  ~Routine() {
    if (_coroutine) _coroutine.destroy();
  }

  bool await_ready() const { return false; }
  template <class Promise>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> caller) {
    _coroutine.promise().suspension = caller.promise().suspension;
    _coroutine.promise().caller = caller;
    return _coroutine;
  }
  T await_resume() {
    if (_coroutine.promise().error) std::rethrow_exception(_coroutine.promise().error);
    return _coroutine.promise().TakeResult();
  }

 private:
  friend class RoutineRunner;
  explicit Routine(std::coroutine_handle<promise_type> coroutine) : _coroutine(coroutine) {}

  std::coroutine_handle<promise_type> _coroutine;
};

/// Owns a routine and drives it. It must outlive its own Step.
class RoutineRunner {
 public:
  explicit RoutineRunner(Routine<> routine);
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  /// Runs the routine up to its next wait, if the present wait is over. An error ends the routine and is rethrown.
  void Step();
  /// Ends the routine and destroys its locals: at once or, when called from within it, at its next wait.
  void Stop();
  bool IsDone() const { return !_routine; }

 private:
  detail::Suspension _suspension;
  std::optional<Routine<>> _routine;
  bool _isStepping = false;
  bool _isStopped = false;
};

}  // namespace engine
