#pragma once

#include "engine/json/JsonRecord.h"
#include "game/UnlockableSystem/BasicData/UnlockableBasicData.h"
#include "game/UnlockableSystem/UnlockableCategory.h"
#include "game/UnlockableSystem/UnlockableId.h"

#include <memory>
#include <string>

namespace game {

// An authored catalogue item: one data asset per item, loaded by address through the catalogue loader.
// Sprites, templates and materials are named handles.
class UnlockableBase {
public:
    UnlockableBase() = default;
    UnlockableBase(const UnlockableBase&) = default;
    UnlockableBase& operator=(const UnlockableBase&) = default;
    virtual ~UnlockableBase() = default;

    game::UnlockableId UnlockableId() const { return game::UnlockableId(_unlockableId); }
    bool AvailableByDefault() const { return _availableByDefault; }

    // Authoring.
    void SetUnlockableId(std::string id) { _unlockableId = std::move(id); }
    void SetAvailableByDefault(bool availableByDefault) { _availableByDefault = availableByDefault; }

    std::string UnlockableName;
    std::string UnlockableDescription;
    // The picture shown in lists; empty when the item has none.
    std::string PreviewSprite;

    virtual game::UnlockableCategory UnlockableCategory() const = 0;
    // The item's catalogue record: its id, category and default flag; kinds with richer records add theirs.
    virtual std::shared_ptr<UnlockableBasicData> GetBasicData() const;

    static constexpr auto JsonRecord() {
        return engine::json::Record<UnlockableBase>(
            "UnlockableBase", engine::json::Member("UnlockableId", &UnlockableBase::_unlockableId),
            engine::json::Member("AvailableByDefault", &UnlockableBase::_availableByDefault),
            engine::json::Member("UnlockableName", &UnlockableBase::UnlockableName),
            engine::json::Member("UnlockableDescription", &UnlockableBase::UnlockableDescription),
            engine::json::Member("PreviewSprite", &UnlockableBase::PreviewSprite));
    }

private:
    std::string _unlockableId;
    bool _availableByDefault = false;
};

} // namespace game
