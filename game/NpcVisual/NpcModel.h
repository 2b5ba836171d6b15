#pragma once

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/NpcVisual/INpcInitializable.h"

#include <memory>
#include <utility>
#include <vector>

namespace game {

class NpcCustomizationController;
class NpcEmotionController;

// The root component of every companion model template: the parts to initialise and the face renderers.
// Everything is set by the template.
class NpcModel : public engine::scene::Component {
public:
    // The parts initialised when the model is built, in order. They belong to the model's own tree.
    void SetNpcInitializables(std::vector<INpcInitializable*> npcInitializables) {
        _npcInitializable = std::move(npcInitializables);
    }
    const std::vector<INpcInitializable*>& GetNpcInitializables() const { return _npcInitializable; }

    // The parts that dress the model and run its emotions.
    void SetControllers(game::NpcCustomizationController* customizationController,
                        game::NpcEmotionController* emotionController);
    game::NpcCustomizationController* NpcCustomizationController() const {
        return _customizationController.Get();
    }
    game::NpcEmotionController* NpcEmotionController() const { return _emotionController.Get(); }

    // The animated eyes, the blinking eyes and the mouth.
    void SetFaceRenderers(engine::render::Renderer* eyeRenderer,
                          engine::render::Renderer* blinkingEyeRenderer,
                          engine::render::Renderer* mouthRenderer);
    engine::render::Renderer* EyeRenderer() const { return _eyeRenderer.Get(); }
    engine::render::Renderer* BlinkingEyeRenderer() const { return _blinkingEyeRenderer.Get(); }
    engine::render::Renderer* MouthRenderer() const { return _mouthRenderer.Get(); }

    // Each renderer's own material (changing it affects this model only); null without the renderer.
    std::shared_ptr<engine::render::Material> EyeMaterial() const;
    std::shared_ptr<engine::render::Material> BlinkingEyeMaterial() const;
    std::shared_ptr<engine::render::Material> MouthMaterial() const;

    // Calls Initialize on every listed part, in order.
    void InitializeNpc();

private:
    static std::shared_ptr<engine::render::Material>
    OwnMaterial(const engine::scene::Handle<engine::render::Renderer>& renderer);

    std::vector<INpcInitializable*> _npcInitializable;
    engine::scene::Handle<game::NpcCustomizationController> _customizationController;
    engine::scene::Handle<game::NpcEmotionController> _emotionController;
    engine::scene::Handle<engine::render::Renderer> _eyeRenderer;
    engine::scene::Handle<engine::render::Renderer> _blinkingEyeRenderer;
    engine::scene::Handle<engine::render::Renderer> _mouthRenderer;
};

} // namespace game
