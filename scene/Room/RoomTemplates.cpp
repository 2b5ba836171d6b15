/*
 * Supplies the room's content in two halves: RegisterRoomTemplates registers builders for
 * sceneries, decorations and food models, and BuildRoomObjects adds the lasting objects that refer
 * to them by name or id. Those names have to be registered by the time a component builds from
 * them. Touchable objects all take one path: MakeTouchable sets the layer and adds the touchable
 * component, AddListener attaches what reacts to it, and the controller under "Touches" picks on
 * that layer alone. Positions are local to the parent, so moving a parent carries its mesh,
 * collider and anchors along.
 */
#include "scene/Room/RoomTemplates.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Sprite.h"
#include "game/Caring/CaringFoodDisplay.h"
#include "game/Caring/CaringPetController.h"
#include "game/World/Interactable/ChecklistActionInteractable.h"
#include "game/World/Interactable/ChecklistFeedingActionInteractable.h"
#include "game/World/Interactable/KitchenFridgeInteractable.h"
#include "game/World/Interactable/WorldInteractableController.h"
#include "game/World/Interactable/WorldInteractableObject.h"
#include "game/WorldVisuals/Decorations/DecorationLocation.h"
#include "game/WorldVisuals/Decorations/DecorationObject.h"
#include "game/WorldVisuals/Scenery/SceneryInWorld.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace scene {

namespace {

using engine::scene::GameObject;

GameObject& CreateChild(GameObject& parent, std::string name, glm::vec3 localPosition = glm::vec3(0.0f)) {
    GameObject& child = parent.GetScene().CreateObject(std::move(name), &parent);
    child.GetTransform().SetLocalPosition(localPosition);
    return child;
}

// A child "Mesh" drawn with a material of its own colour.
GameObject& AddMesh(GameObject& parent, const std::string& material, glm::vec4 color,
                    glm::vec3 localPosition = glm::vec3(0.0f)) {
    GameObject& mesh = CreateChild(parent, "Mesh", localPosition);
    // Each mesh gets a new material even under a shared name, so colouring one leaves the others
    // alone: the two fridge doors both use "Mat_FridgeDoor" but hold separate objects.
    auto shared = std::make_shared<engine::render::Material>(material);
    shared->SetColor(color);
    mesh.AddComponent<engine::render::Renderer>().SetSharedMaterial(std::move(shared));
    return mesh;
}

// Makes `object` touchable: on the touchable layer, with its outline around `outlined`.
game::WorldInteractableObject& MakeTouchable(GameObject& object, std::vector<GameObject*> outlined,
                                             int priority = 0) {
    // The mask of the controller in BuildRoomObjects holds only this layer, so an object left off
    // it is never picked. The collider is not added here: each caller puts one on the same object.
    object.SetLayer(InteractableLayer);
    auto& touchable = object.AddComponent<game::WorldInteractableObject>();
    touchable.SetInteractionPriority(priority);
    touchable.SetOutlinedObjects(outlined);
    return touchable;
}

// Works for any component with SetWorldInteractableObject. It can be called more than once for one
// touchable, as the companion's touch area does with two listeners.
template <class TListener>
TListener& AddListener(GameObject& object, game::WorldInteractableObject& touchable) {
    auto& listener = object.AddComponent<TListener>();
    listener.SetWorldInteractableObject(&touchable);
    return listener;
}

// The ball's centre is 0.3 above the root and its radius is 0.3, so it rests on the floor at
// height 0. No press count is set, which leaves the listener's default.
void BuildDefaultScenery(GameObject& root) {
    GameObject& ball = CreateChild(root, "ExerciseBall", {1.0f, 0.3f, 2.6f});
    GameObject& mesh = AddMesh(ball, "Mat_ExerciseBall", {0.9f, 0.35f, 0.3f, 1.0f});
    ball.AddComponent<engine::physics::SphereCollider>().SetRadius(0.3f);
    auto& touchable = MakeTouchable(ball, {&mesh});
    AddListener<game::ChecklistActionInteractable>(ball, touchable)
        .SetNpcChecklistAction(game::NpcChecklistAction::Exercise);
}

// Holds two separate touchables, the fridge and the food spot, each with its own collider, outline
// and listener.
void BuildKitchenScenery(GameObject& root) {
    GameObject& fridge = CreateChild(root, "Fridge", {-1.2f, 0.0f, 3.6f});
    GameObject& body = AddMesh(fridge, "Mat_Fridge", {0.92f, 0.94f, 0.96f, 1.0f}, {0.0f, 0.9f, 0.0f});
    // The doors turn about their hinges on the fridge's left side.
    GameObject& top = CreateChild(fridge, "FridgeDoorTop", {-0.4f, 1.35f, -0.36f});
    // The parent is the hinge at x -0.4, the left edge of the 0.8 wide fridge, and the mesh is
    // shifted 0.4 back to the middle. Turning the hinge swings the door about its edge; without
    // the shift it would spin about its centre. The heights 1.35 and 0.45 are the middles of the
    // upper and lower half of 1.8.
    GameObject& topMesh = AddMesh(top, "Mat_FridgeDoor", {0.85f, 0.88f, 0.9f, 1.0f}, {0.4f, 0.0f, 0.0f});
    GameObject& bottom = CreateChild(fridge, "FridgeDoorBottom", {-0.4f, 0.45f, -0.36f});
    GameObject& bottomMesh =
        AddMesh(bottom, "Mat_FridgeDoor", {0.85f, 0.88f, 0.9f, 1.0f}, {0.4f, 0.0f, 0.0f});
    auto& fridgeBox = fridge.AddComponent<engine::physics::BoxCollider>();
    // The fridge's origin is on the floor, so a 1.8 high box has to be raised by half, to 0.9, to
    // span 0 to 1.8. This one box takes the presses for both doors.
    fridgeBox.SetCenter({0.0f, 0.9f, 0.0f});
    fridgeBox.SetSize({0.8f, 1.8f, 0.7f});
    auto& fridgeTouchable = MakeTouchable(fridge, {&body, &topMesh, &bottomMesh});
    auto& doors = AddListener<game::KitchenFridgeInteractable>(fridge, fridgeTouchable);
    // The hinges are passed, not the meshes, because only the hinges have their origin on the
    // turning edge.
    doors.SetKitchenDoorObjects({&top, &bottom});

    GameObject& spot = CreateChild(root, "FoodSpot", {0.8f, 0.75f, 2.4f});
    GameObject& plate = AddMesh(spot, "Mat_Plate", {1.0f, 1.0f, 1.0f, 1.0f});
    // Food is parented here, 0.08 above the plate's origin, so the plate and the food can be
    // changed apart.
    GameObject& anchor = CreateChild(spot, "FoodAnchor", {0.0f, 0.08f, 0.0f});
    auto& spotBox = spot.AddComponent<engine::physics::BoxCollider>();
    spotBox.SetSize({0.5f, 0.2f, 0.5f});
    auto& spotTouchable = MakeTouchable(spot, {&plate});
    // The listener handles the press on the plate, while CaringFoodDisplay shows the food on the
    // same object.
    AddListener<game::ChecklistFeedingActionInteractable>(spot, spotTouchable);
    spot.AddComponent<game::CaringFoodDisplay>().SetFoodParent(&anchor);
}

void BuildBathroomScenery(GameObject& root) {
    GameObject& bathtub = CreateChild(root, "Bathtub", {1.0f, 0.0f, 3.2f});
    GameObject& mesh = AddMesh(bathtub, "Mat_Bathtub", {0.95f, 0.97f, 1.0f, 1.0f}, {0.0f, 0.3f, 0.0f});
    auto& box = bathtub.AddComponent<engine::physics::BoxCollider>();
    // Raised by half the height as for the fridge: 0.6 high around 0.3 spans 0 to 0.6.
    box.SetCenter({0.0f, 0.3f, 0.0f});
    box.SetSize({1.4f, 0.6f, 0.7f});
    auto& touchable = MakeTouchable(bathtub, {&mesh});
    auto& cleaning = AddListener<game::ChecklistActionInteractable>(bathtub, touchable);
    cleaning.SetNpcChecklistAction(game::NpcChecklistAction::Clean);
    // Unlike the ball, the tub needs three presses, and the count has a reset time of 2 seconds,
    // so presses far apart do not add up.
    cleaning.SetRequiredPressCount(3);
    cleaning.SetPressCountResetTime(2.0f);
}

// One row per decoration template. The strings are literals, so a copied row stays valid for the
// whole run.
struct DecorationLook {
    const char* TemplateName;
    const char* Material;
    glm::vec4 Color;
};

// The decoration objects of the catalogue, in the colours they show before a colour applies.
const std::vector<DecorationLook>& DecorationLooks() {
    static const std::vector<DecorationLook> looks{
        {"Deco_ChairWooden", "Mat_Deco_ChairWooden", {0.76f, 0.6f, 0.42f, 1.0f}},
        {"Deco_ChairArmchair", "Mat_Deco_ChairArmchair", {0.6f, 0.7f, 0.6f, 1.0f}},
        {"Deco_ChairStool", "Mat_Deco_ChairStool", {0.95f, 0.95f, 0.95f, 1.0f}},
        {"Deco_VaseTall", "Mat_Deco_VaseTall", {0.95f, 0.95f, 0.95f, 1.0f}},
        {"Deco_VaseRound", "Mat_Deco_VaseRound", {0.6f, 0.7f, 0.6f, 1.0f}},
        {"Deco_CarpetRound", "Mat_Deco_CarpetRound", {0.9f, 0.6f, 0.65f, 1.0f}},
        {"Deco_CarpetPlain", "Mat_Deco_CarpetPlain", {0.6f, 0.7f, 0.6f, 1.0f}},
        {"Deco_WallsCream", "Mat_Deco_WallsCream", {0.96f, 0.92f, 0.82f, 1.0f}},
        {"Deco_WallsBlue", "Mat_Deco_WallsBlue", {0.55f, 0.7f, 0.9f, 1.0f}},
    };
    return looks;
}

// AddMesh makes a new material at each build, so two objects of the same look can take different
// colours.
void BuildDecorationObject(GameObject& root, const DecorationLook& look) {
    auto& mesh = AddMesh(root, look.Material, look.Color);
    root.AddComponent<game::DecorationObject>().SetRenderers({mesh.GetComponent<engine::render::Renderer>()});
}

// DefaultDecoration is an unlockable's id such as "chair_wooden", not a template name such as
// "Deco_ChairWooden". Id names the slot and also ends the name of its button sprite.
struct SlotPlacement {
    const char* ObjectName;
    const char* Id;
    const char* DefaultDecoration;
    game::DecorationCategory Category;
    glm::vec3 Position;
    // Where the editor's button floats, above the slot's object.
    float ButtonHeight;
};

// "Decorations" sits at the room's origin, so these positions are room coordinates. A row's
// default has to belong to the row's category.
constexpr SlotPlacement Slots[] = {
    {"ChairSlot", "chair", "chair_wooden", game::DecorationCategory::Chair, {-1.1f, 0.0f, 3.2f}, 1.0f},
    {"VaseSlot", "vase", "vase_round", game::DecorationCategory::Vase, {1.4f, 0.0f, 4.2f}, 0.9f},
    {"CarpetSlot", "carpet", "carpet_plain", game::DecorationCategory::Carpet, {0.0f, 0.01f, 2.4f}, 0.1f},
    {"WallsSlot", "walls", "walls_cream", game::DecorationCategory::Walls, {0.0f, 0.0f, 5.0f}, 2.2f},
};

} // namespace

void RegisterRoomTemplates(engine::scene::TemplateRegistry& registry) {
    registry.Register(DefaultSceneryTemplateName, &BuildDefaultScenery);
    registry.Register(KitchenSceneryTemplateName, &BuildKitchenScenery);
    registry.Register(BathroomSceneryTemplateName, &BuildBathroomScenery);
    // A new row in DecorationLooks is registered without further code. The lambda keeps its own
    // copy of the row.
    for (const DecorationLook& look : DecorationLooks()) {
        registry.Register(look.TemplateName, [look](GameObject& root) { BuildDecorationObject(root, look); });
    }
    // The food models are a mesh alone, with no collider or listener: the object that shows them
    // takes the presses.
    registry.Register("ItemModel_FoodApple", [](GameObject& root) {
        AddMesh(root, "Mat_FoodApple", {0.85f, 0.15f, 0.15f, 1.0f});
    });
    registry.Register("ItemModel_FoodCake", [](GameObject& root) {
        AddMesh(root, "Mat_FoodCake", {0.98f, 0.85f, 0.7f, 1.0f});
    });
}

// Creates its objects anew at each call, so a second call on the same room would leave a double
// set.
void BuildRoomObjects(GameObject& room) {
    engine::scene::Scene& scene = room.GetScene();

    GameObject& scenery = CreateChild(room, "Scenery");
    // The three names have one type and are told apart by position: default, kitchen, bathroom.
    scenery.AddComponent<game::SceneryInWorld>().SetSceneryTemplates(
        DefaultSceneryTemplateName, KitchenSceneryTemplateName, BathroomSceneryTemplateName);
    // The built scenery goes under this same object, which has no offset, so scenery positions are
    // room coordinates as well.
    scenery.GetComponent<game::SceneryInWorld>()->SetSceneryParent(&scenery);

    GameObject& decorations = CreateChild(room, "Decorations");
    for (const SlotPlacement& placement : Slots) {
        GameObject& slotObject = CreateChild(decorations, placement.ObjectName, placement.Position);
        GameObject& objectCenter = CreateChild(slotObject, "ObjectCenter");
        // The button's point is raised from the slot's own origin: for the vase, 0.9 above a slot
        // at height 0.
        GameObject& uiCenter = CreateChild(slotObject, "UiCenter", {0.0f, placement.ButtonHeight, 0.0f});
        auto& slot = slotObject.AddComponent<game::DecorationLocation>();
        slot.SetDecorationLocationId(placement.Id);
        slot.SetDefaultDecoration(game::UnlockableId(placement.DefaultDecoration));
        slot.SetDecorationCategory(placement.Category);
        slot.SetDecorationObjectCenter(&objectCenter);
        slot.SetUiCenter(&uiCenter);
        slot.SetDecorationButtonSprite(
            engine::ui::MakeSprite(std::string("DecorationButton_") + placement.Id, {160.0f, 160.0f}));
    }

    // Without "NpcLocation" the companion gets no touch area, and the rest of the room is still
    // built.
    if (GameObject* location = room.FindChild("NpcLocation")) {
        GameObject& touchArea = CreateChild(*location, "NpcTouchArea");
        auto& box = touchArea.AddComponent<engine::physics::BoxCollider>();
        box.SetCenter({0.0f, 0.6f, 0.0f});
        box.SetSize({0.8f, 1.2f, 0.8f});
        // The companion stands in front of the room's objects.
        auto& touchable = MakeTouchable(touchArea, {}, 1);
        // Two listeners share one touchable, so petting and feeding both hang on the same press
        // area. It has no outline, as the list given to MakeTouchable is empty.
        AddListener<game::CaringPetController>(touchArea, touchable);
        AddListener<game::ChecklistFeedingActionInteractable>(touchArea, touchable);
    }

    scene.CreateObject("Touches", &room)
        .AddComponent<game::WorldInteractableController>()
        .SetWorldInteractableMask(engine::physics::LayerBit(InteractableLayer));
}

} // namespace scene
