#pragma once

namespace engine::scene {
class GameObject;
class Scene;
class TemplateRegistry;
} // namespace engine::scene

namespace scene {

// The layer of the room's touchable objects (the picking mask holds only it).
inline constexpr int InteractableLayer = 8;

inline constexpr const char* DefaultSceneryTemplateName = "Scenery_Default";
inline constexpr const char* KitchenSceneryTemplateName = "Scenery_Kitchen";
inline constexpr const char* BathroomSceneryTemplateName = "Scenery_Bathroom";

// Registers the room's templates:
// - the sceneries: "Scenery_Default" (the "ExerciseBall", exercise, one tap), "Scenery_Kitchen" (the
//   "Fridge" with its doors "FridgeDoorTop" and "FridgeDoorBottom", which opens the food list, and the
//   "FoodSpot" plate, where a picked food shows and can be fed) and "Scenery_Bathroom" (the "Bathtub",
//   cleaning, three taps within two seconds);
// - the decoration objects named by the catalogue ("Deco_ChairWooden", ...), each a DecorationObject with
//   the renderer "Mesh";
// - the food models named by the item templates ("ItemModel_FoodApple", "ItemModel_FoodCake").
// Every touchable object has a collider on InteractableLayer and outlines its "Mesh".
void RegisterRoomTemplates(engine::scene::TemplateRegistry& registry);

// Adds the room's own objects under `room` (the scene's "Room", which holds "NpcLocation"):
// - "Scenery": the built scenery, rebuilt at every scenery change;
// - "Decorations": the slots "ChairSlot", "VaseSlot", "CarpetSlot" and "WallsSlot" (ids "chair", "vase",
//   "carpet", "walls");
// - "NpcLocation/NpcTouchArea": the companion as a touchable object (petting, and feeding a picked food);
// - "Touches": the picking of presses in the room.
void BuildRoomObjects(engine::scene::GameObject& room);

} // namespace scene
