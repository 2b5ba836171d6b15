#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <string>
#include <utility>

namespace game {

// Checks the network once, when the scene starts it: with any reachability its object removes itself;
// without, it builds the error pop-up under the parent canvas with the offline texts and no try-again
// button. Nothing checks again later.
class CheckConnectionComponent : public engine::scene::Component {
public:
    // Editor values.
    void SetErrorPopUpTemplate(std::string templateName) { _errorPopUpHandler = std::move(templateName); }
    void SetHeader(std::string header) { _header = std::move(header); }
    void SetDescription(std::string description) { _description = std::move(description); }
    void SetParentCanvas(engine::scene::GameObject* parent) { _parentCanvas = parent; }

    void Start() override;

private:
    std::string _errorPopUpHandler;
    std::string _header;
    std::string _description;
    engine::scene::Handle<engine::scene::GameObject> _parentCanvas;
};

} // namespace game
