/*
 * Sends the slider's whole-number amount to the developer endpoint and, once that succeeds,
 * applies it to the local balances. AddCurrency gathers what the request needs from the component
 * and hands it to a static coroutine, so the running request does not touch the component. The
 * slider event only keeps the value label in step; the amount itself is read from the slider at
 * the moment of the call.
 */
#include "game/DebugTools/DebugAddCurrencyDisplay.h"

#include "engine/di/Container.h"
#include "engine/json/EnumNames.h"
#include "engine/log/Log.h"
#include "game/Currency/CurrencyDataProvider.h"
#include "game/DebugTools/DebugComponent.h"
#include "game/Endpoints/DeveloperEndpoints/DevSetCurrencyEndpoint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace game {

namespace {
// Cuts the fraction just as AddCurrency does, so within the range of int the label shows the
// amount that is sent: 12.9 reads 12.
std::string ValueText(float value) {
    return std::to_string(static_cast<long long>(std::trunc(value)));
}
} // namespace

void DebugAddCurrencyDisplay::SetParts(engine::ui::Slider* slider, engine::ui::Label* valueText) {
    _slider = slider;
    _valueText = valueText;
}

void DebugAddCurrencyDisplay::Inject(engine::di::Injector& injector) {
    _devSetCurrencyEndpoint = injector.Resolve<DevSetCurrencyEndpoint>();
    _currencyDataProvider = injector.Resolve<CurrencyDataProvider>();
}

void DebugAddCurrencyDisplay::OnInjected() {
    if (engine::ui::Slider* slider = _slider.Get()) {
        _sliderChanged = slider->ValueChanged().Subscribe([this](engine::ui::Slider*, const float& value) {
            if (engine::ui::Label* text = _valueText.Get()) {
                text->SetText(ValueText(value));
            }
        });
    }
}

void DebugAddCurrencyDisplay::OnEnable() {
    if (engine::ui::Slider* slider = _slider.Get()) {
        // Each enabling starts from 0, so an amount left from earlier use is not carried over.
        slider->SetValue(0.0f);
    }
}

void DebugAddCurrencyDisplay::AddCurrency() {
    const std::optional<std::string>& password = DebugComponent::DebugPassword();
    if (!password) {
        engine::Log::Warning(PasswordNotSetMessage);
        return;
    }
    const float value = _slider ? _slider->GetValue() : 0.0f;
    // The clamp runs in double, which holds both int limits exactly. A float would round
    // 2147483647 up to 2147483648, and converting that to int is undefined.
    const double clamped = std::clamp<double>(std::trunc(value), std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max());
    AddCurrencyAsync(_devSetCurrencyEndpoint, _currencyDataProvider, _currencyType, static_cast<int>(clamped),
                     *password)
        .Forget();
}

// The password is taken by value, so the coroutine keeps its own copy while it waits, even if
// another one is entered meanwhile. The endpoint and currency pointers are not owned and must
// outlive the request.
engine::Task<void> DebugAddCurrencyDisplay::AddCurrencyAsync(DevSetCurrencyEndpoint* endpoint,
                                                             CurrencyDataProvider* currency,
                                                             CurrencyType type, int amount,
                                                             std::string password) {
    const EndpointResult<bool> result = co_await endpoint->SetCurrency(type, amount, std::move(password));
    // Both conditions must hold before the local balance changes, so a failed request leaves it as
    // it was.
    if (result.IsSuccessful && result.Result) {
        currency->TryAddCurrencyLocal(type, amount);
        engine::Log::Info("Successfully increased {0} by {1}", engine::json::EnumName(type).value_or("?"),
                          amount);
    } else {
        engine::Log::Warning(PasswordIncorrectMessage);
    }
}

} // namespace game
