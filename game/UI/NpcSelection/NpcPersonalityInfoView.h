/*
 * Declares the companion panel and what it holds between refreshes: the services from Inject,
 * handles to the authored parts, and the badges on show. The engine hooks and the selection event
 * all lead to the private Refresh, which alone changes the displayed content.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/NpcSelection/SelectedNpcChangedArgs.h"

#include <string>
#include <vector>

namespace engine::ui {
class Label;
}

namespace game {

class NpcAttributeScriptableObjectProvider;
class NpcAttributeView;
class NpcAttributesProvider;
class NpcScriptableObjectProvider;

// The selected companion's name, description and trait badges on the selection screen, refreshed when
// enabled and at every selection update. "MISSING" stands for a companion without definition.
class NpcPersonalityInfoView : public engine::scene::Component {
public:
    static constexpr const char* MissingText = "MISSING";

    // Editor values.
    void SetParts(engine::ui::Label* npcNameText, engine::ui::Label* npcDescriptionText,
                  engine::scene::GameObject* npcAttributesParent, std::string attributeTemplate);

    // This refers to the live list, which the next Refresh empties and refills, so neither the
    // reference's contents nor a badge taken from it should be relied on across a refresh.
    const std::vector<engine::scene::Handle<NpcAttributeView>>& DisplayedAttributes() const {
        return _displayedAttributes;
    }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;

private:
    void OnSelectionUpdated(NpcSelectionServices* sender, const SelectedNpcChangedArgs& args);
    void Refresh();

    // Null until Inject has run; Refresh tests this one pointer as the sign that all the services
    // are set.
    NpcSelectionServices* _npcSelectionServices = nullptr;
    NpcScriptableObjectProvider* _npcScriptableObjectProvider = nullptr;
    NpcAttributesProvider* _npcAttributesProvider = nullptr;
    NpcAttributeScriptableObjectProvider* _attributeInfoProvider = nullptr;
    engine::scene::Handle<engine::ui::Label> _npcNameText;
    engine::scene::Handle<engine::ui::Label> _npcDescriptionText;
    engine::scene::Handle<engine::scene::GameObject> _npcAttributesParent;
    std::string _attributeTemplate;
    std::vector<engine::scene::Handle<NpcAttributeView>> _displayedAttributes;
    // Being scoped, the subscription ends with the view at the latest.
    NpcSelectionServices::SelectionEvent<SelectedNpcChangedArgs>::ScopedConnection _selectionUpdated;
};

} // namespace game
