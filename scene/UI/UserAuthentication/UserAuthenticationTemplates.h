#pragma once

namespace engine::scene {
class TemplateRegistry;
}

namespace scene {

inline constexpr const char* SignInSelectViewTemplateName = "SignInSelectView";
inline constexpr const char* EmailSignInViewTemplateName = "EmailSignInView";
inline constexpr const char* EmailSignUpViewTemplateName = "EmailSignUpView";
inline constexpr const char* UserNameSelectionViewTemplateName = "UserNameSelectionView";

// Registers the root views of the sign-in screens:
// - "SignInSelectView" (SignInSelect): the buttons "GoogleButton", "FacebookButton", "AppleButton",
//   "GuestButton" and "EmailButton", the label "Error" and the overlay "Fade" shown while a sign-in is
//   pending;
// - "EmailSignInView" (EmailSignIn): the fields "EmailField" and "PasswordField", the buttons
//   "SignInButton", "SignUpButton" and "EmailSignInBackButton", the label "Error";
// - "EmailSignUpView" (EmailSignUp): the panel "CreateAccountPanel" with the fields "NewEmailField",
//   "NewPasswordField" and "ConfirmPasswordField" and the buttons "CreateAccountButton" and
//   "EmailSignUpBackButton"; the panel "ConfirmationPanel" with the label "ConfirmationText" and the button
//   "ContinueToSignInButton"; the label "Error";
// - "UserNameSelectionView" (UserNameSelection): the field "NameField" and the button "ConfirmButton".
void RegisterUserAuthenticationTemplates(engine::scene::TemplateRegistry& registry);

} // namespace scene
