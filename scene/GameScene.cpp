/*
 * Puts the game scene together in code: it registers the templates, creates the objects and hands
 * them to one another. BuildGameScene follows a fixed order: templates come before anything is
 * instantiated, the UI root before the pop-ups placed in it, and the companions before the room
 * and the loading cover that refer to them. The scene references of GlobalBindsInstaller are
 * filled last, once those objects exist. GameRootViewTemplates tells the UI root which screens
 * there are, by template name, and DisplayedRootViewName reads back which one is on display.
 */
#include "scene/GameScene.h"

#include "engine/assets/AssetSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/config/Settings.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateRegistry.h"
#include "game/Ads/AdsSettings.h"
#include "game/CameraControl/CameraController.h"
#include "game/CameraControl/CameraObjectInstance.h"
#include "game/Di/AiNpcBindsInstaller.h"
#include "game/Di/AuthenticationBindsInstaller.h"
#include "game/Di/EndpointBindsInstaller.h"
#include "game/Di/GlobalBindsInstaller.h"
#include "game/GameKernel/GameplayKernel.h"
#include "game/Inventory/ItemTemplateScriptableObjectProvider.h"
#include "game/Loading/LoadingScreen.h"
#include "game/Notifications/InactivityNotificationController.h"
#include "game/Screens/GameScreenController.h"
#include "game/Social/DeepLinkProvider.h"
#include "game/UIControl/UiControlServices.h"
#include "game/UIControl/UiObjectCameraCanvasRootProvider.h"
#include "game/UIControl/UiObjectProvider.h"
#include "game/UIControl/UiObjectRootProvider.h"
#include "game/UIControl/UiObjectView.h"
#include "scene/Activities/ActivityTemplates.h"
#include "scene/AiNpcChat/AiNpcChatTemplates.h"
#include "scene/AiNpcChat/LiveTalkTemplates.h"
#include "scene/Audio/AudioSceneObjects.h"
#include "scene/Currency/CurrencyOverlayTemplate.h"
#include "scene/DebugTools/DebugPanelTemplate.h"
#include "scene/Feedback/FeedbackTemplates.h"
#include "scene/Inventory/ItemTemplateContent.h"
#include "scene/Loading/LoadingScreenTemplate.h"
#include "scene/Memories/MemoriesTemplates.h"
#include "scene/NpcCustomization/NpcCustomizationTemplates.h"
#include "scene/Rewards/RewardsTemplates.h"
#include "scene/Room/RoomTemplates.h"
#include "scene/StartupOnboarding/InitialOnboardingTemplate.h"
#include "scene/Tutorial/TutorialTemplates.h"
#include "scene/UI/Caring/CaringTemplates.h"
#include "scene/UI/Decorations/DecorationEditTemplates.h"
#include "scene/UI/Inventory/InventoryTemplates.h"
#include "scene/UI/ItemShop/ShopTemplates.h"
#include "scene/UI/MainMenu/MainMenuTemplates.h"
#include "scene/UI/NpcSelection/NpcSelectTemplates.h"
#include "scene/UI/Popups/NewCharacterPopupTemplate.h"
#include "scene/UI/Social/SocialTemplates.h"
#include "scene/UI/UserAuthentication/UserAuthenticationTemplates.h"
#include "scene/UI/UserOnboarding/UserOnboardingTemplates.h"
#include "scene/UIControl/RootViews.h"
#include "scene/UiFrameTemplates.h"

#include <array>
#include <filesystem>

namespace scene {

namespace {

using engine::scene::GameObject;
using game::CameraType;

constexpr const char* StartupErrorHeader = "Something went wrong";
constexpr const char* StartupErrorDescription =
    "The game could not start. Please check your internet connection and try again.";

// The activities screen's root view: the activities view under a root view of type Activities.
void BuildActivitiesRootView(GameObject& root) {
    AddRootView(root, game::UiElementType::Activities, game::UiTransitionType::None,
                {game::UiOverlayElementType::TopButtons});
    // The child is created empty and the registered builder is then run on it, which nests the
    // view under this root. The lookup happens when the root view is built, so
    // ActivitiesViewTemplate has to be registered by then, but need not be when this builder is
    // registered.
    GameObject& content = root.GetScene().CreateObject(ActivitiesViewTemplate, &root);
    root.GetScene().Templates().Get(ActivitiesViewTemplate)(content);
}

// The presence of the UI root's template stands for the whole set: when it is there, nothing is
// registered. The rewards templates are not in the set, since they need loaded content;
// BuildGameScene registers them with a check of their own.
void RegisterTemplates(engine::scene::TemplateRegistry& registry) {
    if (registry.Contains(UiRootTemplateName)) {
        return; // a reload of the scene
    }
    RegisterUiFrameTemplates(registry);
    RegisterActivityTemplates(registry);
    RegisterUserAuthenticationTemplates(registry);
    RegisterAiNpcChatTemplates(registry);
    RegisterLiveTalkTemplates(registry);
    RegisterMemoriesTemplates(registry);
    RegisterAudioTemplates(registry);
    RegisterCurrencyOverlayTemplate(registry);
    RegisterNpcCustomizationTemplates(registry);
    RegisterSocialTemplates(registry);
    RegisterFeedbackTemplates(registry);
    RegisterMainMenuTemplates(registry);
    RegisterDebugPanelTemplate(registry);
    registry.Register(UserOnboardingRootViewTemplateName, &BuildUserOnboardingViewTemplate);
    registry.Register(NpcSelectRootViewTemplateName, &BuildNpcSelectViewTemplate);
    RegisterNpcSelectTemplates(registry);
    RegisterNewCharacterPopupTemplate(registry);
    registry.Register(InitialOnboardingViewTemplateName, &BuildInitialOnboardingViewTemplate);
    registry.Register(ActivitiesRootViewTemplateName, &BuildActivitiesRootView);
    registry.Register(LoadingScreenTemplateName, &BuildLoadingScreenTemplate);
    RegisterCaringTemplates(registry);
    RegisterDecorationEditTemplates(registry);
    RegisterRoomTemplates(registry);
    RegisterShopTemplates(registry);
    RegisterTutorialTemplates(registry);
    RegisterInventoryTemplates(registry);
}

// One row of the camera table. The table states its size, so a new pose needs that number raised;
// taking a pose away without lowering it would leave a last entry of zeros with a null Name.
struct CameraPose {
    CameraType Type;
    const char* Name;
    glm::vec3 Position;
    glm::vec3 EulerAngles;
};

// Where each camera of the room looks from; the companion stands at (0, 0, 2).
constexpr std::array<CameraPose, 5> CameraPoses{{
    {CameraType::Default, "DefaultCamera", {0.0f, 1.4f, -2.5f}, {10.0f, 0.0f, 0.0f}},
    {CameraType::NpcTopHalf, "NpcTopHalfCamera", {0.0f, 1.6f, -0.5f}, {25.0f, 0.0f, 0.0f}},
    {CameraType::DecorationEdit, "DecorationEditCamera", {0.0f, 3.5f, -3.0f}, {40.0f, 0.0f, 0.0f}},
    {CameraType::NpcCustomizationPreview,
     "NpcCustomizationPreviewCamera",
     {0.4f, 1.0f, 0.2f},
     {5.0f, -10.0f, 0.0f}},
    {CameraType::NpcChatView, "NpcChatViewCamera", {0.0f, 1.2f, 0.3f}, {8.0f, 0.0f, 0.0f}},
}};

// Creates the controller's object first and then one virtual camera per pose as its child. The
// virtual cameras get no Camera component: the one Camera made here sits with the CameraBrain on
// "Main Camera", outside the rig.
game::CameraController& BuildCameras(engine::scene::Scene& scene) {
    GameObject& rig = scene.CreateObject("CameraRig");
    auto& controller = rig.AddComponent<game::CameraController>();
    for (const CameraPose& pose : CameraPoses) {
        GameObject& camera = scene.CreateObject(pose.Name, &rig);
        camera.GetTransform().SetPosition(pose.Position);
        camera.GetTransform().SetEulerAngles(pose.EulerAngles);
        camera.AddComponent<engine::camera::VirtualCamera>();
        // The type goes on the object beside the virtual camera. The five poses have five
        // different types, so no two cameras share one.
        camera.AddComponent<game::CameraObjectInstance>().SetCameraType(pose.Type);
    }
    GameObject& main = scene.CreateObject("Main Camera");
    main.AddComponent<engine::camera::Camera>(true);
    main.AddComponent<engine::camera::CameraBrain>();
    return controller;
}

} // namespace

// A new screen takes two steps: its builder goes into the registry under a name, and an entry here
// ties that name to a UiElementType and a canvas. Entries hold names, so making this list creates
// no objects. The entries written as calls come from the screens' own files, as
// MemoriesUiObjectTemplate does.
std::vector<game::UiObjectTemplate> GameRootViewTemplates() {
    using game::UiCanvasType;
    using game::UiElementType;
    return {
        {InitialOnboardingViewTemplateName, UiElementType::InitialOnboarding, UiCanvasType::Default},
        {SignInSelectViewTemplateName, UiElementType::SignInSelect, UiCanvasType::Default},
        {EmailSignInViewTemplateName, UiElementType::EmailSignIn, UiCanvasType::Default},
        {EmailSignUpViewTemplateName, UiElementType::EmailSignUp, UiCanvasType::Default},
        {UserNameSelectionViewTemplateName, UiElementType::UserNameSelection, UiCanvasType::Default},
        {UserOnboardingRootViewTemplateName, UiElementType::UserOnboarding, UiCanvasType::Default},
        {NpcSelectRootViewTemplateName, UiElementType::NpcSelect, UiCanvasType::Default},
        AiNpcChatUiObjectTemplate(),
        {ActivitiesRootViewTemplateName, UiElementType::Activities, UiCanvasType::Default},
        NpcCustomizationUiObjectTemplate(),
        LiveTalkUiObjectTemplate(),
        MemoriesUiObjectTemplate(),
        SocialUiObjectTemplate(),
        RewardsUiObjectTemplate(),
        CaringUiObjectTemplate(),
        DecorationEditUiObjectTemplate(),
        MainMenuUiObjectTemplate(),
        SettingsUiObjectTemplate(),
        ShopUiObjectTemplate(),
        InventoryUiObjectTemplate(),
    };
}

// The pointers in the result do not own anything; they refer to objects in the scene and must not
// be used after it is gone. Content is read along the way, so an exception from a loader, such as
// LoadItemTemplates on a missing file, ends the build part-way.
GameSceneObjects BuildGameScene(engine::scene::Scene& scene, engine::di::SceneContext& context,
                                const game::PlatformServices& platform) {
    // Without an asset system the content is looked for in "content", relative to the working
    // directory.
    const std::filesystem::path contentRoot =
        platform.Assets ? platform.Assets->GetContentRoot() : std::filesystem::path("content");
    RegisterTemplates(scene.Templates());
    // A rebuild with the same registry skips both the reading of the reward content and the
    // registration.
    if (!scene.Templates().Contains(RewardsViewTemplateName)) {
        RegisterRewardsTemplates(scene.Templates(), LoadRewardContent(contentRoot));
    }
    GameSceneObjects objects;

    GameObject& sceneContext = scene.CreateObject("SceneContext");
    auto& global = sceneContext.AddComponent<game::GlobalBindsInstaller>();
    auto& aiNpc = sceneContext.AddComponent<game::AiNpcBindsInstaller>();
    auto& endpoints = sceneContext.AddComponent<game::EndpointBindsInstaller>();
    auto& authentication = sceneContext.AddComponent<game::AuthenticationBindsInstaller>();
    // The platform installer is made from the platform services, while the other four already
    // exist as components of "SceneContext". global joins the context with no scene references
    // yet; the setters at the end of this function supply them, so its bindings have to wait until
    // then.
    context.AddInstaller<game::PlatformBindsInstaller>(platform);
    context.AddInstaller(aiNpc);
    context.AddInstaller(authentication);
    context.AddInstaller(endpoints);
    context.AddInstaller(global);
    objects.GlobalBinds = &global;

    objects.Kernel = &scene.CreateObject("GameplayKernel").AddComponent<game::GameplayKernel>();
    objects.Screens = &scene.CreateObject("Screens").AddComponent<game::GameScreenController>();

    GameObject& uiRoot = scene.Instantiate(UiRootTemplateName);
    GameObject& cameraCanvas = scene.Instantiate(UiCameraCanvasTemplateName);
    scene.Instantiate(SceneryTransitionCoverTemplateName);
    // The UI root's template has to carry this component, as the pointer is used at once.
    auto* uiObjectProvider = uiRoot.GetComponent<game::UiObjectProvider>();
    uiObjectProvider->SetUiObjects(GameRootViewTemplates());
    uiObjectProvider->AddUiOverlayObject(CurrencyOverlayObjectTemplate());
    uiObjectProvider->AddUiOverlayObject(NewCharacterPopupObjectTemplate());
    // The error pop-up is given as a template name and a parent, so it is not created here. The UI
    // root must have a child "PopUps": the feedback view, the debug panel and the tutorial objects
    // are placed through it too.
    objects.Kernel->SetErrorPopUp(ErrorPopUpTemplateName, uiRoot.FindChild("PopUps"));
    objects.Kernel->SetErrorTexts(StartupErrorHeader, StartupErrorDescription);
    scene.Instantiate(FeedbackViewTemplateName, uiRoot.FindChild("PopUps"));
    scene.Instantiate(DebugPanelTemplateName, uiRoot.FindChild("PopUps"));
    BuildTutorialObjects(scene, *uiRoot.FindChild("PopUps"));
    scene.CreateObject("DeepLinkProvider").AddComponent<game::DeepLinkProvider>();
    scene.CreateObject("Notifications").AddComponent<game::InactivityNotificationController>();

    objects.Cameras = &BuildCameras(scene);
    objects.Audio = BuildAudioObjects(scene, LoadAudioContent(contentRoot));
    objects.Companions = BuildCompanionObjects(scene, LoadCompanionContent(contentRoot));
    // Two steps up from "NpcContainer" lead through "NpcLocation" to "Room". A change in the depth
    // of that chain would build the scenery on another object.
    BuildRoomObjects(*objects.Companions.NpcContainer->GetParent()->GetParent());
    auto& itemTemplates = objects.Companions.NpcScriptableObjectProvider->GetGameObject()
                              .AddComponent<game::ItemTemplateScriptableObjectProvider>();
    itemTemplates.SetItemTemplates(LoadItemTemplates(contentRoot));
    auto& adsSettings = scene.CreateObject("Ads").AddComponent<game::AdsSettings>();
    // Without settings the component keeps its own defaults; with them, a missing "AdsTestMode"
    // counts as false.
    if (platform.Settings) {
        adsSettings.SetAndroidGameId(platform.Settings->GetString("AdsGameId"));
        adsSettings.SetTestMode(platform.Settings->GetBool("AdsTestMode", false));
    }

    GameObject& loading = scene.Instantiate(LoadingScreenTemplateName);
    objects.Loading = loading.GetComponent<game::LoadingScreen>();
    // The cover is created after the companions because it needs their container here.
    objects.Loading->SetRoomElementsHiddenOnLoad({objects.Companions.NpcContainer});

    // A further reference for the installer needs its object created before this point.
    global.SetGameScreenController(objects.Screens);
    global.SetUiObjectProvider(uiObjectProvider);
    global.SetUiObjectRootProvider(uiRoot.GetComponent<game::UiObjectRootProvider>());
    global.SetUiObjectCameraCanvasRootProvider(
        cameraCanvas.GetComponent<game::UiObjectCameraCanvasRootProvider>());
    global.SetCameraController(objects.Cameras);
    global.SetItemTemplateProvider(&itemTemplates);
    global.SetAdsSettings(&adsSettings);
    global.SetNpcScriptableObjectProvider(objects.Companions.NpcScriptableObjectProvider);
    global.SetNpcAnimationPresetProvider(objects.Companions.NpcAnimationPresetProvider);
    return objects;
}

// The result is empty in two cases: the container cannot resolve UiControlServices, or no root
// view is on display.
std::string DisplayedRootViewName(engine::di::Container& container) {
    auto* ui = container.TryResolve<game::UiControlServices>();
    game::UiObjectView* view = ui ? ui->GetDisplayedRootView() : nullptr;
    return view ? game::ToText(view->UiElementType) : std::string();
}

} // namespace scene
