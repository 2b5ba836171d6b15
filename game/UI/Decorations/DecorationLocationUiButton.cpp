/*
 * Ties one editor button to one decoration slot. Initialize keeps the slot in a handle and gives
 * the button its name and picture; after that Update moves the button with the slot, and Select
 * passes the slot's id to the injected DecorationEditController. Both read the handle afresh and
 * do nothing when it yields no slot.
 */
#include "game/UI/Decorations/DecorationLocationUiButton.h"

#include "engine/camera/Camera.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/Decorations/DecorationEditController.h"
#include "game/WorldVisuals/Decorations/DecorationLocation.h"

namespace game {

void DecorationLocationUiButton::Inject(engine::di::Injector& injector) {
    _decorationEditController = injector.Resolve<DecorationEditController>();
}

void DecorationLocationUiButton::Initialize(DecorationLocation& decorationLocation) {
    _decorationLocation = &decorationLocation;
    GetGameObject().SetName("SlotButton_" + decorationLocation.GetDecorationLocationId());
    if (engine::ui::Image* image = _image.Get()) {
        image->SetSprite(decorationLocation.GetDecorationButtonSprite());
    }
}

void DecorationLocationUiButton::Select() {
    if (DecorationLocation* location = _decorationLocation.Get()) {
        _decorationEditController->DecorationLocationSelected(location->GetDecorationLocationId());
    }
}

void DecorationLocationUiButton::Update() {
    DecorationLocation* location = _decorationLocation.Get();
    engine::camera::Camera* camera = engine::camera::Camera::Main();
    auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>();
    engine::scene::GameObject* parent = GetGameObject().GetParent();
    auto* parentRect = parent ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!location || !camera || !rect || !parentRect) {
        return;
    }
    const glm::vec3 viewport =
        camera->WorldToViewportPoint(location->GetUiCenter().GetTransform().GetPosition());
    const glm::vec2 size = parentRect->GetSize();
    // The viewport point is a fraction of the camera's view, so it is scaled by the parent's size:
    // (0.5, 0.25) in an 800 by 600 parent gives (400, 150).
    rect->SetAnchoredPosition({viewport.x * size.x, viewport.y * size.y});
}

} // namespace game
