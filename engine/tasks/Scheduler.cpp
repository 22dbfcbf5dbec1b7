/*
 * Keeps coroutine sequences and delayed calls going from frame to frame. A started sequence runs
 * at once up to its first wait, which is stored in its promise; Tick and TickEndOfFrame later
 * check that wait and resume what is due. A sequence awaiting another one is linked to it by id
 * and resumed by Run when the inner one ends. Stopping marks an entry dead, and Compact removes it
 * once no sequence is executing, so a sequence can start or stop others, or itself.
 */
#include "engine/tasks/Scheduler.h"

#include "engine/platform/Console.h"

#include <algorithm>
#include <exception>

namespace vq {

namespace {
// Tolerance for comparing accumulated frame times with a deadline.
constexpr double timeEpsilon = 1e-7;
} // namespace

// Rethrows the current exception to learn its type and lets nothing out, so resume() in Run
// returns normally and the depth count stays balanced.
void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("a timed sequence stopped on an error: ") + e.what());
    } catch (...) {
        Debug::LogError("a timed sequence stopped on an unknown error");
    }
}

bool Task::await_suspend(Handle outer) {
    Scheduler* scheduler = outer.promise().scheduler;
    const uint64_t inner = scheduler->StartInner(Release(), outer.promise().entry);
    // The inner sequence has already run up to its first wait. If it finished, false lets the
    // outer one go on without suspending; otherwise Run resumes the outer one later, by the id
    // stored here.
    if (scheduler->IsFinished(inner)) return false;
    outer.promise().wait = WaitState{};
    outer.promise().wait.kind = WaitState::Kind::Inner;
    outer.promise().wait.inner = inner;
    return true;
}

void detail::WaitAwaiter::await_suspend(Task::Handle h) {
    const Time& t = h.promise().scheduler->GetTime();
    WaitState w = std::move(state);
    w.frame = t.frameCount;
    // The wait is still a duration up to here and becomes a deadline at the await: WaitSeconds(2)
    // awaited at game time 5 is due at 7.
    if (w.kind == WaitState::Kind::GameTime) w.until += t.time;
    if (w.kind == WaitState::Kind::RealTime) w.until += t.unscaledTime;
    h.promise().wait = std::move(w);
}

detail::WaitAwaiter WaitSeconds(double seconds) {
    WaitState w;
    w.kind = WaitState::Kind::GameTime;
    w.until = seconds;
    return {std::move(w)};
}

detail::WaitAwaiter WaitRealSeconds(double seconds) {
    WaitState w;
    w.kind = WaitState::Kind::RealTime;
    w.until = seconds;
    return {std::move(w)};
}

detail::WaitAwaiter NextFrame() {
    WaitState w;
    w.kind = WaitState::Kind::NextFrame;
    return {std::move(w)};
}

detail::WaitAwaiter EndOfFrame() {
    WaitState w;
    w.kind = WaitState::Kind::EndOfFrame;
    return {std::move(w)};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    WaitState w;
    w.kind = WaitState::Kind::Predicate;
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

Scheduler::Scheduler(const Time& t, OwnerCheck isRunnable, OwnerCheck isAlive, Caller call)
    : time(t), runnable(std::move(isRunnable)), alive(std::move(isAlive)), caller(std::move(call)) {}

Scheduler::~Scheduler() {
    for (auto& e : entries)
        if (e->handle) e->handle.destroy();
}

uint64_t Scheduler::Add(Task::Handle handle, ObjectId owner, uint64_t outer) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId++;
    entry->handle = handle;
    entry->owner = owner;
    entry->outer = outer;
    handle.promise().scheduler = this;
    handle.promise().entry = entry->id;
    byId[entry->id] = entry.get();
    entries.push_back(std::move(entry));
    return nextId - 1;
}

TaskRef Scheduler::Start(Task task, ObjectId owner) {
    Task::Handle h = task.Release();
    if (!h) return {};
    const uint64_t id = Add(h, owner, 0);
    Run(*byId[id]);
    if (depth == 0) Compact();
    return {id};
}

uint64_t Scheduler::StartInner(Task::Handle inner, uint64_t outerEntry) {
    Entry* outer = Find(outerEntry);
    // The inner sequence takes over the owner, so whatever stops the owner's sequences reaches it
    // too.
    const uint64_t id = Add(inner, outer ? outer->owner : ObjectId{}, outerEntry);
    Run(*byId[id]);
    return id;
}

bool Scheduler::IsFinished(uint64_t entry) const {
    const Entry* e = Find(entry);
    return !e || e->dead;
}

Scheduler::Entry* Scheduler::Find(uint64_t id) const {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

void Scheduler::Run(Entry& entry) {
    if (entry.dead || entry.running || !entry.handle) return;
    entry.running = true;
    ++depth;
    entry.handle.resume();
    --depth;
    entry.running = false;
    const bool finished = entry.handle.promise().done;
    // The sequence was killed while it ran. Kill could not destroy a frame in use and left that to
    // this point.
    if (entry.dead) {
        DestroyFrame(entry);
        return;
    }
    if (!finished) return;
    entry.dead = true;
    DestroyFrame(entry);
    // An outer sequence waiting on this one goes on at once.
    if (Entry* outer = Find(entry.outer); outer && !outer->dead && outer->handle &&
                                          outer->handle.promise().wait.kind == WaitState::Kind::Inner &&
                                          outer->handle.promise().wait.inner == entry.id) {
        outer->handle.promise().wait = WaitState{};
        if (!outer->running) Run(*outer);
    }
}

void Scheduler::DestroyFrame(Entry& entry) {
    if (entry.handle) {
        entry.handle.destroy();
        entry.handle = {};
    }
}

void Scheduler::Kill(Entry& entry) {
    if (entry.dead) return;
    // Marked before the recursion and removed later by Compact, so the loops over `entries` here
    // and in StopOwnedBy do not lose their place.
    entry.dead = true;
    // Inner sequences this one waits on go with it.
    for (auto& e : entries)
        if (e->outer == entry.id) Kill(*e);
    if (!entry.running) DestroyFrame(entry);
}

void Scheduler::Stop(TaskRef task) {
    if (Entry* e = Find(task.id)) Kill(*e);
}

void Scheduler::StopOwnedBy(ObjectId owner) {
    for (auto& e : entries)
        if (e->owner == owner) Kill(*e);
}

bool Scheduler::IsRunning(TaskRef task) const {
    const Entry* e = Find(task.id);
    return e && !e->dead;
}

size_t Scheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e->dead; }));
}

bool Scheduler::Due(const WaitState& w) const {
    switch (w.kind) {
    case WaitState::Kind::None: return true;
    // The frame test holds a wait over to a later frame even for 0 seconds. The tolerance accepts
    // a clock that rounding left a hair short of the deadline.
    case WaitState::Kind::GameTime: return time.frameCount > w.frame && time.time + timeEpsilon >= w.until;
    case WaitState::Kind::RealTime: return time.frameCount > w.frame && time.unscaledTime + timeEpsilon >= w.until;
    case WaitState::Kind::NextFrame: return time.frameCount > w.frame;
    case WaitState::Kind::Predicate: return time.frameCount > w.frame && (!w.predicate || w.predicate());
    // Tick does not resume these: TickEndOfFrame takes the one kind and Run the other.
    case WaitState::Kind::EndOfFrame:
    case WaitState::Kind::Inner: return false;
    }
    return false;
}

void Scheduler::Tick() {
    // Sequences started during the loop lie beyond `count`; they have had their first run in
    // Start.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries[i];
        if (e.dead || e.running || !e.handle) continue;
        if (!runnable(e.owner)) {
            Kill(e);
            continue;
        }
        if (Due(e.handle.promise().wait)) Run(e);
    }
    Compact();
}

void Scheduler::TickEndOfFrame() {
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries[i];
        if (e.dead || e.running || !e.handle) continue;
        // No frame test here, so a wait begun during Update ends in the same frame.
        if (e.handle.promise().wait.kind != WaitState::Kind::EndOfFrame) continue;
        if (!runnable(e.owner)) {
            Kill(e);
            continue;
        }
        Run(e);
    }
    Compact();
}

void Scheduler::Compact() {
    // Callers further up may hold an entry by reference while a sequence executes, so nothing is
    // freed then.
    if (depth > 0) return;
    auto dead = [](const std::unique_ptr<Entry>& e) { return e->dead && !e->running; };
    for (auto& e : entries)
        if (dead(e)) byId.erase(e->id);
    entries.erase(std::remove_if(entries.begin(), entries.end(), dead), entries.end());
}

void Scheduler::Invoke(ObjectId owner, std::string operation, double delaySeconds, double repeatSeconds) {
    calls.push_back({owner, std::move(operation), time.time + delaySeconds, repeatSeconds, time.frameCount, false});
}

void Scheduler::CancelInvoke(ObjectId owner, std::string_view operation) {
    // Marked rather than erased, since TickInvokes may be walking the list. An empty operation
    // name matches each call of the owner.
    for (auto& c : calls)
        if (c.owner == owner && (operation.empty() || c.operation == operation)) c.cancelled = true;
}

bool Scheduler::IsInvoking(ObjectId owner, std::string_view operation) const {
    return std::any_of(calls.begin(), calls.end(), [&](const DelayedCall& c) {
        return !c.cancelled && c.owner == owner && (operation.empty() || c.operation == operation);
    });
}

void Scheduler::TickInvokes() {
    // Calls made from inside a call are appended and wait for a later frame.
    const size_t count = calls.size();
    for (size_t i = 0; i < count; ++i) {
        if (calls[i].cancelled) continue;
        if (!alive(calls[i].owner)) {
            calls[i].cancelled = true;
            continue;
        }
        if (time.frameCount <= calls[i].frame || time.time + timeEpsilon < calls[i].due) continue;
        // Copied, because an Invoke made inside the call can reallocate `calls`.
        const ObjectId owner = calls[i].owner;
        const std::string operation = calls[i].operation;
        // Settled before the call, so that a CancelInvoke from inside it sticks. Repeats count
        // from the due time, not from now, and do not drift: with a repeat of 0.5, a call due at
        // 2.0 but made at 2.1 comes next at 2.5.
        if (calls[i].repeat > 0) {
            calls[i].due += calls[i].repeat;
            calls[i].frame = time.frameCount;
        } else {
            calls[i].cancelled = true;
        }
        caller(owner, operation);
    }
    calls.erase(std::remove_if(calls.begin(), calls.end(), [](const DelayedCall& c) { return c.cancelled; }),
                calls.end());
}

} // namespace vq
