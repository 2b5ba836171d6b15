/*
 * Turns a single reachability reading into either self-removal or a pop-up instantiated by
 * template name. The template's root must carry an ErrorPopUpHandler, which receives the texts.
 */
#include "game/ConnectionCheck/CheckConnectionComponent.h"

#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/text/Format.h"
#include "game/UI/Common/ErrorPopUpHandler.h"

#include <stdexcept>

namespace game {

void CheckConnectionComponent::Start() {
    using engine::platform::NetworkReachability;
    if (engine::platform::Platform::Current().Device().Reachability != NetworkReachability::None) {
        GetScene().Destroy(GetGameObject());
        return;
    }
    engine::scene::GameObject& popUp = GetScene().Instantiate(_errorPopUpHandler, _parentCanvas.Get());
    auto* handler = popUp.GetComponent<ErrorPopUpHandler>();
    if (!handler) {
        // The new pop-up is destroyed before the throw, so a template with the wrong root does not
        // leave a window without texts under the canvas.
        GetScene().Destroy(popUp);
        throw std::logic_error(
            engine::Format("The template `{0}` has no ErrorPopUpHandler on its root", _errorPopUpHandler));
    }
    handler->Intialize(_header, _description, ErrorPopUpHandler::TryAgainSetting::Off);
}

} // namespace game
