#pragma once

namespace engine::scene {
class GameObject;
}

namespace scene {

// The main UI root: a root canvas holding the UiObjectProvider (with the frame's overlay templates; the
// scene adds the root view templates) and the UiObjectRootProvider, with the children
//   Views           where Default root views go, under the canvas group that fades for camera views;
//   Overlays        where overlays go;
//   PopUps          where the offline pop-up goes;
//   ConnectionCheck the start-up network check.
void BuildUiRootTemplate(engine::scene::GameObject& root);

// The camera canvas root, behind the main UI root: where ScreenSpaceMainCamera root views go.
void BuildUiCameraCanvasTemplate(engine::scene::GameObject& root);

} // namespace scene
