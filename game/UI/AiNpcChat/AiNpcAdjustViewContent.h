#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/AiNpcChat/TouchKeyboardStateChangedEventSource.h"

#include <memory>

namespace game {

// Lifts a view above the on-screen keyboard: _adjustmentDelay seconds of scaled time after the keyboard
// opens (a newer announcement cancels the pending lift), and drops it back at once when it closes.
class AiNpcAdjustViewContent : public engine::scene::Component {
public:
    static constexpr float DefaultAdjustmentDelay = 0.25f;

    // Editor values.
    void SetView(engine::ui::RectTransform* view) { _view = view; }
    void SetAdjustmentDelay(float seconds) { _adjustmentDelay = seconds; }
    void SetBottomHeightPadding(float padding) { _bottomHeightPadding = padding; }
    engine::ui::RectTransform* GetView() const { return _view.Get(); }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnKeyboardStateChanged(const TouchKeyboardStateChangedEventArgs& args);
    engine::Task<void> LiftAfterDelay(float lift, engine::CancellationToken token);
    void CancelPendingLift();
    void SetBottomOffset(float bottom);

    engine::scene::Handle<engine::ui::RectTransform> _view;
    float _adjustmentDelay = DefaultAdjustmentDelay;
    float _bottomHeightPadding = 0;
    TouchKeyboardStateChangedEventSource* _eventSource = nullptr;
    std::unique_ptr<engine::CancellationTokenSource> _cancellationTokenSource;
    TouchKeyboardStateChangedEventSource::KeyboardEvent::ScopedConnection _keyboardStateChanged;
};

} // namespace game
