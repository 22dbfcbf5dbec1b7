#pragma once
// The privacy-consent prompt: shown on the first start and from the settings. Either answer
// stores the consent, clears the first-run flag and loads the menu scene.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <string>

namespace vq {

class PrivacyPolicyListner final : public Component {
public:
    std::string privacyPolicyLink = "https://velquor.game/privacy"; // content

    void OnEnable() override;
    void OnDisable() override;

    void OnPress_PrivacyLink();
    void OnPress_Yes();
    void OnPress_No();
    void Close();

    static void Bind(Binder<PrivacyPolicyListner>& b);

private:
    bool closed = false;
};

} // namespace vq
