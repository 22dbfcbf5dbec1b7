#pragma once
// The first-session autopilot: plays a new player's first few minutes the way a person does,
// pressing the real buttons by name: the title, the privacy question (Yes), the main menu, mode 1,
// the level selection, level 1's card, Race, the garage, Play; the level itself is driven by the
// level autopilot (BotDriver), which leaves the level-complete panel by Home. Back on the main
// menu it takes the daily reward (or sees that it is not due), looks into the store and the
// settings, opens the quit dialog with the back key and says No; then through the menus to level
// 2, which must be open, buys the cheapest locked vehicle the balance pays for in the garage (or,
// when it pays for none, takes the not-enough-coins box's rewarded break), and plays level 2 with
// it, back to the main menu by Home.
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
        DailyReward,
        Store,
        Settings,
        Quit,
        MenuPlay,
        ModeSelectionAgain,
        LevelSelectionAgain,
        LevelCardAgain,
        GarageBuy,
        LowCoins,
        GaragePlay,
        LevelAgain,
        MenuLast,
        Done
    };
    void Say(const std::string& line);
    void Fail(const std::string& why);
    /// Presses `button` under `panel` when it is on screen and on top; false (and the wait
    /// reason) otherwise.
    bool Press(const std::string& panel, const std::string& button);
    /// The active panel object at `path` ("Menu/Main"), or nullptr.
    GameObject* Shown(const std::string& path) const;
    /// From the main menu's Play to level 2's Race; the garage's purchase; the second level.
    void UpdateSecondLevel(Step at, double now);
    /// Moves on to step `s`, which is looked at for a moment before anything on it is pressed.
    void GoTo(Step s);
    /// Whether the panel at `path` is shown; while it is not, the wait names it.
    bool Arrived(const std::string& path);
    /// Opens `dialog` from the main menu's `button` and, once it has been read, closes it: true
    /// when its Close has been pressed.
    bool VisitDialog(const std::string& button, const std::string& dialog);
    /// Waits for a level driven by the level autopilot to end; true (with its line said) once it
    /// has been completed and paid.
    bool LevelEnded();

    Step step = Step::Title;
    double stepSince = 0;
    int coinsBefore = 0;
    int coinsPaid = 0;
    int coinsExpected = 0; // the balance the screens so far must have left
    int target = -1;       // the vehicle the garage is to buy
    bool claimed = false;  // the daily reward was taken on this visit
    bool quitAsked = false;
    bool levelSeen = false; // the second level's game scene has come up
    bool firstRun = false;
    double pressAfter = 0; // a person takes a moment to read a screen before pressing
};

/// Adds the first-session autopilot (and the level autopilot it hands the driving to) to `world`.
void AddSessionAutopilot(World& world);

} // namespace vq
