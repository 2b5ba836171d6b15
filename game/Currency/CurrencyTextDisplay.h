#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"
#include "game/Currency/CurrencyDataProvider.h"

namespace game {

// Shows both balances in two labels, as plain decimal digits: at once when injected, then after every local
// change and every data fetch.
class CurrencyTextDisplay : public engine::scene::Component {
public:
    // Authored.
    void SetLabels(engine::ui::Label* coinsText, engine::ui::Label* diamondsText);

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnDestroy() override;

private:
    void Refresh();

    engine::scene::Handle<engine::ui::Label> _coinsText;
    engine::scene::Handle<engine::ui::Label> _diamondsText;
    CurrencyDataProvider* _currencyDataProvider = nullptr;
    CurrencyDataProvider::CurrencyEvent::ScopedConnection _currencyUpdated;
    CurrencyDataProvider::CurrencyEvent::ScopedConnection _currencyFetched;
};

} // namespace game
