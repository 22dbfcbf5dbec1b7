#pragma once
// The store: the coin and star balances, and the ways the game pays coins. Nothing in it costs
// money; free coins come with a rewarded break, and the card says where else coins come from.
// Closes with Close or the back key.

#include "engine/reflect/ClassDB.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace vq {

class Text;

class StoreListner final : public Component {
public:
    Handle<Text> coinsTxt; // content
    Handle<Text> stars;    // content

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    /// Coins and stars of the save, in decimal; also the receiver of the coin-change broadcast.
    void UpdateTxts();
    /// 100 coins now, then a rewarded break; without a break to show, a box saying so.
    void OnPress_FreeCoins();
    void CoinsReceiving_Message();
    void OnPress_Close();

    static void Bind(Binder<StoreListner>& b);

private:
    uint64_t shownFrame = 0;
    bool closed = false;
};

} // namespace vq
