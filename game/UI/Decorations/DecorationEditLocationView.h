#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/UI/Decorations/NewDecorationSelectedEventArgs.h"
#include "game/UnlockableSystem/UnlockableId.h"
#include "game/WorldVisuals/Decorations/DecorationLocationData.h"

#include <string>
#include <vector>

namespace engine::di {
class Container;
}

namespace game {

class DecorationChoicesProvider;
class DecorationColorChoiceView;
class DecorationLocationDataProvider;
class DecorationLocationProvider;
class DecorationLocationServices;

// The panel of one open slot in the decoration editor: arrows step through the owned decorations of the
// slot's kind (each in its default colour) and colour buttons pick among the owned colours of the shown
// decoration. Coming back to the slot's starting decoration, or to its starting colour on it, undoes the
// slot's pending changes.
class DecorationEditLocationView : public engine::scene::Component {
public:
    using SelectedEvent = engine::Event<NewDecorationSelectedEventArgs, DecorationEditLocationView>;

    // Editor values: the colour button template (its root holds a DecorationColorChoiceView) and where the
    // buttons go.
    void SetColorTemplate(std::string templateName, engine::scene::GameObject* colorParent);

    // Opens the panel on the slot.
    void Show(const std::string& decorationLocationId);
    // Closes the panel; no slot is open.
    void Hide();

    void NextDecoration();
    void PreviousDecoration();
    // A colour button's pick.
    void ColorSelected(const UnlockableId& colorId);

    // "" while no slot is open.
    const std::string& GetCurrentDecorationLocationId() const { return _currentDecorationLocationId; }
    const std::vector<UnlockableId>& GetCurrentDecorationChoices() const { return _currentDecorationChoices; }
    int GetChoiceIndex() const { return _choiceIndex; }
    int GetOriginalChoiceIndex() const { return _originalChoiceIndex; }
    // The colour buttons shown now, in order.
    std::vector<DecorationColorChoiceView*> GetColorChoiceViews() const;

    SelectedEvent& NewDecorationsSelectedEvent() { return _newDecorationsSelectedEvent; }

    void Inject(engine::di::Injector& injector) override;

private:
    void StepDecoration(int step);
    void ShowColors(const DecorationLocationData& decorationLocationData);
    void ClearColors();

    std::string _colorTemplate;
    engine::scene::Handle<engine::scene::GameObject> _colorParent;

    std::string _currentDecorationLocationId;
    std::vector<UnlockableId> _currentDecorationChoices;
    int _choiceIndex = -1;
    int _originalChoiceIndex = -1;
    UnlockableId _originalColorChoice = UnlockableId::None;
    UnlockableId _originalDecoration = UnlockableId::None;
    std::vector<engine::scene::Handle<DecorationColorChoiceView>> _colorViews;
    SelectedEvent _newDecorationsSelectedEvent;

    engine::di::Container* _container = nullptr;
    DecorationLocationServices* _decorationLocationServices = nullptr;
    DecorationLocationDataProvider* _decorationLocationDataProvider = nullptr;
    DecorationChoicesProvider* _decorationChoicesProvider = nullptr;
    DecorationLocationProvider* _decorationLocationProvider = nullptr;
};

} // namespace game
