#pragma once
// Components that write every hook they receive into one shared log, so that a test can read the
// order in which the world called them.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Task.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <stdlib.h>

namespace vq::test {

/// While alive, collects the lines every probe writes.
class ProbeLog {
public:
    ProbeLog() : previous(current) { current = this; }
    ~ProbeLog() { current = previous; }
    ProbeLog(const ProbeLog&) = delete;
    ProbeLog& operator=(const ProbeLog&) = delete;

    static void Note(std::string line) {
        if (current) current->lines.push_back(std::move(line));
    }
    /// The lines so far, leaving the log empty.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    /// The lines that contain `fragment`, in order.
    std::vector<std::string> Matching(std::string_view fragment) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.find(fragment) != std::string::npos) out.push_back(l);
        return out;
    }

    std::vector<std::string> lines;

private:
    static inline ProbeLog* current = nullptr;
    ProbeLog* previous;
};

/// Logs "<object>/<Id>:<Hook>" for each hook; several ids tell the components of one object apart.
template <char Id> class Probe : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { ProbeLog::Note(gameObject()->name + "/" + Id + ":" + hook); }
};

/// A registered probe: content can set its label and call its operations by name.
/// Logs "<label>:<Hook>" (the object's name when the label is empty).
class NamedProbe : public Component {
public:
    std::string label;
    Handle<GameObject> buddy; // noted in Awake, to show references are wired before it

    void Awake() override { Note(buddy ? "Awake, buddy " + buddy->name : std::string("Awake")); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Ping() { Note("Ping"); }
    void Pong() { Note("Pong"); }

    /// Runs `task` as one of this probe's sequences.
    TaskRef Run(Task task) { return StartCoroutine(std::move(task)); }

    void Note(std::string_view what) const {
        ProbeLog::Note((label.empty() ? gameObject()->name : label) + ":" + std::string(what));
    }

    static void Bind(Binder<NamedProbe>& b) {
        b.Field("label", &NamedProbe::label);
        b.Field("buddy", &NamedProbe::buddy);
        b.Op("Ping", &NamedProbe::Ping);
        b.Op("Pong", &NamedProbe::Pong);
    }
};

inline void RegisterProbes(ClassDB& classes) { classes.RegisterComponent<NamedProbe>("LifecycleProbe"); }

/// A content folder for scenes and prefabs written by the test.
using ContentFolder = TempDir;

} // namespace vq::test
