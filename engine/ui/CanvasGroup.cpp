/*
 * Combines the groups above an object in one upward walk, done afresh for each query, so a changed
 * flag counts from the next query on. Alpha visits each group that counts, while the two blocker
 * searches stop at the first group that refuses.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine::ui {

namespace {

template <class Visit> void ForEachGroup(const scene::GameObject& object, Visit visit) {
    for (const scene::GameObject* current = &object; current; current = current->GetParent()) {
        if (!current->IsActiveInHierarchy()) {
            // Skips the object's IgnoreParentGroups as well, so the walk goes on to its parents.
            continue;
        }
        bool stop = false;
        for (CanvasGroup* group : current->GetComponents<CanvasGroup>()) {
            if (!group->IsEnabled()) {
                continue;
            }
            if (!visit(*group)) {
                return;
            }
            // Acted on only after the object's other groups are visited, so the order of groups on
            // one object does not decide which of them count.
            stop = stop || group->GetIgnoreParentGroups();
        }
        if (stop) {
            return;
        }
    }
}

} // namespace

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlpha(const scene::GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        // Alphas of 0.5 and 0.4 on the way up give 0.2.
        alpha *= group._alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const scene::GameObject& object) {
    return FindInteractionBlocker(object) == nullptr;
}

bool CanvasGroup::AllowsRaycasts(const scene::GameObject& object) {
    return FindRaycastBlocker(object) == nullptr;
}

const CanvasGroup* CanvasGroup::FindRaycastBlocker(const scene::GameObject& object) {
    const CanvasGroup* blocker = nullptr;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        if (!group._blocksRaycasts) {
            blocker = &group;
            return false;
        }
        return true;
    });
    return blocker;
}

const CanvasGroup* CanvasGroup::FindInteractionBlocker(const scene::GameObject& object) {
    const CanvasGroup* blocker = nullptr;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        if (!group._interactable) {
            blocker = &group;
            return false;
        }
        return true;
    });
    return blocker;
}

} // namespace engine::ui
