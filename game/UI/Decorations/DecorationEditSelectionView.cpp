/*
 * Builds the slot buttons once, in OnInjected, and afterwards only switches them on and off. It
 * holds them through handles, so a button destroyed elsewhere is passed over when switching and
 * when listing.
 */
#include "game/UI/Decorations/DecorationEditSelectionView.h"

#include "engine/di/Container.h"
#include "engine/text/Format.h"
#include "game/UI/Decorations/DecorationLocationUiButton.h"
#include "game/WorldVisuals/Decorations/DecorationLocationProvider.h"

#include <stdexcept>

namespace game {

void DecorationEditSelectionView::SetButtonTemplate(std::string templateName,
                                                    engine::scene::GameObject* buttonParent) {
    _buttonTemplate = std::move(templateName);
    _buttonParent = buttonParent;
}

void DecorationEditSelectionView::Inject(engine::di::Injector& injector) {
    _container = &injector.GetContainer();
    _decorationLocationProvider = injector.Resolve<DecorationLocationProvider>();
}

// Needs the container and provider from Inject, and the template name and parent from
// SetButtonTemplate, since the buttons are made right here.
void DecorationEditSelectionView::OnInjected() {
    for (DecorationLocation* location : _decorationLocationProvider->GetAllDecorationLocations()) {
        engine::scene::GameObject& object =
            _container->InstantiateTemplate(_buttonTemplate, _buttonParent.Get());
        auto* button = object.GetComponent<DecorationLocationUiButton>();
        if (!button) {
            // A template without the component is a setup mistake, so the build stops and names
            // the template instead of leaving a button that is tied to no slot.
            throw std::logic_error(engine::Format(
                "The slot button template `{0}` has no DecorationLocationUiButton", _buttonTemplate));
        }
        // Tied to its slot before it is stored, so each button in the list already has a location.
        button->Initialize(*location);
        _buttons.emplace_back(button);
    }
}

void DecorationEditSelectionView::SetButtonsActive(bool active) {
    for (const auto& handle : _buttons) {
        if (DecorationLocationUiButton* button = handle.Get()) {
            button->GetGameObject().SetActive(active);
        }
    }
}

void DecorationEditSelectionView::Show() {
    SetButtonsActive(true);
}

void DecorationEditSelectionView::Hide() {
    SetButtonsActive(false);
}

// The order follows the provider's list of slots, with destroyed buttons left out.
std::vector<DecorationLocationUiButton*> DecorationEditSelectionView::GetButtons() const {
    std::vector<DecorationLocationUiButton*> buttons;
    for (const auto& handle : _buttons) {
        if (DecorationLocationUiButton* button = handle.Get()) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

} // namespace game
