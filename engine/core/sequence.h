#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace hc {

// What a suspended sequence is waiting for.
enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame };

struct WaitSlot {
  WaitKind kind = WaitKind::None;
  double until = 0;              // clock value for the time waits
  long long frame = 0;           // frame of the request for NextFrame / EndOfFrame
  std::coroutine_handle<> resumePoint;  // innermost suspended coroutine
};

// A timed sequence: a C++20 coroutine owned by a component. It may co_await Wait(seconds),
// WaitRealtime(seconds), NextFrame(), EndOfFrame() and other sequences.
class Sequence {
 public:
  struct promise_type {
    WaitSlot* slot = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct Resumer {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
          auto next = h.promise().continuation;
          return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return Resumer{};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

  // Awaiting another sequence runs it inside this one, sharing its wait slot.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    handle_.promise().slot = parent.promise().slot;
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitable that records its wait in the running sequence's slot.
struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Seconds of game time (scaled by the time scale).
WaitAwaiter Wait(double seconds);
// Seconds of real time, ignoring the time scale.
WaitAwaiter WaitRealtime(double seconds);
// Resume in the next frame, after Update.
WaitAwaiter NextFrame();
// Resume at the end of this frame, after drawing.
WaitAwaiter EndOfFrame();

}  // namespace hc
