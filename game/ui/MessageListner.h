#pragma once
// The message box, and its two siblings (the insufficient-coins and mode-locked boxes), which
// share it.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <string>

namespace vq {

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

} // namespace vq
