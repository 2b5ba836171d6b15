#pragma once

#include "engine/scene/Scene.h"
#include "game/Di/GlobalBindsInstaller.h"
#include "game/Inventory/ItemTemplateScriptableObjectProvider.h"
#include "game/NpcSelection/NpcScriptableObjectProvider.h"

namespace testsupport {

// The scene objects that GlobalBindsInstaller binds as given instances, in a scene of their own. Declare it
// after the frame loop.
struct GlobalSceneObjects {
    explicit GlobalSceneObjects(game::GlobalBindsInstaller& installer) {
        engine::scene::GameObject& root = Scene.CreateObject("SceneReferences");
        ItemTemplates = &root.AddComponent<game::ItemTemplateScriptableObjectProvider>();
        NpcDefinitions = &root.AddComponent<game::NpcScriptableObjectProvider>();
        installer.SetItemTemplateProvider(ItemTemplates);
        installer.SetNpcScriptableObjectProvider(NpcDefinitions);
    }

    engine::scene::Scene Scene;
    game::ItemTemplateScriptableObjectProvider* ItemTemplates = nullptr;
    game::NpcScriptableObjectProvider* NpcDefinitions = nullptr;
};

} // namespace testsupport
