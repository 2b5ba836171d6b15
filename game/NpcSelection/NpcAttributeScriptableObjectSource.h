#pragma once

#include "engine/scene/Component.h"
#include "game/NpcSelection/NpcAttributeInfoScriptableObject.h"

#include <memory>
#include <utility>
#include <vector>

namespace game {

using NpcAttributeInfoList = std::vector<std::shared_ptr<const NpcAttributeInfoScriptableObject>>;

// Scene component holding the authored trait badges; registers itself with
// NpcAttributeScriptableObjectProvider when injected.
class NpcAttributeScriptableObjectSource : public engine::scene::Component {
public:
    void SetAttributes(NpcAttributeInfoList attributes) { _attributes = std::move(attributes); }
    const NpcAttributeInfoList& Attributes() const { return _attributes; }

    void Inject(engine::di::Injector& injector) override;

private:
    NpcAttributeInfoList _attributes;
};

} // namespace game
