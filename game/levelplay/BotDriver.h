#pragma once
// The autopilot: drives the level by pressing the HUD's handlers, as a player's fingers do,
// following the centre line that the level's TrackPath describes; retries after a fall and
// leaves the level-complete panel by Next (Home on the last level of a mode, which has no Next).
// The driving tutorial's cards it reads for a moment each and closes by their OKAY.
// It keeps the outcome of the run for the command line, and drives the next run of the game
// scene as well (the windowed game goes on level after level).

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace vq {

struct BotOutcome {
    bool finished = false;
    bool completed = false;
    int mode = 0;
    int level = 0;
    float seconds = 0;
    int coinsPaid = 0;
    int retries = 0;
    bool paymentExpected = false; // the catalogue holds the panel that pays
    std::string waitingFor;       // while unfinished: what the autopilot is waiting for
    std::string Line() const;
    /// The line of a run stopped before the level ended: "level M:L unfinished after S s of
    /// game time: <what the autopilot was waiting for>".
    std::string UnfinishedLine(std::string_view gameSeconds) const;
};

class BotDriver final : public Component {
public:
    static BotOutcome outcome;
    /// Leave the level-complete panel by Home, back to the menu, rather than by Next.
    static inline bool leaveByHome = false;
    /// Whether a completed level must also have paid coins: true once the catalogue holds the
    /// level-complete panel that pays them.
    bool PaymentExpected() const;

    void Update() override;
    static void Bind(Binder<BotDriver>&) {}

private:
    void Drive();
    /// While the tutorial is shown: hands off the controls, and presses OKAY on each card after
    /// reading it for a moment. False when no tutorial is shown.
    bool ReadTutorial();
    void LeaveCompletePanel();
    void Finish(bool completed, float seconds, int paid);
    void SetSteer(int s);
    void SetGas(bool on);
    void SetBoost(bool on);
    void SetBrake(bool on);
    Handle<Component> runController; // the gameplay controller of the run being driven
    double levelStart = 0;
    double retryShownAt = -1;
    double cardShownAt = -1; // game time the tutorial card being read came up
    double completedAt = -1;
    bool runStarted = false, hudSeen = false, drivingSeen = false; // for the reason of an unfinished run
    int coinsAtStart = 0;
    int steer = 0;
    bool gas = false, boosting = false, braking = false;
    float steerDebt = 0;
    size_t lastIndex = 0;
};

} // namespace vq
