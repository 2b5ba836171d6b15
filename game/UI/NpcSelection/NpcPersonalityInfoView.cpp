/*
 * Rebuilds the companion panel whenever it may be out of date. Injection, enabling and selection
 * updates all end in Refresh, which reads the current id, replaces the badges and sets both texts.
 * The event's arguments are ignored, so the selection services stay the single source of the id
 * shown. _displayedAttributes records the badges made here for the next refresh to destroy.
 */
#include "game/UI/NpcSelection/NpcPersonalityInfoView.h"

#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/NpcSelection/NpcAttributeScriptableObjectProvider.h"
#include "game/NpcSelection/NpcAttributesProvider.h"
#include "game/NpcSelection/NpcScriptableObjectProvider.h"
#include "game/UI/NpcSelection/NpcAttributeView.h"
#include "game/Utils/TemplateInstances.h"

namespace game {

void NpcPersonalityInfoView::SetParts(engine::ui::Label* npcNameText, engine::ui::Label* npcDescriptionText,
                                      engine::scene::GameObject* npcAttributesParent,
                                      std::string attributeTemplate) {
    _npcNameText = npcNameText;
    _npcDescriptionText = npcDescriptionText;
    _npcAttributesParent = npcAttributesParent;
    _attributeTemplate = std::move(attributeTemplate);
}

void NpcPersonalityInfoView::Inject(engine::di::Injector& injector) {
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
    _npcScriptableObjectProvider = injector.Resolve<NpcScriptableObjectProvider>();
    _npcAttributesProvider = injector.Resolve<NpcAttributesProvider>();
    _attributeInfoProvider = injector.Resolve<NpcAttributeScriptableObjectProvider>();
}

void NpcPersonalityInfoView::OnInjected() {
    _selectionUpdated = _npcSelectionServices->NpcSelectionUpdatedEvent().Subscribe(
        this, &NpcPersonalityInfoView::OnSelectionUpdated);
    // An enabling before injection returns early from Refresh, so the panel is also filled here.
    Refresh();
}

void NpcPersonalityInfoView::OnEnable() {
    Refresh();
}

void NpcPersonalityInfoView::OnSelectionUpdated(NpcSelectionServices* /*sender*/,
                                                const SelectedNpcChangedArgs& /*args*/) {
    Refresh();
}

void NpcPersonalityInfoView::Refresh() {
    if (!_npcSelectionServices) {
        return; // not injected yet
    }
    const std::string npcId = _npcSelectionServices->GetSelectedNpcId();
    // With no companion selected, the panel keeps its earlier content, because this returns ahead
    // of the clean-up.
    if (npcId.empty()) {
        return;
    }
    // Only recorded badges are destroyed, so other children of the parent stay. A badge that is
    // already gone gives null and is skipped.
    for (const auto& badge : _displayedAttributes) {
        if (NpcAttributeView* view = badge.Get()) {
            GetScene().Destroy(view->GetGameObject());
        }
    }
    _displayedAttributes.clear();

    // A missing definition affects only the two texts; traits are looked up by id and can still
    // appear.
    const auto definition = _npcScriptableObjectProvider->GetNpcScriptableObject(npcId);
    if (engine::ui::Label* name = _npcNameText.Get()) {
        name->SetText(definition ? definition->NpcName : MissingText);
    }
    if (engine::ui::Label* description = _npcDescriptionText.Get()) {
        description->SetText(definition ? definition->NpcDescription : MissingText);
    }
    for (const std::string& trait : _npcAttributesProvider->GetAttributesForNpc(npcId)) {
        const auto attribute = _attributeInfoProvider->GetNpcAttributeInfo(trait);
        // A trait without an info asset gets no badge: three traits with one unknown give two
        // badges.
        if (!attribute) {
            continue;
        }
        auto& view = InstantiateWithComponent<NpcAttributeView>(GetScene(), _attributeTemplate,
                                                                _npcAttributesParent.Get());
        view.SetForAttribute(*attribute);
        _displayedAttributes.emplace_back(view);
    }
}

} // namespace game
