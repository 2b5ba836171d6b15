#pragma once

#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::scene {
class Scene;
}

namespace engine::testing {

// Raised by UiDriver when an element is missing or cannot be used the way a player would use it.
class UiDriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One element of the displayed user interface.
struct UiElement {
    enum class Kind { Label, Button, Toggle, Slider, Dropdown, InputField };

    Kind ElementKind = Kind::Label;
    scene::GameObject* Object = nullptr;
    // Names from the scene root, joined by "/" (see UiDriver::PathOf).
    std::string Path;
    // A label's plain text; a control's caption (its first visible label, or the control's object name
    // when it shows none: a button with only an icon); a drop-down's chosen option; an input field's
    // text as its text label shows it (tags removed from rich text; one '*' per code point for password
    // fields).
    std::string Text;
    // For controls: a player could use it now (see UiDriver). Labels: false.
    bool Interactable = false;
};

// One line of UiDriver::DescribeLines: the element it describes and its text.
struct UiScreenLine {
    UiElement Element;
    std::string Line;
};

// Drives the user interface of a scene the way a player would, for tests and the console front end.
//
// Finding: a name or path; a path has "/" between the names from a scene root ("Chat/Footer/Send"), a
// plain name matches any object. A name may end in "[n]": the n-th object of that name among its
// siblings, counted from 0 ("Content/ActivitySlot[1]" is the second ActivitySlot under Content); a name
// without it matches every sibling of that name. Of several matches the first (depth first, roots in
// order) that is active wins; failing that, the first inactive one. When no object matches, the text is
// taken as the caption of a visible button or toggle (its shown text, or its object name when it shows
// none): the first, in display order, that a player could use wins, failing that the first.
//
// Visible: the object is active, the component enabled, every canvas from it up enabled and the combined
// canvas-group alpha above 0; a label also needs colour alpha above 0 and some text.
// Usable (Interactable): visible, interactable (its own flag and every canvas group above), and
// reachable by a press: its nearest canvas has an enabled GraphicRaycaster and no canvas group above
// blocks raycasts. Elements are not tested for being covered by other graphics.
//
// Order: display order, the sorting order of each element's sorting canvas (back to front), then the
// hierarchy (depth first).
//
// Actions act on the control on the named object, or on its nearest ancestor with one (a button's label
// names its button), and throw UiDriverError saying why when it is missing or not usable. A click moves
// the selection as a press does (see EventSystem::DispatchClick), then clicks.
class UiDriver {
public:
    explicit UiDriver(scene::Scene& scene) : _scene(scene) {}

    scene::GameObject* Find(std::string_view nameOrPath) const;
    // Throws UiDriverError when nothing matches.
    scene::GameObject& Get(std::string_view nameOrPath) const;
    template <class T> T& GetComponent(std::string_view nameOrPath) const {
        scene::GameObject& object = Get(nameOrPath);
        if (T* component = object.GetComponent<T>()) {
            return *component;
        }
        throw UiDriverError(Format("`{0}` has no such component", PathOf(object)));
    }
    // The names from the scene root joined by "/", each followed by "[n]" when n siblings before it
    // have the same name, so that Find gives the object back.
    static std::string PathOf(const scene::GameObject& object);

    // Buttons, toggles (flip), drop-downs (open or close) and input fields (focus).
    void Click(std::string_view nameOrPath);
    // Why Click would fail, or "" when it would work.
    std::string WhyNotClickable(std::string_view nameOrPath) const;
    // Focuses the input field when needed, then types (see InputField::TypeText).
    void Type(std::string_view nameOrPath, std::string_view text);
    // Focuses the input field when needed, then removes its whole text at once, as a player who selects
    // it all and deletes it (one change).
    void Clear(std::string_view nameOrPath);
    // Focuses the input field when needed, then presses the keyboard's submit key.
    void Submit(std::string_view nameOrPath);
    void SetToggle(std::string_view nameOrPath, bool isOn);
    void SetSlider(std::string_view nameOrPath, float value);
    // Chooses the drop-down option with exactly this text.
    void Choose(std::string_view nameOrPath, std::string_view optionText);

    std::vector<std::string> VisibleTexts() const;
    // Visible labels and controls, labels inside controls included.
    std::vector<UiElement> VisibleElements() const;
    // Visible controls a player could use now.
    std::vector<UiElement> InteractableElements() const;

    // The displayed screen as text, one line per visible element in display order; labels inside a
    // control are folded into the control's line. Lines:
    //   label <path> "<text>"
    //   button <path> "<caption>"
    //   toggle <path> "<caption>" on|off
    //   slider <path> <value>
    //   dropdown <path> "<chosen option>"
    //   input <path> "<text>" [placeholder "<placeholder>"] [focused] [read-only]
    // A control a player cannot use now ends with " disabled". Texts and paths are safe to print on a
    // terminal (see EscapeForTerminal and QuoteForTerminal): control characters and escape sequences show
    // escaped, and a quote inside a quoted text as \".
    std::string DescribeScreen() const;
    // The same lines, each with its element.
    std::vector<UiScreenLine> DescribeLines() const;

private:
    scene::GameObject* FindByCaption(std::string_view caption) const;

    scene::Scene& _scene;
};

} // namespace engine::testing
