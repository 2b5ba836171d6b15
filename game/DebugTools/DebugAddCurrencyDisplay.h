/*
 * Declares a scene row that joins a slider, a label and two injected services. Parts and currency
 * type are set first, then injection supplies the services, and after that AddCurrency may be
 * called.
 */
#pragma once

#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/Currency/CurrencyType.h"

namespace game {

class CurrencyDataProvider;
class DevSetCurrencyEndpoint;

// A debug panel row that adds the slider's amount of one currency through the developer endpoint, with
// the developer password of the run.
class DebugAddCurrencyDisplay : public engine::scene::Component {
public:
    static constexpr const char* PasswordNotSetMessage = "Debug password is not set!";
    static constexpr const char* PasswordIncorrectMessage = "Debug Password is incorrect!";

    // Authored.
    void SetCurrencyType(CurrencyType type) { _currencyType = type; }
    void SetParts(engine::ui::Slider* slider, engine::ui::Label* valueText);

    // Without a password it logs PasswordNotSetMessage and sends nothing. Without a slider the
    // amount is 0. It returns without waiting for the answer.
    void AddCurrency();

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;

private:
    // Static, so the request depends on its arguments alone and not on a row that may be destroyed
    // while it waits.
    static engine::Task<void> AddCurrencyAsync(DevSetCurrencyEndpoint* endpoint,
                                               CurrencyDataProvider* currency, CurrencyType type, int amount,
                                               std::string password);

    CurrencyType _currencyType = CurrencyType::Coins;
    engine::scene::Handle<engine::ui::Slider> _slider;
    engine::scene::Handle<engine::ui::Label> _valueText;
    // Both services are set by Inject, which has to run before AddCurrency uses them.
    DevSetCurrencyEndpoint* _devSetCurrencyEndpoint = nullptr;
    CurrencyDataProvider* _currencyDataProvider = nullptr;
    // Kept as a member because the slider's handler captures this row.
    engine::Event<float, engine::ui::Slider>::ScopedConnection _sliderChanged;
};

} // namespace game
