#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/InputField.h"
#include "game/Utils/CodeStatics.h"

#include <optional>
#include <string>

namespace game {

// The root of the debug panel: a layout that folds open and shut, with the developer password field.
// Removes itself from view in a production build. The password typed lives in memory for the run only:
// it is never stored or logged.
class DebugComponent : public engine::scene::Component {
public:
    // Authored.
    void SetParts(engine::scene::GameObject* debugLayout, engine::ui::InputField* inputField);
    // The build's flags by default.
    void SetBuildFlags(BuildFlags flags) { _flags = flags; }

    void ToggleDebugLayout();
    // The field's text becomes the developer password of this run.
    void SetDebugPassword();

    // The password entered since the game started, if any.
    static const std::optional<std::string>& DebugPassword();

    void Start() override;

private:
    engine::scene::Handle<engine::scene::GameObject> _debugLayout;
    engine::scene::Handle<engine::ui::InputField> _inputField;
    BuildFlags _flags = CodeStatics::Flags();
};

} // namespace game
