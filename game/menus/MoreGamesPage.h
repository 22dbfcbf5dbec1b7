#pragma once
// The house's other games: one card per promoted game of the service object's promotion list,
// each opening its store page, and Back (or the back key) to the menu.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <vector>

namespace vq {

class MoreGamesPage final : public Component {
public:
    std::vector<Handle<GameObject>> cards; // content: card i promotes game i of the list

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPress_Game(int index);
    void OnPress_Back();

    static void Bind(Binder<MoreGamesPage>& b);

private:
    uint64_t shownFrame = 0;
    bool leaving = false;
};

} // namespace vq
