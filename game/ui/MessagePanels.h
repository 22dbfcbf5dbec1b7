#pragma once
// The small dialogs: the message box (and its two siblings, which share it), the rate-the-game
// prompt with its thank-you note, and the vehicle-received box.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <vector>

namespace vq {

class Image;
class Text;

/// A message text and a heading, shown exactly as the caller passed them; Okay and Buy coins.
class MessageListner final : public Component {
public:
    Handle<Text> messageTxt;
    Handle<Text> HeaderTxt;
    bool timer = false; // set by the shell; nothing reads it

    void OnEnable() override;
    void OnDisable() override;
    void UpdateTxt(const std::string& _str, const std::string& str);
    void OnPress_Okay();
    void OnPress_BuyCoins();
    static void Bind(Binder<MessageListner>& b);
};

/// Asks for a star rating at a level end, in place of the level-complete panel, which follows
/// when this prompt closes.
class RateUsListner final : public Component {
public:
    int _val = 0; // the stars chosen last, 0 until one is chosen

    void OnEnable() override;
    void OnDisable() override;
    void Rate_Value(int val);
    void OnPress_Rate();
    void OnPress_Close();
    void Close();
    static void Bind(Binder<RateUsListner>& b);

private:
    bool closed = false;
};

/// A note inside the rate prompt: each time it is shown it removes `rateUsParent` after
/// `stayTime` seconds of game time (without the prompt's Close).
class ThankYou final : public Component {
public:
    float stayTime = 1.5f;
    Handle<GameObject> rateUsParent;

    void OnEnable() override;
    static void Bind(Binder<ThankYou>& b);

private:
    Task CR_Stay();
};

/// "You have received this car": the picture of vehicle `_val`.
class UnlockMsgListner final : public Component {
public:
    std::vector<std::string> productImg; // one picture per vehicle index
    Handle<Image> img;

    void OnEnable() override;
    void OnDisable() override;
    void EnableProduct(int _val);
    void OnPress_Okay();
    static void Bind(Binder<UnlockMsgListner>& b);
};

} // namespace vq
