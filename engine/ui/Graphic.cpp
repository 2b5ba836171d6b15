/*
 * Keeps a per-thread list of the graphics that can take rays, and answers the canvas and
 * visibility questions about one graphic. Enabling, disabling, changing the target flag and
 * destruction all end in UpdateListing, which keeps list and stored index in step. A graphic must
 * therefore be unlisted on the thread that listed it.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

std::vector<Graphic*>& Targets() {
    thread_local std::vector<Graphic*> targets;
    return targets;
}

} // namespace

Graphic::~Graphic() {
    if (_targetIndex != Unlisted) {
        // With the flag off, UpdateListing unlists without asking a half-destroyed component
        // whether it is enabled.
        _raycastTarget = false;
        UpdateListing();
    }
}

void Graphic::SetRaycastTarget(bool target) {
    _raycastTarget = target;
    UpdateListing();
}

void Graphic::OnEnable() {
    UpdateListing();
}

void Graphic::OnDisable() {
    UpdateListing();
}

const std::vector<Graphic*>& Graphic::RaycastTargets() {
    return Targets();
}

void Graphic::UpdateListing() {
    const bool listed = _raycastTarget && IsActiveAndEnabled();
    if (listed == (_targetIndex != Unlisted)) {
        return;
    }
    std::vector<Graphic*>& targets = Targets();
    if (listed) {
        _targetIndex = targets.size();
        targets.push_back(this);
        return;
    }
    // The last entry fills the gap, so removal takes constant time: taking A from [A, B, C] leaves
    // [C, B] with C at index 0. When this graphic is itself the last, its index is rewritten here,
    // so Unlisted must be assigned afterwards.
    Graphic* last = targets.back();
    targets[_targetIndex] = last;
    last->_targetIndex = _targetIndex;
    targets.pop_back();
    _targetIndex = Unlisted;
}

RectTransform* Graphic::GetRectTransform() const {
    const std::uint64_t version = GetGameObject().GetScene().StructureVersion();
    // A null result is cached too, until the scene structure changes.
    if (_rectVersion != version) {
        _rect = GetGameObject().GetComponent<RectTransform>();
        _rectVersion = version;
    }
    return _rect;
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::FindCanvas(GetGameObject());
}

bool Graphic::IsVisible() const {
    const scene::GameObject& object = GetGameObject();
    return IsEnabled() && object.IsActiveInHierarchy() && _color.a > 0.0f &&
           Canvas::IsCanvasChainEnabled(object) && CanvasGroup::EffectiveAlpha(object) > 0.0f;
}

} // namespace engine::ui
