#pragma once

#include "game/UIControl/UiOverlayObjectTemplate.h"

#include <vector>

namespace engine::scene {
class TemplateRegistry;
}

// The templates of the UI frame: the UI roots, the top bar overlay, the error pop-up, the scenery cover
// and the shared buttons and bars.
namespace scene {

inline constexpr const char* UiRootTemplateName = "UiRoot";
inline constexpr const char* UiCameraCanvasTemplateName = "UiCameraCanvas";
inline constexpr const char* TopButtonsOverlayTemplateName = "TopButtonsOverlay";
inline constexpr const char* ErrorPopUpTemplateName = "ErrorPopUp";
inline constexpr const char* SceneryTransitionCoverTemplateName = "SceneryTransitionCover";
inline constexpr const char* OpenDiamondsShopButtonTemplateName = "OpenDiamondsShopButton";
inline constexpr const char* SmoothedProgressBarTemplateName = "SmoothedProgressBar";

// Registers every template above.
void RegisterUiFrameTemplates(engine::scene::TemplateRegistry& registry);

// The overlay templates built here, for the UiObjectProvider of the UI root.
std::vector<game::UiOverlayObjectTemplate> UiFrameOverlayTemplates();

} // namespace scene
