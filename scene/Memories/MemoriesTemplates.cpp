/*
 * Builds the memories screen and its list row as two templates, which RegisterMemoriesTemplates
 * puts in the registry. The view gets the row template by name together with the scroll content,
 * so no rows are created here. The list and the empty panel are both built and both handed to
 * MemoriesView.
 */
#include "scene/Memories/MemoriesTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/UI/Memories/MemoriesSlot.h"
#include "game/UI/Memories/MemoriesView.h"
#include "scene/UI/UiBuilders.h"
#include "scene/UIControl/RootViews.h"

namespace scene {

namespace {

constexpr float RowFontSize = 34.0f;

void BuildMemorySlot(engine::scene::GameObject& root) {
    AddRect(root, RectPlacement::BottomLeft({0, 0}, {1000, 90}));
    root.AddComponent<engine::ui::LayoutElement>();
    engine::ui::Label& description = CreateLabel(
        root, "Description", "", RowFontSize, RectPlacement::Stretch(), engine::ui::Label::Alignment::Left);
    root.AddComponent<game::MemoriesSlot>().SetDescriptionText(&description);
}

void BuildMemoriesView(engine::scene::GameObject& root) {
    AddRootView(root, game::UiElementType::Memories, game::UiTransitionType::FadeIn,
                {game::UiOverlayElementType::TopButtons});
    CreateLabel(root, "Title", "Memories", 48, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -240}, {0, 80}});

    // The list is 80 narrower and 560 lower than its parent and shifted down by 100. That leaves
    // 40 at either side, 380 above (280 + 100) and 180 below (280 - 100); the title ends 320 below
    // the top.
    engine::scene::GameObject& list =
        CreateRectChild(root, "List", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -100}, {-80, -560}});
    auto& scroll = list.AddComponent<engine::ui::ScrollRect>();
    engine::scene::GameObject& viewport = CreateRectChild(list, "Viewport", RectPlacement::Stretch());
    // Starts with no height and hangs from the top edge of the viewport. The size fitter takes the
    // height from the rows, so the content grows downwards as rows are added.
    engine::scene::GameObject& content =
        CreateRectChild(viewport, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto& layout = content.AddComponent<engine::ui::VerticalLayoutGroup>();
    layout.SetSpacing(16.0f);
    layout.SetChildForceExpandHeight(false);
    content.AddComponent<engine::ui::ContentSizeFitter>().SetVerticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetViewport(viewport.GetComponent<engine::ui::RectTransform>());
    scroll.SetContent(content.GetComponent<engine::ui::RectTransform>());

    engine::scene::GameObject& empty =
        CreateRectChild(root, "NoMemories", RectPlacement::Centered({900, 200}));
    CreateLabel(empty, "Text", "No memories yet. Chat a little and come back!", RowFontSize,
                RectPlacement::Stretch());

    auto& view = root.AddComponent<game::MemoriesView>();
    view.SetMemoryLayout(content.GetComponent<engine::ui::RectTransform>());
    // This is a name and not an object, so it must be the one BuildMemorySlot is registered under.
    view.SetMemorySlot(MemorySlotTemplateName);
    view.SetMemoriesView(&list);
    view.SetNoMemoriesView(&empty);
}

} // namespace

void RegisterMemoriesTemplates(engine::scene::TemplateRegistry& registry) {
    registry.Register(MemoriesViewTemplateName, &BuildMemoriesView);
    registry.Register(MemorySlotTemplateName, &BuildMemorySlot);
}

game::UiObjectTemplate MemoriesUiObjectTemplate() {
    return {MemoriesViewTemplateName, game::UiElementType::Memories, game::UiCanvasType::Default};
}

} // namespace scene
