#pragma once
// Runs the timed sequences and delayed calls of one world.
//
// Guarantees: a sequence runs only while its owner is runnable (the world decides: alive and its
// object active); a sequence killed while it is executing is destroyed only after it suspends;
// every wait but EndOfFrame and an inner sequence resumes at the earliest one frame after it
// began. Delayed calls wait in game time and need only their owner to be alive.

#include "engine/scene/Object.h"
#include "engine/tasks/Task.h"
#include "engine/time/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vq {

class Scheduler {
public:
    using OwnerCheck = std::function<bool(ObjectId owner)>;
    using Caller = std::function<void(ObjectId owner, const std::string& operation)>;

    Scheduler(const Time& time, OwnerCheck runnable, OwnerCheck alive, Caller caller);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Starts `task` for `owner` and runs it up to its first wait.
    TaskRef Start(Task task, ObjectId owner);
    /// Stops a sequence and the inner sequences it waits on.
    void Stop(TaskRef task);
    /// Stops every sequence of `owner`.
    void StopOwnedBy(ObjectId owner);
    bool IsRunning(TaskRef task) const;
    size_t RunningCount() const;

    /// Resumes the sequences whose waits are due (all but end-of-frame waits).
    void Tick();
    /// Resumes the sequences waiting for the end of the frame.
    void TickEndOfFrame();

    void Invoke(ObjectId owner, std::string operation, double delaySeconds, double repeatSeconds);
    /// Cancels `owner`'s delayed calls of `operation`, or all of them when it is empty.
    void CancelInvoke(ObjectId owner, std::string_view operation);
    bool IsInvoking(ObjectId owner, std::string_view operation) const;
    /// Makes the delayed calls that are due.
    void TickInvokes();

    const Time& GetTime() const { return time; }

    // Used by the waits and by awaiting a Task.
    uint64_t StartInner(Task::Handle inner, uint64_t outerEntry);
    bool IsFinished(uint64_t entry) const;

private:
    struct Entry {
        uint64_t id = 0;
        Task::Handle handle;
        ObjectId owner;
        uint64_t outer = 0;
        bool running = false;
        bool dead = false;
    };
    struct DelayedCall {
        ObjectId owner;
        std::string operation;
        double due = 0;
        double repeat = 0;
        uint64_t frame = 0;
        bool cancelled = false;
    };

    uint64_t Add(Task::Handle handle, ObjectId owner, uint64_t outer);
    void Run(Entry& entry);
    void Kill(Entry& entry);
    void DestroyFrame(Entry& entry);
    bool Due(const WaitState& wait) const;
    void Compact();
    Entry* Find(uint64_t id) const;

    const Time& time;
    OwnerCheck runnable;
    OwnerCheck alive;
    Caller caller;
    std::vector<std::unique_ptr<Entry>> entries;
    std::unordered_map<uint64_t, Entry*> byId;
    std::vector<DelayedCall> calls;
    uint64_t nextId = 1;
    int depth = 0; // nesting of Run, so that compaction never happens under a running frame
};

} // namespace vq
