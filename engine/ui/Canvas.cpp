/*
 * Answers sorting and visibility questions by walking up the hierarchy on each call; no parent
 * link is cached, so moving an object needs no upkeep here. A pending layout rebuild is a flag on
 * the canvas, which LateUpdate or ForceUpdateCanvases clears before rebuilding from the root
 * canvas's RectTransform.
 */
#include "engine/ui/Canvas.h"

#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine::ui {

namespace {

// A count rather than a flag, so nested scopes on one thread keep refusing until the outermost
// ends.
thread_local int refusalScopes = 0;

std::int64_t CurrentFrame() {
    const FrameLoop* loop = FrameLoop::TryCurrent();
    return loop ? loop->FrameCount() : -1;
}

} // namespace

Canvas::ScopedNewCanvasOverrideRefusal::ScopedNewCanvasOverrideRefusal() {
    ++refusalScopes;
}

Canvas::ScopedNewCanvasOverrideRefusal::~ScopedNewCanvasOverrideRefusal() {
    --refusalScopes;
}

Canvas::Canvas() : _createdFrame(CurrentFrame()) {}

void Canvas::SetOverrideSorting(bool overrideSorting) {
    if (overrideSorting && refusalScopes > 0 && _createdFrame == CurrentFrame() && !IsRootCanvas()) {
        return;
    }
    _overrideSorting = overrideSorting;
}

void Canvas::SetScaleFactor(float scaleFactor) {
    _scaleFactor = scaleFactor > 0 ? scaleFactor : 1.0f;
    GetGameObject().GetScene().NoteGeometryChange();
}

Canvas* Canvas::GetParentCanvas() const {
    // Starts at the parent object: a search from this object could return this canvas itself, and
    // the loop in GetRootCanvas would never end.
    const scene::GameObject* parent = GetGameObject().GetParent();
    return parent ? parent->GetComponentInParent<Canvas>(true) : nullptr;
}

bool Canvas::IsRootCanvas() const {
    return GetParentCanvas() == nullptr;
}

Canvas& Canvas::GetRootCanvas() {
    Canvas* canvas = this;
    while (Canvas* parent = canvas->GetParentCanvas()) {
        canvas = parent;
    }
    return *canvas;
}

Canvas& Canvas::GetSortingCanvas() {
    Canvas* canvas = this;
    while (!canvas->_overrideSorting) {
        Canvas* parent = canvas->GetParentCanvas();
        if (!parent) {
            break;
        }
        canvas = parent;
    }
    return *canvas;
}

Canvas* Canvas::FindCanvas(const scene::GameObject& object) {
    return object.GetComponentInParent<Canvas>(true);
}

bool Canvas::IsCanvasChainEnabled(const scene::GameObject& object) {
    // Stays false when no canvas is met, so an object outside any canvas does not pass as enabled.
    bool found = false;
    for (const scene::GameObject* current = &object; current; current = current->GetParent()) {
        for (const Canvas* canvas : current->GetComponents<Canvas>()) {
            if (!canvas->IsEnabled()) {
                return false;
            }
            found = true;
        }
    }
    return found;
}

void Canvas::ForceUpdateCanvases(scene::Scene& scene) {
    // Collected as handles first, since a rebuild may change the hierarchy being walked or destroy
    // a canvas still waiting its turn.
    std::vector<scene::Handle<Canvas>> dirty;
    scene.ForEachObject([&](scene::GameObject& object) {
        for (Canvas* canvas : object.GetComponents<Canvas>()) {
            if (canvas->_layoutDirty && canvas->IsActiveAndEnabled()) {
                dirty.emplace_back(canvas);
            }
        }
    });
    for (const scene::Handle<Canvas>& canvas : dirty) {
        if (Canvas* alive = canvas.Get()) {
            alive->RebuildIfDirty();
        }
    }
}

void Canvas::LateUpdate() {
    RebuildIfDirty();
}

void Canvas::RebuildIfDirty() {
    if (!_layoutDirty) {
        return;
    }
    // Cleared before the rebuild, so a mark made while rebuilding is kept for the next one.
    _layoutDirty = false;
    if (!IsRootCanvas()) {
        return;
    }
    if (RectTransform* rect = GetGameObject().GetComponent<RectTransform>()) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

} // namespace engine::ui
