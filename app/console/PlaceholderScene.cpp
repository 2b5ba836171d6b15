/*
 * Builds a two-view scene in code and switches between the views through a GameScreenController.
 * Build makes both canvases inactive, wires the buttons and the input field to the controller, and
 * adds a component that asks for the first screen at its start. The screen objects only turn
 * canvases on and off; the canvases themselves belong to the scene and are used again at each
 * switch. RootViewName reads the result back from the controller's active screen.
 */
#include "app/console/PlaceholderScene.h"

#include "engine/config/Settings.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/Scene.h"
#include "engine/text/WhiteSpace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Screens/GameScreenController.h"

#include <memory>
#include <string>

namespace app {

namespace {

using engine::scene::GameObject;
using engine::scene::Handle;

// A screen that shows one root canvas while it is active.
class PlaceholderScreen : public game::GameScreen {
public:
    explicit PlaceholderScreen(GameObject& view) : _view(&view) {}

    void Show(game::GameScreen*) override { _view->SetActive(true); }
    void Hide() override { _view->SetActive(false); }

    // An empty handle gives an empty name, so the view can be asked for without checking it first.
    std::string ViewName() const { return _view ? _view->GetName() : ""; }

protected:
    Handle<GameObject> _view;
};

// Adds nothing to the base; it is a type of its own so that ShowGameScreen can be told which
// screen to show.
class WelcomeScreen : public PlaceholderScreen {
public:
    using PlaceholderScreen::PlaceholderScreen;
};

// The name is taken at construction, so the greeting uses the text as it was when the screen was
// asked for, whatever is typed later.
class HelloScreen : public PlaceholderScreen {
public:
    HelloScreen(GameObject& view, std::string name) : PlaceholderScreen(view), _name(std::move(name)) {}

    void Show(game::GameScreen* old) override {
        // The text is set before the base activates the view, so the view does not come up with
        // the previous greeting.
        if (auto* greeting = _view->FindChild("Greeting")) {
            // A blank name gives "Hello!", while " Bo " is trimmed and gives "Hello, Bo!".
            greeting->GetComponent<engine::ui::Label>()->SetText(
                engine::IsBlank(_name) ? "Hello!" : "Hello, " + engine::Trim(_name) + "!");
        }
        PlaceholderScreen::Show(old);
    }

private:
    std::string _name;
};

// Shows the welcome screen in the first frame, as a game shows its starting screen once it has started.
class PlaceholderStart : public engine::scene::Component {
public:
    PlaceholderStart(game::GameScreenController& controller, GameObject& welcome)
        : _controller(&controller), _welcome(&welcome) {}
    // Left to Start because Build runs while the scene is still loading.
    void Start() override { _controller->ShowGameScreen<WelcomeScreen>(*_welcome); }

private:
    Handle<game::GameScreenController> _controller;
    Handle<GameObject> _welcome;
};

// Binds the controller that Build has already added to the scene, so a lookup through the
// container, such as the one in RootViewName, finds that same component.
class PlaceholderBinds : public engine::di::IInstaller {
public:
    explicit PlaceholderBinds(game::GameScreenController& controller) : _controller(controller) {}
    void InstallBindings(engine::di::Container& container) override {
        container.Bind<game::GameScreenController>().FromInstance(_controller).NonLazy();
    }

private:
    game::GameScreenController& _controller;
};

// Anchors and pivot are all (0, 0), so the position is the offset between the same corner of the
// parent and of the rectangle, and the size delta is the full size because the anchors coincide.
// Position {40, 1700} with size {1000, 80} spans x 40 to 1040 and y 1700 to 1780.
engine::ui::RectTransform& MakeRect(engine::scene::Scene& scene, std::string name, GameObject& parent,
                                    glm::vec2 position, glm::vec2 size) {
    GameObject& object = scene.CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    rect.SetPivot(glm::vec2(0.0f));
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

engine::ui::Label& MakeLabel(engine::scene::Scene& scene, std::string name, GameObject& parent,
                             glm::vec2 position, std::string text) {
    auto& label = MakeRect(scene, std::move(name), parent, position, {1000, 80})
                      .GetGameObject()
                      .AddComponent<engine::ui::Label>();
    label.SetText(std::move(text));
    return label;
}

// The image sits on the button's own object, while the caption is a child object named "Label";
// code that wants the caption has to look at the child.
engine::ui::Button& MakeButton(engine::scene::Scene& scene, std::string name, GameObject& parent,
                               glm::vec2 position, std::string caption) {
    GameObject& object = MakeRect(scene, std::move(name), parent, position, {400, 120}).GetGameObject();
    object.AddComponent<engine::ui::Image>();
    MakeLabel(scene, "Label", object, {0, 0}, std::move(caption));
    return object.AddComponent<engine::ui::Button>();
}

// Returned inactive, so that the views can be filled while hidden and stay hidden until a screen's
// Show turns one on.
GameObject& MakeCanvas(engine::scene::Scene& scene, std::string name) {
    GameObject& object = scene.CreateObject(std::move(name));
    object.AddComponent<engine::ui::RectTransform>();
    object.AddComponent<engine::ui::Canvas>();
    object.AddComponent<engine::ui::GraphicRaycaster>();
    object.SetActive(false);
    return object;
}

void Build(engine::scene::Scene& scene, engine::di::SceneContext& context,
           const game::PlatformServices& platform) {
    context.AddInstaller<game::PlatformBindsInstaller>(platform);
    GameObject& screens = scene.CreateObject("Screens");
    // Must exist before PlaceholderBinds is added, which keeps a reference to it.
    auto& controller = screens.AddComponent<game::GameScreenController>();
    context.AddInstaller<PlaceholderBinds>(controller);

    // The settings may be null; the labels below then show their caption with nothing after it.
    auto setting = [&](const char* name) {
        return platform.Settings ? platform.Settings->GetString(name) : std::string();
    };
    GameObject& welcome = MakeCanvas(scene, "Welcome");
    MakeLabel(scene, "Title", welcome, {40, 1700}, "Lumakin");
    MakeLabel(scene, "Backend", welcome, {40, 1600}, "Backend " + setting("BackendBaseUrl"));
    MakeLabel(scene, "AiService", welcome, {40, 1500}, "AI service " + setting("AiServiceHost"));
    MakeLabel(scene, "SignIn", welcome, {40, 1400}, "Sign-in " + setting("FirebaseAuthBaseUrl"));
    GameObject& nameObject = MakeRect(scene, "Name", welcome, {40, 1000}, {1000, 120}).GetGameObject();
    nameObject.AddComponent<engine::ui::Image>();
    auto& name = nameObject.AddComponent<engine::ui::InputField>();
    // The typed text and the hint are both children of the field's object at its corner, so they
    // take the same place.
    name.SetTextComponent(&MakeLabel(scene, "Text", nameObject, {0, 0}, ""));
    name.SetPlaceholder(&MakeLabel(scene, "Placeholder", nameObject, {0, 0}, "Your name"));
    engine::ui::Button& next = MakeButton(scene, "Continue", welcome, {340, 700}, "Continue");

    GameObject& hello = MakeCanvas(scene, "Hello");
    MakeLabel(scene, "Greeting", hello, {40, 1600}, "");
    engine::ui::Button& back = MakeButton(scene, "Back", hello, {340, 700}, "Back");

    // Shared by the Continue button and the field's submit, so both lead to the same greeting. The
    // captured references name objects of the scene, not locals of Build, so they still hold after
    // it returns. The field is read when the event comes, not here.
    auto greet = [&controller, &hello, &name] {
        controller.ShowGameScreen<HelloScreen>(hello, name.GetText());
    };
    // Each subscription takes a copy of greet, because the local one ends with Build.
    next.Clicked().Subscribe([greet](engine::ui::Button*, const engine::EmptyArgs&) { greet(); });
    name.Submitted().Subscribe([greet](engine::ui::InputField*, const std::string&) { greet(); });
    // Shows the same welcome canvas again; nothing here clears the name field.
    back.Clicked().Subscribe([&controller, &welcome](engine::ui::Button*, const engine::EmptyArgs&) {
        controller.ShowGameScreen<WelcomeScreen>(welcome);
    });

    screens.AddComponent<PlaceholderStart>(controller, welcome);
}

// No controller, no active screen and a screen of another class all give an empty name.
std::string RootViewName(engine::di::Container& container) {
    auto* controller = container.TryResolve<game::GameScreenController>();
    auto* screen = controller ? dynamic_cast<PlaceholderScreen*>(controller->ActiveGameScreen()) : nullptr;
    return screen ? screen->ViewName() : "";
}

} // namespace

// WritingObjects is not given and so stays an empty function, which GameScene allows.
GameScene PlaceholderScene() {
    return GameScene{Build, RootViewName};
}

} // namespace app
