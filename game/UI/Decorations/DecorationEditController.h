#pragma once

#include "engine/scene/Handle.h"

#include <string>

namespace game {

class DecorationEditViewController;

// Connects the decoration editor screen and the room's slots with the editor's root view, which registers
// itself when it is injected.
class DecorationEditController {
public:
    void RegisterViewController(DecorationEditViewController& viewController);

    // The editor at its slot buttons. Nothing while no view is registered.
    void Show();
    void Hide();
    // Opens that slot in the editor.
    void DecorationLocationSelected(const std::string& decorationLocationId);

    const std::string& GetLastSelectedLocationId() const { return _lastSelectedLocationId; }

private:
    engine::scene::Handle<DecorationEditViewController> _viewController;
    std::string _lastSelectedLocationId;
};

} // namespace game
