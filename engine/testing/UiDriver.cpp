/*
 * Lets a caller work the UI by object name, path or caption, and read back what is on screen. An
 * action resolves the name to an object, climbs to the nearest control, checks that a player could
 * use it now, and only then clicks it or sets its value; a failed step throws UiDriverError with
 * the reason. The reading side walks the scene into a list of visible elements, which caption
 * lookup, the text lists and the screen description all build on. Nothing found is kept between
 * calls, so each call sees the scene as it is then.
 */
#include "engine/testing/UiDriver.h"

#include "engine/scene/Scene.h"
#include "engine/text/TerminalText.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace engine::testing {

namespace {

using scene::GameObject;
using ui::Selectable;

// One name of a path: the name, and the n of "name[n]".
struct PathSegment {
    std::string_view Name;
    // Without a value the segment matches every sibling of that name; 0 asks for the first one
    // only.
    std::optional<std::size_t> Index;
};

// Splits "Item[2]" into Item and 2. Whatever does not end in a bracketed number is taken whole as
// a name: "[2]", "Item[]" and "Item[x]" stay as they are. Only the last bracket counts, so
// "A[1][2]" is the object "A[1]" with index 2.
PathSegment ParseSegment(std::string_view segment) {
    const std::size_t open = segment.rfind('[');
    if (open == std::string_view::npos || open == 0 || segment.back() != ']' || open + 2 >= segment.size()) {
        return {segment, std::nullopt};
    }
    std::size_t index = 0;
    // Stops before the last character, which is the closing bracket.
    for (std::size_t i = open + 1; i + 1 < segment.size(); ++i) {
        if (segment[i] < '0' || segment[i] > '9') {
            return {segment, std::nullopt};
        }
        index = index * 10 + static_cast<std::size_t>(segment[i] - '0');
    }
    return {segment.substr(0, open), index};
}

// Gives at least one part, which Find relies on when it takes the front: an empty path is one
// empty name. Doubled or trailing slashes give empty names too, and those match only objects
// without a name. The parts are views into the path, so its text must outlive them.
std::vector<PathSegment> SplitPath(std::string_view path) {
    std::vector<PathSegment> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(ParseSegment(
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start)));
        if (slash == std::string_view::npos) {
            return parts;
        }
        start = slash + 1;
    }
}

// How many siblings before the object have its name.
std::size_t SameNameIndex(const GameObject& object) {
    std::size_t index = 0;
    // Returns false on reaching the object itself, which ends the loops below; later siblings do
    // not count.
    const auto count = [&](const GameObject& sibling) {
        if (&sibling == &object) {
            return false;
        }
        if (sibling.GetName() == object.GetName()) {
            ++index;
        }
        return true;
    };
    if (const GameObject* parent = object.GetParent()) {
        // The body is empty because the condition does the counting.
        for (std::size_t i = 0; i < parent->GetChildCount() && count(parent->GetChild(i)); ++i) {
        }
    } else {
        // A root has no parent to ask, so its siblings are the scene's other roots.
        const scene::Scene& scene = object.GetScene();
        for (std::size_t i = 0; i < scene.GetRootCount() && count(scene.GetRoot(i)); ++i) {
        }
    }
    return index;
}

bool Matches(const GameObject& object, const PathSegment& segment) {
    // The index is tested last since it takes a walk over the siblings.
    return object.GetName() == segment.Name && (!segment.Index || SameNameIndex(object) == *segment.Index);
}

// Matches the parts from `depth` on, starting at this object itself, and adds each object that
// fits the last part. It follows every branch that fits, so for "Panel/Ok" with two Panels, an Ok
// under the second is found even if the first has none. The depth must be below the number of
// parts.
void MatchPath(GameObject& object, const std::vector<PathSegment>& parts, std::size_t depth,
               std::vector<GameObject*>& matches) {
    if (!Matches(object, parts[depth])) {
        return;
    }
    if (depth + 1 == parts.size()) {
        matches.push_back(&object);
        return;
    }
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        MatchPath(object.GetChild(i), parts, depth + 1, matches);
    }
}

// Covers only what is shown; a greyed-out control passes. Whether it can be used is left to
// WhyNotUsable.
bool IsControlVisible(const scene::Component& component) {
    const GameObject& object = component.GetGameObject();
    return component.IsEnabled() && object.IsActiveInHierarchy() &&
           ui::Canvas::IsCanvasChainEnabled(object) && ui::CanvasGroup::EffectiveAlpha(object) > 0.0f;
}

bool IsLabelVisible(const ui::Label& label) {
    return label.IsVisible() && !label.GetPlainText().empty();
}

// Objects without a canvas get the lowest order and so come first in the list.
int SortingOrderOf(const GameObject& object) {
    ui::Canvas* canvas = ui::Canvas::FindCanvas(object);
    return canvas ? canvas->GetEffectiveSortingOrder() : INT_MIN;
}

// Starts at the object itself, so naming the label inside a button leads to the button. The
// nearest control wins, even if one further up is of the kind the caller wants.
Selectable* FindControl(GameObject& object) {
    for (GameObject* current = &object; current; current = current->GetParent()) {
        if (Selectable* control = current->GetComponent<Selectable>()) {
            return control;
        }
    }
    return nullptr;
}

// The first cast that succeeds decides, so the order of the tests matters for a control that
// passes more than one. When none does, `kind` is left untouched and the caller must skip the
// control.
bool KindOf(const Selectable& control, UiElement::Kind& kind) {
    if (dynamic_cast<const ui::InputField*>(&control)) {
        kind = UiElement::Kind::InputField;
    } else if (dynamic_cast<const ui::Toggle*>(&control)) {
        kind = UiElement::Kind::Toggle;
    } else if (dynamic_cast<const ui::Slider*>(&control)) {
        kind = UiElement::Kind::Slider;
    } else if (dynamic_cast<const ui::Dropdown*>(&control)) {
        kind = UiElement::Kind::Dropdown;
    } else if (dynamic_cast<const ui::Button*>(&control)) {
        kind = UiElement::Kind::Button;
    } else {
        return false;
    }
    return true;
}

// The first visible label's text; a button or toggle that shows none (an icon) goes by its object name.
std::string Caption(const GameObject& object, UiElement::Kind kind) {
    for (const ui::Label* label : object.GetComponentsInChildren<ui::Label>()) {
        if (IsLabelVisible(*label)) {
            return label->GetPlainText();
        }
    }
    // Other kinds get an empty caption, so a slider without a visible label is listed with no
    // text.
    return kind == UiElement::Kind::Button || kind == UiElement::Kind::Toggle ? object.GetName() : "";
}

// What the field shows: its text label's text as a reader sees it (rich-text tags removed when the label
// takes them), or its own text without a label; one '*' per code point for a password.
std::string FieldText(const ui::InputField& field) {
    if (field.GetContentType() == ui::InputField::ContentType::Password) {
        return std::string(CountUtf8CodePoints(field.GetText()), '*');
    }
    const ui::Label* label = field.GetTextComponent();
    return label ? label->GetPlainText() : field.GetText();
}

// Why a player could not use the control now, or "".
std::string WhyNotUsable(const Selectable& control) {
    // The checks run in a fixed order and the first failure is the one reported: a disabled
    // control on an inactive object is called not active. VisibleElements takes an empty result as
    // interactable, so a new check here also changes the listing and the order of preference in
    // caption lookup.
    const GameObject& object = control.GetGameObject();
    const std::string path = UiDriver::PathOf(object);
    if (!object.IsActiveInHierarchy()) {
        return Format("`{0}` is not active", path);
    }
    if (!control.IsEnabled()) {
        return Format("`{0}` is disabled", path);
    }
    if (!ui::Canvas::IsCanvasChainEnabled(object)) {
        return Format("`{0}` is not on an enabled canvas", path);
    }
    if (!control.GetInteractable()) {
        return Format("`{0}` is not interactable", path);
    }
    if (const ui::CanvasGroup* group = ui::CanvasGroup::FindInteractionBlocker(object)) {
        return Format("`{0}` is not interactable: the canvas group on `{1}` is not", path,
                      UiDriver::PathOf(group->GetGameObject()));
    }
    const ui::Canvas* canvas = ui::Canvas::FindCanvas(object);
    // A canvas can be enabled and drawn yet take no presses, so the raycaster needs a test of its
    // own.
    const auto* raycaster = canvas->GetGameObject().GetComponent<ui::GraphicRaycaster>();
    if (!raycaster || !raycaster->IsEnabled()) {
        return Format("`{0}` cannot be pressed: the canvas on `{1}` has no enabled raycaster", path,
                      UiDriver::PathOf(canvas->GetGameObject()));
    }
    if (const ui::CanvasGroup* group = ui::CanvasGroup::FindRaycastBlocker(object)) {
        return Format("`{0}` is blocked by the canvas group on `{1}`", path,
                      UiDriver::PathOf(group->GetGameObject()));
    }
    return "";
}

// The gate in front of every action: it throws if the object is missing, if its nearest control is
// not a T, or if that control cannot be used now. `what` is the word for T in the message, as in
// "`Menu/Ok` is no slider".
template <class T> T& RequireControl(const UiDriver& driver, std::string_view nameOrPath, const char* what) {
    GameObject& object = driver.Get(nameOrPath);
    T* control = dynamic_cast<T*>(FindControl(object));
    if (!control) {
        throw UiDriverError(Format("`{0}` is no {1}", UiDriver::PathOf(object), what));
    }
    const std::string reason = WhyNotUsable(*control);
    if (!reason.empty()) {
        throw UiDriverError(reason);
    }
    return *control;
}

// Brings the focus to the field by a click, as a player would, before text goes in.
ui::InputField& FocusedField(const UiDriver& driver, std::string_view nameOrPath) {
    auto& field = RequireControl<ui::InputField>(driver, nameOrPath, "input field");
    // A field that has the focus already is not clicked again, so typing twice in a row sends at
    // most one click.
    if (!field.IsFocused()) {
        ui::EventSystem::DispatchClick(field.GetGameObject());
    }
    // The click may not lead to focus, so the result is checked rather than assumed.
    if (!field.IsFocused()) {
        throw UiDriverError(Format("`{0}` did not take the focus", UiDriver::PathOf(field.GetGameObject())));
    }
    return field;
}

} // namespace

std::string UiDriver::PathOf(const GameObject& object) {
    std::string path;
    for (const GameObject* current = &object; current; current = current->GetParent()) {
        std::string name = current->GetName();
        // The first of its name gets no index: the second Item under Panel is "Panel/Item[1]", the
        // first is "Panel/Item". That shorter path also fits the later ones, and Find then picks
        // the first active match.
        if (const std::size_t index = SameNameIndex(*current); index > 0) {
            name += '[';
            name += std::to_string(index);
            name += ']';
        }
        // The walk goes from the object up, so each name is put in front of what is there.
        path = path.empty() ? std::move(name) : name + "/" + path;
    }
    return path;
}

// A single name is looked up anywhere in the scene, but a path with a slash has to start at a
// root: "Panel/Ok" does not find Menu/Panel/Ok. An active match beats an inactive one, and a
// caption is tried only when no object matches at all.
GameObject* UiDriver::Find(std::string_view nameOrPath) const {
    std::vector<GameObject*> matches;
    const std::vector<PathSegment> parts = SplitPath(nameOrPath);
    if (parts.size() > 1) {
        for (std::size_t i = 0; i < _scene.GetRootCount(); ++i) {
            MatchPath(_scene.GetRoot(i), parts, 0, matches);
        }
    } else {
        _scene.ForEachObject([&](GameObject& object) {
            if (Matches(object, parts.front())) {
                matches.push_back(&object);
            }
        });
    }
    // Without this pass, an Ok button on a hidden screen could be picked ahead of the one on show.
    for (GameObject* match : matches) {
        if (match->IsActiveInHierarchy()) {
            return match;
        }
    }
    // An inactive match is still returned, so an action can report that it is not active instead
    // of that it does not exist. The caption gets the whole text, so a button labelled "Yes/No" is
    // found although the path search split it.
    return matches.empty() ? FindByCaption(nameOrPath) : matches.front();
}

// Compares the whole caption, case included, among visible buttons and toggles. The first usable
// one wins; failing that, the first visible one is returned so that the caller can say why it
// cannot be used.
GameObject* UiDriver::FindByCaption(std::string_view caption) const {
    GameObject* first = nullptr;
    for (const UiElement& element : VisibleElements()) {
        if ((element.ElementKind != UiElement::Kind::Button &&
             element.ElementKind != UiElement::Kind::Toggle) ||
            element.Text != caption) {
            continue;
        }
        if (element.Interactable) {
            return element.Object;
        }
        first = first ? first : element.Object;
    }
    return first;
}

GameObject& UiDriver::Get(std::string_view nameOrPath) const {
    if (GameObject* object = Find(nameOrPath)) {
        return *object;
    }
    throw UiDriverError(Format("No object `{0}`", nameOrPath));
}

// Takes the same steps as Click but returns the reason instead of throwing; an empty string means
// Click would get as far as sending the click.
std::string UiDriver::WhyNotClickable(std::string_view nameOrPath) const {
    GameObject* object = Find(nameOrPath);
    if (!object) {
        return Format("No object `{0}`", nameOrPath);
    }
    Selectable* control = FindControl(*object);
    if (!control) {
        return Format("`{0}` is no control", PathOf(*object));
    }
    return WhyNotUsable(*control);
}

void UiDriver::Click(std::string_view nameOrPath) {
    auto& control = RequireControl<Selectable>(*this, nameOrPath, "control");
    // The click goes to the control's own object, which may be an ancestor of the one named.
    ui::EventSystem::DispatchClick(control.GetGameObject());
}

void UiDriver::Type(std::string_view nameOrPath, std::string_view text) {
    ui::InputField& field = FocusedField(*this, nameOrPath);
    // Tested after the focus is taken, so a read-only field can be left focused when this throws.
    if (field.GetReadOnly()) {
        throw UiDriverError(Format("`{0}` is read-only", PathOf(field.GetGameObject())));
    }
    field.TypeText(text);
}

void UiDriver::Clear(std::string_view nameOrPath) {
    ui::InputField& field = FocusedField(*this, nameOrPath);
    if (field.GetReadOnly()) {
        throw UiDriverError(Format("`{0}` is read-only", PathOf(field.GetGameObject())));
    }
    field.SetText("");
}

void UiDriver::Submit(std::string_view nameOrPath) {
    // Unlike Type and Clear, this does not refuse a read-only field.
    FocusedField(*this, nameOrPath).Submit();
}

void UiDriver::SetToggle(std::string_view nameOrPath, bool isOn) {
    auto& toggle = RequireControl<ui::Toggle>(*this, nameOrPath, "toggle");
    // A click flips the toggle, so one that is already right is left alone; asking for "on" twice
    // clicks at most once. The state is not checked again after the click.
    if (toggle.IsOn() != isOn) {
        ui::EventSystem::DispatchClick(toggle.GetGameObject());
    }
}

void UiDriver::SetSlider(std::string_view nameOrPath, float value) {
    // Sets the value directly, with no drag or click, but only after the same usability checks as
    // a click.
    RequireControl<ui::Slider>(*this, nameOrPath, "slider").SetValue(value);
}

// Picks the first option whose text is exactly equal, so of two options with the same text the
// later one cannot be chosen this way.
void UiDriver::Choose(std::string_view nameOrPath, std::string_view optionText) {
    auto& dropdown = RequireControl<ui::Dropdown>(*this, nameOrPath, "drop-down");
    const auto& options = dropdown.GetOptions();
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i].Text == optionText) {
            dropdown.SetValue(static_cast<int>(i));
            // Closes the list after the choice, in case it was open.
            dropdown.Hide();
            return;
        }
    }
    std::string known;
    for (const auto& option : options) {
        // The first option gets only its opening quote, later ones a comma before it, giving
        // "Low", "High".
        known += (known.empty() ? "\"" : ", \"") + option.Text + "\"";
    }
    throw UiDriverError(Format("`{0}` has no option \"{1}\"; it has {2}", PathOf(dropdown.GetGameObject()),
                               optionText, known.empty() ? std::string("none") : known));
}

// Collects visible labels and known controls depth first, then orders them by canvas. An object
// carrying both a label and a control gives one element for each. Controls that are visible but
// not usable stay in the list with Interactable false.
std::vector<UiElement> UiDriver::VisibleElements() const {
    // Holds the sorting order next to the element, so the canvas is looked up once per element and
    // not on each comparison.
    struct Keyed {
        int Order;
        UiElement Element;
    };
    std::vector<Keyed> keyed;
    _scene.ForEachObject([&](GameObject& object) {
        if (!object.IsActiveInHierarchy()) {
            return;
        }
        for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
            scene::Component& component = object.GetComponentAt(i);
            UiElement element;
            if (const auto* label = dynamic_cast<const ui::Label*>(&component)) {
                if (!IsLabelVisible(*label)) {
                    continue;
                }
                element.ElementKind = UiElement::Kind::Label;
                element.Text = label->GetPlainText();
            } else if (const auto* control = dynamic_cast<const Selectable*>(&component)) {
                // A control of a kind that KindOf does not know is left out, even when visible.
                if (!IsControlVisible(*control) || !KindOf(*control, element.ElementKind)) {
                    continue;
                }
                element.Interactable = WhyNotUsable(*control).empty();
                if (const auto* field = dynamic_cast<const ui::InputField*>(control)) {
                    element.Text = FieldText(*field);
                } else if (const auto* dropdown = dynamic_cast<const ui::Dropdown*>(control)) {
                    element.Text = dropdown->GetCaption();
                } else {
                    element.Text = Caption(object, element.ElementKind);
                }
            } else {
                continue;
            }
            element.Object = &object;
            element.Path = PathOf(object);
            keyed.push_back({SortingOrderOf(object), std::move(element)});
        }
    });
    // The sort must be stable to keep hierarchy order within one canvas order: A, B, C with orders
    // 0, 10, 0 come out as A, C, B.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.Order < b.Order; });
    std::vector<UiElement> elements;
    elements.reserve(keyed.size());
    for (Keyed& entry : keyed) {
        elements.push_back(std::move(entry.Element));
    }
    return elements;
}

std::vector<UiElement> UiDriver::InteractableElements() const {
    std::vector<UiElement> elements = VisibleElements();
    std::erase_if(elements, [](const UiElement& element) { return !element.Interactable; });
    return elements;
}

std::vector<std::string> UiDriver::VisibleTexts() const {
    std::vector<std::string> texts;
    // Labels inside controls count here, unlike in DescribeLines, so a button's visible text is
    // included.
    for (const UiElement& element : VisibleElements()) {
        if (element.ElementKind == UiElement::Kind::Label) {
            texts.push_back(element.Text);
        }
    }
    return texts;
}

// Every line ends in a newline, the last one too; a screen with nothing visible gives an empty
// string.
std::string UiDriver::DescribeScreen() const {
    std::string text;
    for (const UiScreenLine& line : DescribeLines()) {
        text += line.Line;
        text += '\n';
    }
    return text;
}

std::vector<UiScreenLine> UiDriver::DescribeLines() const {
    std::vector<UiElement> elements = VisibleElements();
    // Gathered in a pass of its own because a label can be listed before the control that holds
    // it. These point at scene objects, not at list entries, so they still hold once the elements
    // are moved out below.
    std::vector<const GameObject*> controls;
    for (const UiElement& element : elements) {
        if (element.ElementKind != UiElement::Kind::Label) {
            controls.push_back(element.Object);
        }
    }
    // The object itself counts as well, so a label sitting on the control's own object is also
    // inside it.
    const auto insideControl = [&](const GameObject& object) {
        for (const GameObject* current = &object; current; current = current->GetParent()) {
            if (std::find(controls.begin(), controls.end(), current) != controls.end()) {
                return true;
            }
        }
        return false;
    };

    std::vector<UiScreenLine> lines;
    for (UiElement& element : elements) {
        const std::string path = EscapeForTerminal(element.Path);
        const std::string text = QuoteForTerminal(element.Text);
        std::string line;
        switch (element.ElementKind) {
        case UiElement::Kind::Label:
            // The label's text normally shows up as part of its control, so it gets no line of its
            // own; the continue skips the rest of the loop, not just the switch. Labels under a
            // control that is not listed are still described.
            if (insideControl(*element.Object)) {
                continue;
            }
            line = Format("label {0} {1}", path, text);
            break;
        case UiElement::Kind::Button:
            line = Format("button {0} {1}", path, text);
            break;
        case UiElement::Kind::Toggle:
            line = Format("toggle {0} {1} {2}", path, text,
                          element.Object->GetComponent<ui::Toggle>()->IsOn() ? "on" : "off");
            break;
        case UiElement::Kind::Slider:
            // The element's object is the one that carries the control, so the component is found
            // there.
            line = Format("slider {0} {1}", path, element.Object->GetComponent<ui::Slider>()->GetValue());
            break;
        case UiElement::Kind::Dropdown:
            line = Format("dropdown {0} {1}", path, text);
            break;
        case UiElement::Kind::InputField: {
            const auto* field = element.Object->GetComponent<ui::InputField>();
            line = Format("input {0} {1}", path, text);
            // The placeholder may be missing or not a label, and the cast gives null for both. It
            // is added only while the field's own text is empty. The notes after the text keep a
            // fixed order: placeholder, focused, read-only, disabled.
            const auto* placeholder = dynamic_cast<const ui::Label*>(field->GetPlaceholder());
            if (field->GetText().empty() && placeholder && IsLabelVisible(*placeholder)) {
                line += " placeholder " + QuoteForTerminal(placeholder->GetPlainText());
            }
            if (field->IsFocused()) {
                line += " focused";
            }
            if (field->GetReadOnly()) {
                line += " read-only";
            }
            break;
        }
        }
        // Labels are exempt, so they are not called disabled whatever their flag says.
        if (element.ElementKind != UiElement::Kind::Label && !element.Interactable) {
            line += " disabled";
        }
        // The element is moved out last, after its text, path and object have been read.
        lines.push_back({std::move(element), std::move(line)});
    }
    return lines;
}

} // namespace engine::testing
