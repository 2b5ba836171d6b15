#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/Tutorial/TutorialTooltipLocationType.h"

#include <cstdint>
#include <memory>

namespace engine::ui {
class Canvas;
class GraphicRaycaster;
} // namespace engine::ui

namespace game {

class TutorialTooltipLocationProvider;

// A place of the UI that a tutorial step points at: where its tooltip and cursor go, and the object it
// lifts above everything else while the step shows.
class TutorialTooltipLocationBase : public engine::scene::Component {
public:
    static constexpr int CanvasSortingOrder = 51;

    virtual engine::scene::GameObject* TooltipParent() const = 0;
    virtual engine::scene::GameObject* CursorParent() const = 0;
    virtual engine::scene::GameObject* HighlightedObject() const = 0;
    virtual game::TutorialTooltipLocationType TutorialTooltipLocationType() const = 0;

    void Inject(engine::di::Injector& injector) override;

    // Lifts the highlighted object: a canvas of its own (added when missing) that overrides sorting with
    // order 51, and a raycaster (added when missing) so that it stays tappable.
    void HighlightLocation();
    // Puts the object back as it was before the highlight.
    void StopHighlightingLocation();
    bool IsHighlighted() const { return _isHighlighted; }

    void RegisterTooltip(game::TutorialTooltipLocationType type);
    // Unregisters the type only while this location holds it.
    void UnregisterTooltip(game::TutorialTooltipLocationType type);

    engine::scene::GameObject* GetTooltipParent() const { return TooltipParent(); }
    engine::scene::GameObject* GetCursorParent() const { return CursorParent(); }

    // Ends the sorting confirmation; kinds that override it call it first.
    void OnDestroy() override;

protected:
    TutorialTooltipLocationProvider* TooltipLocationProvider() const { return _tooltipLocationProvider; }

private:
    TutorialTooltipLocationProvider* _tooltipLocationProvider = nullptr;
    std::weak_ptr<const void> _tooltipLocationProviderLifetime;
    bool _isHighlighted = false;
    engine::scene::Handle<engine::ui::Canvas> _canvas;
    engine::scene::Handle<engine::ui::GraphicRaycaster> _graphicRaycaster;
    bool _previousCanvasOverrideSorting = false;
    int _previousCanvasSortingOrder = -1;
    // The highlight added the canvas (the sorting order above is not a mark: a canvas may be authored
    // with order -1).
    bool _canvasAdded = false;
    bool _graphicRaycasterExisted = false;
    std::unique_ptr<engine::CancellationTokenSource> _confirmation;
};

} // namespace game
