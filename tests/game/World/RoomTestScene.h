/*
 * Builds a playable room for tests out of real game services and a fake catalogue, web service and
 * analytics. The fixture owns the services as members, and Load makes the scene and the dependency
 * container around them, with RoomInstaller binding the members first and the room's own services
 * after. Templates therefore have to be registered before Load, while the container and the screen
 * and camera pointers can be used only after it. The destructor unloads the scene while the
 * members that it points to still exist.
 */
#pragma once

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/di/SceneRunner.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/testing/UiDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiInputModule.h"
#include "game/CameraControl/CameraController.h"
#include "game/CameraControl/CameraObjectInstance.h"
#include "game/Caring/CaringFeedingServices.h"
#include "game/Caring/CaringProvider.h"
#include "game/Caring/CaringViewServices.h"
#include "game/Inventory/InventoryProvider.h"
#include "game/Inventory/ItemTemplateScriptableObjectProvider.h"
#include "game/UI/Decorations/DecorationEditController.h"
#include "game/UI/Transition/UiSceneryTransitionView.h"
#include "game/UnlockableSystem/BasicData/DecorationBasicData.h"
#include "game/UnlockableSystem/BasicData/DecorationColorBasicData.h"
#include "game/UnlockableSystem/Decoration/DecorationColorUnlockable.h"
#include "game/UnlockableSystem/Decoration/DecorationUnlockable.h"
#include "game/WorldVisuals/Decorations/DecorationChoicesProvider.h"
#include "game/WorldVisuals/Decorations/DecorationLocationDataProvider.h"
#include "game/WorldVisuals/Decorations/DecorationLocationProvider.h"
#include "game/WorldVisuals/Decorations/DecorationLocationServices.h"
#include "game/WorldVisuals/Decorations/DecorationObject.h"
#include "game/WorldVisuals/Scenery/SceneryLoader.h"
#include "tests/game/UIControl/UiFrameTestScene.h"
#include "tests/game/support/CompanionServices.h"
#include "tests/game/support/RecordingMixpanel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace roomtest {

using engine::scene::GameObject;

// The services of the room over the given instances of the fixture, with the UI frame and the room's own
// bindings as the game makes them.
class RoomInstaller : public uiframetest::UiFrameInstaller {
public:
    // Hands the installer the fixture's instances without its knowing the fixture. Load sets it
    // before the bindings are installed; calling it while empty would throw
    // std::bad_function_call.
    std::function<void(engine::di::Container&)> BindGiven;

    // Binds the UI frame, then the fixture's instances, then the services built by the factories
    // below, which resolve what they need from the first two groups and from each other.
    void InstallBindings(engine::di::Container& container) override {
        UiFrameInstaller::InstallBindings(container);
        BindGiven(container);
        // Resolve returns pointers, so the factory dereferences them for the constructor.
        container.Bind<game::SceneryLoader>().FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<game::SceneryLoader>(
                *injector.Resolve<game::UiSceneryTransitionViewProvider>());
        });
        container.Bind<game::DecorationEditController>();
        container.Bind<game::DecorationLocationProvider>();
        // NonLazy has it built with the container, even if nothing asks for it, so a test does not
        // have to resolve it first.
        container.Bind<game::DecorationLocationDataProvider>()
            .FromFactory([](engine::di::Injector& injector) {
                return std::make_unique<game::DecorationLocationDataProvider>(
                    *injector.Resolve<game::InitDataProvider>(),
                    *injector.Resolve<game::DecorationLocationProvider>());
            })
            .NonLazy();
        // Built at once as well, so that it already exists when a test registers decorations after
        // Load and can hear of them.
        container.Bind<game::DecorationChoicesProvider>()
            .FromFactory([](engine::di::Injector& injector) {
                return std::make_unique<game::DecorationChoicesProvider>(
                    *injector.Resolve<game::IUnlockableLoader>(),
                    *injector.Resolve<game::UnlockedIdsProvider>());
            })
            .NonLazy();
        container.Bind<game::DecorationLocationServices>().FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<game::DecorationLocationServices>(
                *injector.Resolve<game::DecorationLocationDataProvider>(),
                *injector.Resolve<game::DecorationLocationProvider>(),
                *injector.Resolve<game::DecorationChoicesProvider>(),
                *injector.Resolve<game::IUnlockableLoader>(),
                *injector.Resolve<game::SetDecorationEndpoint>());
        });
    }
};

// The room in a loaded scene: the player data, selection and caring services of the companion fixture
// (npc-a selected once data is fetched), the UI frame with the Caring (a button over the screen's lower
// left part), MainMenu and Shop root views and the scenery cover, the Default and DecorationEdit cameras
// with the main camera following the live one (the Default one at the origin, looking along +Z), input
// with the UI's pointer query, and the room's services. The catalogue has loaded; tests register their
// decorations after Load (the choices hear of them then).
class RoomTest : public testsupport::CompanionServicesTest {
protected:
    // Twenty frames make a second, so StepSeconds(0.5, Dt) runs about ten.
    static constexpr float Dt = 0.05f;

    // Registers the templates that the root views are made from. They must be in the registry
    // before Load, which passes their names to the UI provider.
    RoomTest() {
        auto& registry = scene.Templates();
        scene::RegisterUiFrameTemplates(registry);
        // Written out in full because it carries a button, which the two plain root views below do
        // not need.
        registry.Register("CaringView", [](GameObject& root) {
            scene::AddRect(root, scene::RectPlacement::Stretch());
            root.AddComponent<engine::ui::Canvas>();
            root.AddComponent<engine::ui::GraphicRaycaster>();
            root.AddComponent<engine::ui::CanvasGroup>();
            auto& view = root.AddComponent<game::UiObjectView>();
            view.UiElementType = game::UiElementType::Caring;
            // Without a transition the view is not animated in, so a test can go on soon after a
            // change of screen.
            view.UiTransitionType = game::UiTransitionType::None;
            // A button in the lower left quarter of the screen, over the room.
            scene::CreateButton(root, "CaringButton", scene::RectPlacement::BottomLeft({0, 0}, {500, 900}),
                                "Care");
        });
        uiframetest::RegisterRootView(registry, "MenuView", game::UiElementType::MainMenu,
                                      game::UiCanvasType::Default, game::UiTransitionType::None, {});
        uiframetest::RegisterRootView(registry, "ShopView", game::UiElementType::Shop,
                                      game::UiCanvasType::Default, game::UiTransitionType::None, {});
        // The fixture constructs these two itself, so it also makes the call that starts them,
        // before a scene is loaded.
        Caring.OnInjected();
        Inventory.OnInjected();
    }

    // Runs before the members are destroyed, so the scene's components can still reach the
    // services. The members of a derived fixture are already gone by then, so components that
    // point to them must not use them while unloading.
    ~RoomTest() override { runner.Unload(); }

    // Loads the scene; `build` adds the test's objects while it loads.
    void Load(const std::function<void(engine::scene::Scene&)>& build = {}) {
        // The order in this callback matters: the frame comes first, then what depends on it, and
        // the test's own objects last, when the cameras and screens are already there.
        runner.Load([this, build](engine::scene::Scene& loading, engine::di::SceneContext& context) {
            auto& installer = context.AddInstaller<RoomInstaller>();
            // Goes through a lambda because the fixture's method is private and needs this
            // fixture's members.
            installer.BindGiven = [this](engine::di::Container& container) {
                BindGiven(container);
            };
            // Makes the Provider and Screens that the next two lines read, so it has to come
            // before them.
            installer.BuildFrame(loading);
            installer.Provider->SetUiObjects(views);
            screens = installer.Screens;
            loading.Instantiate(scene::SceneryTransitionCoverTemplateName);
            GameObject& rig = loading.CreateObject("CameraRig");
            // Has to be set while loading, because BindGiven passes this pointer to the container.
            cameras = &rig.AddComponent<game::CameraController>();
            // One virtual camera for each of the two types, each placed before its components are
            // added so that they start at the right position.
            for (game::CameraType type : {game::CameraType::Default, game::CameraType::DecorationEdit}) {
                GameObject& virtualCamera =
                    loading.CreateObject(std::string(*engine::json::EnumName(type)), &rig);
                virtualCamera.GetTransform().SetPosition(CameraPosition(type));
                virtualCamera.AddComponent<engine::camera::VirtualCamera>();
                virtualCamera.AddComponent<game::CameraObjectInstance>().SetCameraType(type);
            }
            GameObject& cameraObject = loading.CreateObject("Main Camera");
            camera = &cameraObject.AddComponent<engine::camera::Camera>(true);
            cameraObject.AddComponent<engine::camera::CameraBrain>();
            // The default argument is an empty function, which must not be called.
            if (build) {
                build(loading);
            }
        });
        // Runs one frame before Load returns, so a test starts with a scene that has already been
        // updated once.
        Loop.Step(Dt);
    }

    // The Default camera is at the origin (the main camera follows it there), the DecorationEdit one above.
    static glm::vec3 CameraPosition(game::CameraType type) {
        // Types other than DecorationEdit share the origin. Tests rely on this when they place
        // objects on one line of sight by scaling a position.
        return type == game::CameraType::DecorationEdit ? glm::vec3(0.0f, 3.0f, -3.0f) : glm::vec3(0.0f);
    }

    // Needs a loaded scene, because the runner's container is read without a check.
    template <class T> T* Resolve() { return runner.GetContainer()->Resolve<T>(); }
    engine::di::Container& Container() { return *runner.GetContainer(); }

    // A decoration of that kind, with its colours (the first is its default) and an authored item whose
    // object template is "Deco_<id>" (registered here: a DecorationObject with one renderer).
    void RegisterDecoration(const std::string& id, game::DecorationCategory category,
                            const std::vector<std::string>& colors, bool owned = true) {
        // The catalogue keeps two halves under one id: the record with ownership and colours, and
        // the item that is loaded to show it. The category is written to both, so they agree.
        auto record = std::make_shared<game::DecorationBasicData>();
        record->UnlockableId = id;
        record->UnlockableCategory = game::UnlockableCategory::Decoration;
        record->AvailableByDefault = owned;
        record->DecorationCategory = category;
        record->ColorSelectionIds = colors;
        // Calling front on an empty list is undefined, so a decoration without colours gets an
        // empty default. With the colours red and blue the default is red.
        record->DefaultColorId = colors.empty() ? "" : colors.front();
        auto item = std::make_shared<game::DecorationUnlockable>();
        item->SetUnlockableId(id);
        item->DecorationObjectPrefab = "Deco_" + id;
        item->DecorationCategory = category;
        Catalogue.Register(record, item);
        // Uses the name stored in the item, so for the id sofa both say Deco_sofa. The callback
        // captures nothing and can build the object as often as needed.
        scene.Templates().Register(item->DecorationObjectPrefab, [](GameObject& root) {
            GameObject& mesh = root.GetScene().CreateObject("Mesh", &root);
            auto& renderer = mesh.AddComponent<engine::render::Renderer>();
            root.AddComponent<game::DecorationObject>().SetRenderers({&renderer});
        });
    }
    // A colour; without `loadable` its item is missing, so that loading it fails.
    void RegisterColor(const std::string& id, bool owned = true, bool loadable = true) {
        // The record is registered in either case, so an unloadable colour is still known and can
        // be owned; only its item is null.
        auto record = std::make_shared<game::DecorationColorBasicData>();
        record->UnlockableId = id;
        record->UnlockableCategory = game::UnlockableCategory::DecorationColor;
        record->AvailableByDefault = owned;
        std::shared_ptr<game::DecorationColorUnlockable> item;
        if (loadable) {
            item = std::make_shared<game::DecorationColorUnlockable>();
            item->SetUnlockableId(id);
            // The material's name follows from the id, so a test can tell colours apart: red gives
            // Mat_red.
            item->DecorationMaterial = "Mat_" + id;
        }
        Catalogue.Register(record, item);
    }

    // Members are built in the order they are declared and destroyed in reverse, so each one comes
    // after those it is given. The events need the scene, and the UI input needs both the input
    // and the events.
    engine::platform::Platform platform;
    engine::input::InputSystem input{Loop};
    engine::TweenManager tweens{Loop};
    engine::scene::Scene scene{Loop};
    engine::ui::EventSystem events{scene};
    engine::ui::UiInputModule uiInput{input, events};
    engine::testing::UiDriver driver{scene};

    // Declared before Caring and Feeding, which receive it in their constructors.
    game::TutorialEventsListener Tutorial;
    testsupport::RecordingMixpanel Mixpanel;
    game::CaringProvider Caring{Endpoints.NpcChecklistAction,
                                Endpoints.SetNpcHappiness,
                                Selection,
                                RemoteConfigs,
                                Provider,
                                Tutorial,
                                Mixpanel,
                                Loop};
    // A reference to a component in the content scene, which is a different scene from the room's,
    // so unloading the room leaves the item templates in place.
    game::ItemTemplateScriptableObjectProvider& Templates =
        Content.Scene.CreateObject("Items").AddComponent<game::ItemTemplateScriptableObjectProvider>();
    // Takes Templates, so it must stay below it; Feeding in turn needs both this and Caring.
    game::InventoryProvider Inventory{Templates, Provider};
    game::CaringFeedingServices Feeding{Caring, Inventory, Tutorial};
    game::CaringViewServices CaringView;

    // The root views of the UI root; tests add theirs before Load.
    std::vector<game::UiObjectTemplate> views{
        {"CaringView", game::UiElementType::Caring, game::UiCanvasType::Default},
        {"MenuView", game::UiElementType::MainMenu, game::UiCanvasType::Default},
        {"ShopView", game::UiElementType::Shop, game::UiCanvasType::Default}};
    // Declared after the services, so it is destroyed before them.
    engine::di::SceneRunner runner{scene};
    // These three belong to the loaded scene and its frame. They are null until Load sets them and
    // must not be used once the scene is unloaded.
    game::GameScreenController* screens = nullptr;
    engine::camera::Camera* camera = nullptr;
    game::CameraController* cameras = nullptr;

private:
    // Binds existing objects, so the container hands out the same instances that a test changes
    // directly: a food picked through Feeding is seen by the components in the scene.
    void BindGiven(engine::di::Container& container) {
        // Bound under the interface the game asks for, while the tests keep using the concrete
        // catalogue to register entries.
        container.Bind<game::IUnlockableLoader>().FromInstance(
            static_cast<game::IUnlockableLoader*>(&Catalogue));
        container.Bind<game::UnlockedIdsProvider>().FromInstance(&UnlockedIds);
        container.Bind<game::InitDataProvider>().FromInstance(&Provider);
        container.Bind<game::NpcSelectionServices>().FromInstance(&Selection);
        container.Bind<game::SetDecorationEndpoint>().FromInstance(&Endpoints.SetDecoration);
        container.Bind<game::CaringProvider>().FromInstance(&Caring);
        container.Bind<game::CaringFeedingServices>().FromInstance(&Feeding);
        container.Bind<game::CaringViewServices>().FromInstance(&CaringView);
        container.Bind<game::InventoryProvider>().FromInstance(&Inventory);
        container.Bind<engine::TweenManager>().FromInstance(&tweens);
        container.Bind<engine::input::InputSystem>().FromInstance(&input);
        container.Bind<game::IMixpanelImplementation>().FromInstance(
            static_cast<game::IMixpanelImplementation*>(&Mixpanel));
        // The pointer is read at this moment, so the camera rig must already have been built.
        container.Bind<game::CameraController>().FromInstance(cameras);
    }
};

} // namespace roomtest
