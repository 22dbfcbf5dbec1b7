#pragma once
// What the promotion widgets share: the promoted games of the service object's list, how a game's
// icon and card are painted, and opening a store page.
//
// A promotion card in content is an object with these children, each optional: "Icon" (an Image,
// the game's tile) with "Icon/Mark" (an Image, the picture on the tile), "Name" and "Line" (Texts,
// the game's name and pitch).

#include "engine/platform/Application.h"
#include "engine/platform/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ToolsManager.h"
#include "game/services/AdIconHandler.h"
#include "packages/ads/HousePromotions.h"

#include <string>
#include <string_view>

namespace vq::promo {

/// The promoted games' list, or nullptr without the service object.
inline const AdIconHandler* List() { return ToolsManager::adIconHandler.Get(); }

/// Promoted game `index`, or nullptr when there is none.
inline const ads::PromotedGame* Game(int index) {
    const AdIconHandler* list = List();
    return list ? list->Game(index) : nullptr;
}

inline int Count() {
    const AdIconHandler* list = List();
    return list ? static_cast<int>(list->games.size()) : 0;
}

inline Image* ImageAt(GameObject* object, std::string_view path) {
    if (!object) return nullptr;
    Transform* t = path.empty() ? object->transform() : object->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<Image>() : nullptr;
}

inline Text* TextAt(GameObject* object, std::string_view path) {
    Transform* t = object ? object->transform()->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

/// `tile` takes the icon's colour and its child "Mark" the icon's picture.
inline void PaintIcon(GameObject* tile, const ads::PromoIcon& icon) {
    if (Image* image = ImageAt(tile, "")) image->color = icon.color;
    if (Image* mark = ImageAt(tile, "Mark")) mark->sprite = icon.mark;
}

/// Shows `game` on `card` (see the header for the children it fills).
inline void FillCard(GameObject* card, const ads::PromotedGame& game) {
    if (!card) return;
    if (Transform* icon = card->transform()->Find("Icon")) PaintIcon(icon->gameObject(), game.icon);
    if (Text* name = TextAt(card, "Name")) name->text = game.name;
    if (Text* line = TextAt(card, "Line")) line->text = game.pitch;
}

/// Hands a promoted game's store page to the system opener. Only http and https links go on
/// (content and the promotions file are outside input); anything else is refused with a console
/// line. True when the link was handed on.
inline bool OpenLink(std::string_view link) {
    if (!ads::IsPromotionLink(link)) {
        std::string shown(link.substr(0, 200));
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
        Debug::LogWarning("promotion: refused to open \"" + shown +
                          "\": only http and https links to a store page are opened");
        return false;
    }
    return Application::OpenURL(link);
}

/// Opens the store page of promoted game `index`; a console line when there is no such game.
inline bool OpenGame(int index) {
    const ads::PromotedGame* game = Game(index);
    if (!game) {
        Debug::LogWarning("there is no promoted game " + std::to_string(index));
        return false;
    }
    return OpenLink(game->link);
}

} // namespace vq::promo
