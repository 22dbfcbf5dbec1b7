/*
 * Registers the interface's component types with the class database, each under a name of its own.
 * RegisterUiTypes adds the widgets and then hands over to RegisterLayoutTypes, so one call brings
 * in everything, while the layout parts can also be registered without the widgets.
 */
#include "engine/ui/RegisterTypes.h"

#include "engine/reflect/ClassDB.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace vq {

void RegisterUiTypes(ClassDB& db) {
    db.RegisterComponent<Text>("Text");
    db.RegisterComponent<Image>("Image");
    db.RegisterComponent<Button>("Button");
    db.RegisterComponent<Slider>("Slider");
    db.RegisterComponent<Toggle>("Toggle");
    // Calling RegisterLayoutTypes on the same database as well would register the layout parts
    // twice.
    RegisterLayoutTypes(db);
}

void RegisterLayoutTypes(ClassDB& db) {
    db.RegisterComponent<RectTransform>("RectTransform");
    db.RegisterComponent<Canvas>("Canvas");
    db.RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    db.RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    db.RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
    db.RegisterComponent<ContentSizeFitter>("ContentSizeFitter");
    db.RegisterComponent<ScrollRect>("ScrollRect");
}

} // namespace vq
