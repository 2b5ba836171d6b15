#pragma once

#include "engine/loop/FrameLoop.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace uitest {

// A frame loop, a platform with a 1080 x 1920 screen and a scene, with builders for UI objects.
class UiTest : public ::testing::Test {
protected:
    engine::FrameLoop loop;
    engine::platform::Platform platform;
    engine::scene::Scene scene{loop};

    // A root canvas (covers the screen) with hit-testing on.
    engine::scene::GameObject& MakeCanvas(std::string name, int sortingOrder = 0,
                                          engine::scene::GameObject* parent = nullptr) {
        engine::scene::GameObject& object = scene.CreateObject(std::move(name), parent);
        object.AddComponent<engine::ui::RectTransform>();
        object.AddComponent<engine::ui::Canvas>().SetSortingOrder(sortingOrder);
        object.AddComponent<engine::ui::GraphicRaycaster>();
        return object;
    }

    // A rectangle anchored at its parent's lower-left corner with its pivot there too: `position` is its
    // lower-left corner in the parent's rectangle.
    engine::ui::RectTransform& MakeRect(std::string name, engine::scene::GameObject& parent,
                                        glm::vec2 position, glm::vec2 size) {
        engine::scene::GameObject& object = scene.CreateObject(std::move(name), &parent);
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
        rect.SetPivot(glm::vec2(0.0f));
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }

    engine::ui::Label& MakeLabel(std::string name, engine::scene::GameObject& parent, std::string text,
                                 glm::vec2 size = {200, 50}) {
        engine::ui::RectTransform& rect = MakeRect(std::move(name), parent, {0, 0}, size);
        auto& label = rect.GetGameObject().AddComponent<engine::ui::Label>();
        label.SetText(std::move(text));
        return label;
    }
};

} // namespace uitest
