/*
 * Instantiates the error pop-up from its scene template and presses its buttons through a UI
 * driver. The fixture records both events of the handler in a journal, so a test can check which
 * event was raised and how often. Intialize must run first, as it sets the texts and decides
 * whether the try-again button is there. Either button raises its event at once, but the object
 * goes away only when the loop finishes the frame.
 */
#include "game/UI/Common/ErrorPopUpHandler.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "scene/UiFrameTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::ErrorPopUpHandler;

namespace {

class ErrorPopUpHandlerTest : public ::testing::Test {
protected:
    ErrorPopUpHandlerTest() {
        scene::RegisterUiFrameTemplates(scene.Templates());
        engine::scene::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::ui::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        popUp = &scene.Instantiate(scene::ErrorPopUpTemplateName, &canvas);
        handler = popUp->GetComponent<ErrorPopUpHandler>();
        handler->OnTryAgainEvent().Subscribe([this](ErrorPopUpHandler* sender, const engine::EmptyArgs&) {
            // Writing the sender's name into the entry also proves that the event passes the
            // handler that raised it.
            journal.push_back("try again from " + sender->GetGameObject().GetName());
        });
        handler->OnCloseEvent().Subscribe(
            [this](ErrorPopUpHandler*, const engine::EmptyArgs&) { journal.push_back("close"); });
    }

    // Members are built in the order they are declared, so the loop has to come before the scene
    // that refers to it, and the scene before the event system and the driver.
    engine::FrameLoop loop;
    engine::platform::Platform platform;
    engine::scene::Scene scene{loop};
    engine::ui::EventSystem events{scene};
    engine::testing::UiDriver driver{scene};
    engine::scene::GameObject* popUp = nullptr;
    ErrorPopUpHandler* handler = nullptr;
    std::vector<std::string> journal;
};

} // namespace

TEST_F(ErrorPopUpHandlerTest, ShowsItsTextsAndTheTryAgainButtonAndSpansBySafeAreaShare) {
    platform.GetScreen().SetSafeArea({0, 60, 1080, 1800}); // 1800 of 1920 pixels are safe
    handler->Intialize("Oops", "Could not reach the shop.", ErrorPopUpHandler::TryAgainSetting::On);
    const std::vector<std::string> texts = driver.VisibleTexts();
    EXPECT_EQ(texts, (std::vector<std::string>{"Oops", "Could not reach the shop.", "Try again", "Close"}));
    // An empty string means that nothing stands in the way of a click; otherwise the text gives
    // the reason.
    EXPECT_EQ(driver.WhyNotClickable("TryAgainButton"), "");
    auto* rect = popUp->GetComponent<engine::ui::RectTransform>();
    // The safe share is 1800 / 1920 = 0.9375. The pop-up reaches that far beyond both vertical
    // ends of its parent: 0 - 0.9375 below and 1 + 0.9375 above.
    EXPECT_EQ(rect->GetAnchorMin(), glm::vec2(0.0f, -0.9375f));
    EXPECT_EQ(rect->GetAnchorMax(), glm::vec2(1.0f, 1.9375f));
}

TEST_F(ErrorPopUpHandlerTest, WithTryAgainOffOnlyCloseIsThereAndClosingRemovesThePopUpAtTheEndOfTheFrame) {
    handler->Intialize("No connection", "Check your network.", ErrorPopUpHandler::TryAgainSetting::Off);
    EXPECT_NE(driver.WhyNotClickable("TryAgainButton"), "");
    // The handle can tell when the object is gone, whereas the raw popUp pointer dangles after the
    // step below.
    engine::scene::Handle<engine::scene::GameObject> alive(popUp);

    driver.Click("CloseButton");
    EXPECT_EQ(journal, (std::vector<std::string>{"close"}));
    EXPECT_TRUE(alive.IsAlive()) << "the pop-up outlives the handler that pressed it";
    driver.Click("CloseButton"); // a second press in the same frame
    // The object is still there for the second press, so the handler has to remember that it is
    // already closing.
    EXPECT_EQ(journal.size(), 1u);
    loop.Step();
    EXPECT_FALSE(alive.IsAlive());
    EXPECT_TRUE(driver.VisibleTexts().empty());
}

TEST_F(ErrorPopUpHandlerTest, TryAgainRaisesItsEventOnceAndRemovesThePopUp) {
    handler->Intialize("Oops", "Try once more.", ErrorPopUpHandler::TryAgainSetting::On);
    engine::scene::Handle<engine::scene::GameObject> alive(popUp);
    driver.Click("TryAgainButton");
    EXPECT_EQ(journal, (std::vector<std::string>{"try again from ErrorPopUp"}));
    loop.Step();
    EXPECT_FALSE(alive.IsAlive());
}
