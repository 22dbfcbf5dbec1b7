#pragma once
// A start show driven by its own animation's events: a big text countdown ("LEVEL 01 ARE YOU
// READY!", "3", "2", "1", "GO") and a skip button that hands the car over at once.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace vq {

class Animation;
class GameplayController;
class HUDListner;
class Text;

class StartAnim final : public Component {
public:
    Handle<Text> count;
    Handle<HUDListner> hud;
    Handle<Animation> anim;
    Handle<GameObject> canvas;
    Handle<GameObject> camera;
    Handle<GameplayController> gameplayController;

    void CountDown(std::string c);
    void SetCarController();
    void Skip_Button();

    static void Bind(Binder<StartAnim>& b);
};

} // namespace vq
