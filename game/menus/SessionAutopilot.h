#pragma once
// The first-session autopilot: plays a new player's first few minutes the way a person does,
// pressing the real buttons by name: the title, the privacy question (Yes), the main menu, mode 1,
// the level selection, level 1's card, Race, the garage, Play; the level itself is driven by the
// level autopilot (BotDriver), which leaves the level-complete panel by Home; then back through
// the menus to the level selection, where level 2 must be open and the reward on the balance.
//
// Each screen it passes is one line on standard output. A button counts as pressed only when it
// is shown, can be pressed and is the topmost thing under its centre on a 1280x720 screen, so a
// panel that covers it or a button that never appears stops the session.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace vq {

class Button;
class World;

struct SessionOutcome {
    bool finished = false;
    bool succeeded = false;
    std::vector<std::string> lines; // one per screen passed, in order
    std::string waitingFor;         // while unfinished: the screen or button awaited
};

class SessionAutopilot final : public Component {
public:
    static SessionOutcome outcome;
    /// Print each line as it is passed (the command line); tests read `outcome.lines`.
    static inline bool printLines = false;

    void Update() override;
    static void Bind(Binder<SessionAutopilot>&) {}

private:
    enum class Step {
        Title,
        Privacy,
        MainMenu,
        ModeSelection,
        LevelSelection,
        LevelCard,
        Garage,
        Level,
        MenuAgain,
        ModeSelectionAgain,
        LevelSelectionAgain,
        Done
    };
    void Say(const std::string& line);
    void Fail(const std::string& why);
    /// Presses `button` under `panel` when it is on screen and on top; false (and the wait
    /// reason) otherwise.
    bool Press(const std::string& panel, const std::string& button);
    /// The active panel object at `path` ("Menu/Main"), or nullptr.
    GameObject* Shown(const std::string& path) const;

    Step step = Step::Title;
    double stepSince = 0;
    int coinsBefore = 0;
    int coinsPaid = 0;
    bool firstRun = false;
    double pressAfter = 0; // a person takes a moment to read a screen before pressing
};

/// Adds the first-session autopilot (and the level autopilot it hands the driving to) to `world`.
void AddSessionAutopilot(World& world);

} // namespace vq
