/*
 * Ties each template name of the UI frame to the function that builds it, and lists the overlays
 * that BuildUiRootTemplate hands to its UiObjectProvider. The two functions meet through the
 * names, so a template named in the list also needs its registration here.
 */
#include "scene/UiFrameTemplates.h"

#include "engine/scene/TemplateRegistry.h"
#include "scene/UI/Common/ErrorPopUpTemplate.h"
#include "scene/UI/Common/TopButtonsOverlayTemplate.h"
#include "scene/UI/Helpers/UiHelperTemplates.h"
#include "scene/UI/Transition/SceneryTransitionCoverTemplate.h"
#include "scene/UIControl/UiRootTemplates.h"

namespace scene {

void RegisterUiFrameTemplates(engine::scene::TemplateRegistry& registry) {
    registry.Register(UiRootTemplateName, &BuildUiRootTemplate);
    registry.Register(UiCameraCanvasTemplateName, &BuildUiCameraCanvasTemplate);
    registry.Register(TopButtonsOverlayTemplateName, &BuildTopButtonsOverlayTemplate);
    registry.Register(ErrorPopUpTemplateName, &BuildErrorPopUpTemplate);
    registry.Register(SceneryTransitionCoverTemplateName, &BuildSceneryTransitionCoverTemplate);
    registry.Register(OpenDiamondsShopButtonTemplateName, &BuildOpenDiamondsShopButtonTemplate);
    registry.Register(SmoothedProgressBarTemplateName, &BuildSmoothedProgressBarTemplate);
}

std::vector<game::UiOverlayObjectTemplate> UiFrameOverlayTemplates() {
    // Pairs the template with the overlay type it provides; a further overlay needs an entry here
    // as well as a registration above.
    return {{TopButtonsOverlayTemplateName, game::UiOverlayElementType::TopButtons}};
}

} // namespace scene
