#pragma once
// The main menu's flag of a return from a level: set by the level-end panels when the player
// goes home, so that the menu opens on its level path rather than the title screen.

namespace vq {

class MainMenuListner {
public:
    /// Set when a level-end or pause panel goes back to the menu; read by the main menu.
    static inline bool backtoMenu = false;
};

} // namespace vq
