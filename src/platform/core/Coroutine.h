// Timed sequences: a member function returning Coroutine can wait across frames.
//
//   Coroutine Blink::Run() {
//     co_await WaitForSeconds{0.5f};       // game time: stands still while time scale is 0
//     co_await WaitForSecondsRealtime{1};  // real time
//     co_await NextFrame{};
//     co_await WaitForEndOfFrame{};
//     co_await WaitUntil{[this] { return ready; }};
//     co_await OtherSequence();            // runs it to its end first
//   }
//   StartCoroutine(Run());                 // runs now up to the first wait
//
// A sequence belongs to the component that started it and stops when that
// component is destroyed or its object is switched off.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace tv {

enum class WaitKind : uint8_t { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until, Child };

class Coroutine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double seconds = 0;             // length of a timed wait, as asked
    double until = 0;               // when a timed wait ends; set by the scheduler
    bool armed = false;             // the scheduler has turned `seconds` into `until`
    uint64_t ticket = 0;            // frame or end-of-frame pass at which the wait began
    std::function<bool()> predicate;
    std::coroutine_handle<promise_type> child;

    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() {
    if (handle_) handle_.destroy();
  }

  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a sequence inside another runs it as a child.
  bool await_ready() const noexcept { return !handle_; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> parent) {
    parent.promise().wait = WaitKind::Child;
    parent.promise().child = release();
  }
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

namespace detail {
template <WaitKind Kind>
struct SimpleWait {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Kind;
    p.seconds = seconds;
    p.armed = false;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time.
struct WaitForSeconds : detail::SimpleWait<WaitKind::GameSeconds> {
  explicit WaitForSeconds(double s) { seconds = s; }
};
// Waits this many seconds of real time, through pauses and slow motion.
struct WaitForSecondsRealtime : detail::SimpleWait<WaitKind::RealSeconds> {
  explicit WaitForSecondsRealtime(double s) { seconds = s; }
};
// Resumes in the next frame's sequence pass.
struct NextFrame : detail::SimpleWait<WaitKind::NextFrame> {};
// Resumes at the end of the current frame, after rendering and the interface.
struct WaitForEndOfFrame : detail::SimpleWait<WaitKind::EndOfFrame> {};
// Resumes in the first sequence pass in which the predicate is true.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Coroutine::Handle h) {
    h.promise().wait = WaitKind::Until;
    h.promise().predicate = std::move(predicate);
  }
  void await_resume() const noexcept {}
};

}  // namespace tv
