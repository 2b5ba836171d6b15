/*
 * Builds the root views for choosing a sign-in method, signing in or up by e-mail, and picking a
 * user name, and registers each under its template name. A builder marks the root with its UI
 * element type, adds the view component, creates the controls, then passes them to the view and
 * binds the clicks. The two e-mail views also place their controls in a shared keyboard-aware
 * column, whose controller gets the input fields once they exist.
 */
#include "scene/UI/UserAuthentication/UserAuthenticationTemplates.h"

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "game/UI/UserAuthentication/UserAuthenticationView.h"
#include "game/UI/UserAuthentication/UserEmailSignInView.h"
#include "game/UI/UserAuthentication/UserEmailSignUpView.h"
#include "game/UI/UserAuthentication/UserInputFieldLayoutController.h"
#include "game/UI/UserAuthentication/UserNameDisplayView.h"
#include "scene/UI/UiBuilders.h"
#include "scene/UIControl/RootViews.h"

namespace scene {

namespace {

using engine::scene::GameObject;
using engine::ui::InputField;
using game::UiElementType;

constexpr glm::vec2 ButtonSize{800, 130};
constexpr glm::vec2 FieldSize{800, 120};

// Centres a box horizontally at height y. The usual step of 160 between rows of 130 tall buttons
// leaves a gap of 30.
RectPlacement Row(float y, glm::vec2 size = ButtonSize) {
    return RectPlacement::Centered(size, {0, y});
}

engine::ui::Label& CreateTitle(GameObject& parent, std::string text) {
    return CreateLabel(parent, "Title", std::move(text), 64, Row(700, {960, 120}));
}

// Starts empty and is handed to the view, which reports failures through it. It covers y -670 to
// -570, below the lowest sign-in button, which ends at -405.
engine::ui::Label& CreateErrorLabel(GameObject& parent) {
    return CreateLabel(parent, "Error", "", 36, Row(-620, {960, 100}));
}

// The keyboard-aware column of an e-mail view: "Layout" fills the view and stacks the spacer "Top", the form
// "Form" (the fields and buttons, `formHeight` tall) and the spacer "Bottom", which the layout controller
// sizes so that the form stays centred, or above the on-screen keyboard while one of its fields is edited.
// SetFocusFields hands the fields to the controller once they are made.
struct KeyboardAwareForm {
    // These pointers refer to objects in the scene and own nothing, so the struct can be a local
    // of the builder. They are null until CreateKeyboardAwareForm fills them.
    GameObject* Form = nullptr;
    game::UserInputFieldLayoutController* Controller = nullptr;
    engine::ui::LayoutElement* FormElement = nullptr;
    engine::ui::LayoutElement* BottomElement = nullptr;
    engine::ui::RectTransform* Column = nullptr;

    // Call this only on a form returned by CreateKeyboardAwareForm, since Controller is used
    // without a null check. It is a separate step because the fields are children of Form and
    // cannot exist before it.
    void SetFocusFields(const std::vector<InputField*>& fields) {
        Controller->SetParts(fields, FormElement, BottomElement, Column);
    }
};

KeyboardAwareForm CreateKeyboardAwareForm(GameObject& root, float formHeight) {
    KeyboardAwareForm form;
    GameObject& column = CreateRectChild(root, "Layout", RectPlacement::Stretch());
    // With forced expansion off, spare height follows the flexible heights set below, where only
    // Top has a share. To centre a form of 860 in a column of 2000, the controller has to give
    // Bottom half of the remaining 1140, which is 570.
    column.AddComponent<engine::ui::VerticalLayoutGroup>().SetChildForceExpandHeight(false);
    CreateRectChild(column, "Top", RectPlacement::Stretch())
        .AddComponent<engine::ui::LayoutElement>()
        .SetFlexibleHeight(1);
    form.Form = &CreateRectChild(column, "Form", RectPlacement::Stretch());
    form.FormElement = &form.Form->AddComponent<engine::ui::LayoutElement>();
    // The minimum height keeps the form from being squeezed, and the flexible height of 0 keeps it
    // from growing, so the fixed row offsets inside it stay valid.
    form.FormElement->SetMinHeight(formHeight);
    form.FormElement->SetFlexibleHeight(0);
    form.BottomElement = &CreateRectChild(column, "Bottom", RectPlacement::Stretch())
                              .AddComponent<engine::ui::LayoutElement>();
    form.BottomElement->SetFlexibleHeight(0);
    form.Column = column.GetComponent<engine::ui::RectTransform>();
    form.Controller = &column.AddComponent<game::UserInputFieldLayoutController>();
    return form;
}

void BuildSignInSelectView(GameObject& root) {
    AddRootView(root, UiElementType::SignInSelect, game::UiTransitionType::None);
    auto& view = root.AddComponent<game::UserAuthenticationView>();
    CreateTitle(root, "Sign in");
    auto& google = CreateButton(root, "GoogleButton", Row(300), "Continue with Google");
    auto& facebook = CreateButton(root, "FacebookButton", Row(140), "Continue with Facebook");
    auto& apple = CreateButton(root, "AppleButton", Row(-20), "Continue with Apple");
    auto& guest = CreateButton(root, "GuestButton", Row(-180), "Continue as guest");
    auto& email = CreateButton(root, "EmailButton", Row(-340), "Continue with e-mail");
    auto& error = CreateErrorLabel(root);

    // Covers the buttons while a sign-in is pending.
    GameObject& fade = CreateRectChild(root, "Fade", RectPlacement::Stretch());
    // Created after the buttons and the error label, so it comes last among the siblings and can
    // lie over them. Half opacity leaves the screen visible behind the text.
    fade.AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 0.5f});
    CreateLabel(fade, "Text", "Signing in...", 48, Row(0, {960, 100}));

    // The order here is Google, Apple, Facebook, unlike the order on screen. These arguments are
    // all object pointers, so a swap would still compile. The guest and e-mail buttons are not
    // passed and are only bound to clicks.
    view.SetParts(nullptr, &google.GetGameObject(), &apple.GetGameObject(), &facebook.GetGameObject(), &error,
                  &fade);
    BindClick(google, view, &game::UserAuthenticationView::ContinueWithGoogle);
    BindClick(facebook, view, &game::UserAuthenticationView::ContinueWithFacebook);
    BindClick(apple, view, &game::UserAuthenticationView::ContinueWithApple);
    BindClick(guest, view, &game::UserAuthenticationView::ContinueWithGuest);
    BindClick(email, view, &game::UserAuthenticationView::ContinueWithEmail);
}

void BuildEmailSignInView(GameObject& root) {
    AddRootView(root, UiElementType::EmailSignIn, game::UiTransitionType::None);
    auto& view = root.AddComponent<game::UserEmailSignInView>();
    CreateTitle(root, "Sign in with e-mail");
    // The height must hold the rows around the form's centre: half of 860 is 430, the e-mail field
    // reaches up to 360 and the Back button down to -425. Adding a row means raising this number.
    KeyboardAwareForm form = CreateKeyboardAwareForm(root, 860);
    GameObject& fields = *form.Form;
    auto& email = CreateInputField(fields, "EmailField", Row(300, FieldSize), "E-mail");
    auto& password = CreateInputField(fields, "PasswordField", Row(140, FieldSize), "Password",
                                      InputField::ContentType::Password);
    auto& signIn = CreateButton(fields, "SignInButton", Row(-40), "Sign in");
    auto& signUp = CreateButton(fields, "SignUpButton", Row(-200), "Create an account");
    auto& back = CreateButton(fields, "EmailSignInBackButton", Row(-360), "Back");
    form.SetFocusFields({&email, &password});
    // The error label is a child of the root, not of the form, so it stays in place when the form
    // is lifted above the keyboard.
    view.SetParts(&email, &password, &CreateErrorLabel(root));
    BindClick(signIn, view, &game::UserEmailSignInView::SignInPressed);
    BindClick(signUp, view, &game::UserEmailSignInView::SignUpPressed);
    BindClick(back, view, &game::UserEmailSignInView::BackPressed);
}

void BuildEmailSignUpView(GameObject& root) {
    AddRootView(root, UiElementType::EmailSignUp, game::UiTransitionType::None);
    auto& view = root.AddComponent<game::UserEmailSignUpView>();
    CreateTitle(root, "Create an account");
    // Half of 840 is 420, which holds the top field's edge at 400 and the Back button's edge at
    // -405.
    KeyboardAwareForm form = CreateKeyboardAwareForm(root, 840);

    GameObject& create = CreateRectChild(*form.Form, "CreateAccountPanel", RectPlacement::Stretch());
    auto& email = CreateInputField(create, "NewEmailField", Row(340, FieldSize), "E-mail");
    auto& password = CreateInputField(create, "NewPasswordField", Row(180, FieldSize), "Password",
                                      InputField::ContentType::Password);
    auto& confirm = CreateInputField(create, "ConfirmPasswordField", Row(20, FieldSize), "Confirm password",
                                     InputField::ContentType::Password);
    auto& createButton = CreateButton(create, "CreateAccountButton", Row(-180), "Create account");
    auto& back = CreateButton(create, "EmailSignUpBackButton", Row(-340), "Back");

    // Fills the same form rectangle as the create panel, so the two would overlap if shown
    // together. The view gets both through SetPanels.
    GameObject& confirmation = CreateRectChild(*form.Form, "ConfirmationPanel", RectPlacement::Stretch());
    auto& confirmationText = CreateLabel(confirmation, "ConfirmationText", "", 40, Row(240, {960, 240}));
    auto& toSignIn = CreateButton(confirmation, "ContinueToSignInButton", Row(-20), "Continue to sign in");
    auto& resend = CreateButton(confirmation, "ResendConfirmationButton", Row(-180), "Resend confirmation");

    // Only the create panel has fields to edit, so the confirmation panel adds nothing to this
    // list.
    form.SetFocusFields({&email, &password, &confirm});
    view.SetPanels(&create, &confirmation);
    // The create button is handed over as well as bound below, so the view can also act on the
    // button itself.
    view.SetParts(&email, &password, &confirm, &createButton, &CreateErrorLabel(root), &confirmationText);
    BindClick(createButton, view, &game::UserEmailSignUpView::CreateAccountButtonPressed);
    BindClick(back, view, &game::UserEmailSignUpView::BackButtonPressed);
    BindClick(toSignIn, view, &game::UserEmailSignUpView::ContinueFromConfirmationPressed);
    BindClick(resend, view, &game::UserEmailSignUpView::ResendConfirmationButton);
}

void BuildUserNameSelectionView(GameObject& root) {
    AddRootView(root, UiElementType::UserNameSelection, game::UiTransitionType::None);
    auto& view = root.AddComponent<game::UserNameDisplayView>();
    CreateTitle(root, "What should we call you?");
    auto& name = CreateInputField(root, "NameField", Row(300, FieldSize), "Your name");
    auto& confirm = CreateButton(root, "ConfirmButton", Row(100), "Confirm");
    // The button gets no BindClick here, unlike in the other views; the view receives it directly
    // along with the field.
    view.SetParts(&name, &confirm);
}

} // namespace

void RegisterUserAuthenticationTemplates(engine::scene::TemplateRegistry& registry) {
    registry.Register(SignInSelectViewTemplateName, &BuildSignInSelectView);
    registry.Register(EmailSignInViewTemplateName, &BuildEmailSignInView);
    registry.Register(EmailSignUpViewTemplateName, &BuildEmailSignUpView);
    registry.Register(UserNameSelectionViewTemplateName, &BuildUserNameSelectionView);
}

} // namespace scene
