/*
 * Finds the three components a view needs on its own object and switches them off together. Find
 * returns all three or throws, so Hide can use the pointers of its result without null checks.
 */
#include "game/UIControl/UiViewParts.h"

#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

#include <stdexcept>

namespace game {

UiViewParts UiViewParts::Find(engine::scene::GameObject& object, std::string_view viewKind) {
    // The initialisers follow the field order of the struct: canvas, raycaster, group.
    UiViewParts parts{object.GetComponent<engine::ui::Canvas>(),
                      object.GetComponent<engine::ui::GraphicRaycaster>(),
                      object.GetComponent<engine::ui::CanvasGroup>()};
    if (!parts.Canvas || !parts.Raycaster || !parts.Group) {
        throw std::logic_error(
            engine::Format("{0} `{1}` needs a Canvas, a GraphicRaycaster and a CanvasGroup on its object",
                           viewKind, object.GetName()));
    }
    return parts;
}

void UiViewParts::Hide() const {
    Canvas->SetEnabled(false);
    Raycaster->SetEnabled(false);
    Group->SetAlpha(0.0f);
}

} // namespace game
