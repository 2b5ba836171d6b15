/*
 * Hands the console front end a GameScene made of three callbacks: one builds the scene, one names
 * the displayed root view and one lists the objects whose text is still being typed. main adds
 * only the command line, and the result of RunConsoleGame becomes the exit code.
 */
#include "app/console/ConsoleGame.h"
#include "game/UI/AiNpcChat/AiNpcChatContentController.h"
#include "game/UI/AiNpcChat/AiNpcChatMessageView.h"
#include "game/UIControl/UiControlServices.h"
#include "game/UIControl/UiObjectView.h"
#include "scene/GameScene.h"

namespace {

// The chat bubbles of the shown root view that are still typing out.
std::vector<engine::scene::GameObject*> TypingBubbles(engine::di::Container& container) {
    std::vector<engine::scene::GameObject*> typing;
    auto* ui = container.TryResolve<game::UiControlServices>();
    // A missing service, no displayed view or a view without a transcript each end in a null
    // transcript, and the list stays empty.
    game::UiObjectView* view = ui ? ui->GetDisplayedRootView() : nullptr;
    auto* transcript =
        view ? view->GetGameObject().GetComponentInChildren<game::AiNpcChatContentController>() : nullptr;
    if (transcript) {
        for (const auto& bubble : transcript->GetAnimatingMessages()) {
            // Get can yield null for an entry, so it is checked before its object is taken.
            if (game::AiNpcChatMessageView* message = bubble.Get()) {
                typing.push_back(&message->GetGameObject());
            }
        }
    }
    return typing;
}

// The game's one scene, run by the console front end.
app::GameScene LumakinScene() {
    app::GameScene scene;
    scene.Build = [](engine::scene::Scene& loading, engine::di::SceneContext& context,
                     const game::PlatformServices& platform) {
        scene::BuildGameScene(loading, context, platform);
    };
    scene.RootViewName = [](engine::di::Container& container) {
        return scene::DisplayedRootViewName(container);
    };
    scene.WritingObjects = &TypingBubbles;
    return scene;
}

} // namespace

int main(int argc, char** argv) {
    return app::RunConsoleGame(argc, argv, LumakinScene());
}
