#pragma once
// Timed sequences (C++20 coroutines) and the waits they use.
//
//   Task CR_Blink() {
//       co_await WaitSeconds(3);      // game time: stalls while the time scale is 0
//       co_await WaitRealSeconds(1);  // real time
//       co_await NextFrame();
//       co_await WaitUntil([&] { return done; });
//       co_await CR_Other();          // runs another sequence to its end
//   }
//
// A predicate that owns what it captures (a shared_ptr, a string) must be a named local, not a
// lambda written inside the co_await: g++ 12 destroys such a temporary twice.
//
//       auto loaded = WaitUntil([operation] { return operation->isDone; });
//       co_await loaded;
//
// A Task does nothing until a component starts it (Component::StartCoroutine); from then on the
// world's Scheduler owns it. Every wait resumes at the earliest in the next frame, except
// EndOfFrame (later in the same frame) and a finished inner sequence (at once).

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace vq {

class Scheduler;

struct WaitState {
    enum class Kind { None, GameTime, RealTime, NextFrame, EndOfFrame, Predicate, Inner };
    Kind kind = Kind::None;
    double until = 0;
    uint64_t frame = 0;
    std::function<bool()> predicate;
    uint64_t inner = 0; // Inner: the entry id of the sequence waited on
};

class Task {
public:
    struct promise_type {
        WaitState wait;
        Scheduler* scheduler = nullptr;
        uint64_t entry = 0;
        bool done = false;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle(h) {}
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle) handle.destroy();
    }

    Handle Release() { return std::exchange(handle, {}); }
    bool Valid() const { return static_cast<bool>(handle); }

    // Awaiting a Task runs it as an inner sequence of the awaiting one.
    bool await_ready() const noexcept { return !handle; }
    bool await_suspend(Handle outer);
    void await_resume() const noexcept {}

private:
    Handle handle;
};

/// Names a running sequence, to stop it.
struct TaskRef {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};
} // namespace detail

/// Waits `seconds` of game time.
detail::WaitAwaiter WaitSeconds(double seconds);
/// Waits `seconds` of real time, also while the game is paused.
detail::WaitAwaiter WaitRealSeconds(double seconds);
/// Waits for the next frame.
detail::WaitAwaiter NextFrame();
/// Waits for the end of this frame, after rendering.
detail::WaitAwaiter EndOfFrame();
/// Waits until `predicate` is true, checked once a frame from the next frame on.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);

} // namespace vq
