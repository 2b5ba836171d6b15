#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace engine::di {
class Container;
}

namespace game {

class DecorationLocationProvider;
class DecorationLocationUiButton;

// The decoration editor's slot buttons: one button per slot registered when the view is injected, built
// from a template (its root holds a DecorationLocationUiButton) under a parent.
class DecorationEditSelectionView : public engine::scene::Component {
public:
    // Editor values.
    void SetButtonTemplate(std::string templateName, engine::scene::GameObject* buttonParent);

    void Show();
    void Hide();

    std::vector<DecorationLocationUiButton*> GetButtons() const;

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;

private:
    void SetButtonsActive(bool active);

    std::string _buttonTemplate;
    engine::scene::Handle<engine::scene::GameObject> _buttonParent;
    std::vector<engine::scene::Handle<DecorationLocationUiButton>> _buttons;
    engine::di::Container* _container = nullptr;
    DecorationLocationProvider* _decorationLocationProvider = nullptr;
};

} // namespace game
