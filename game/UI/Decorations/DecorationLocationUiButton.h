#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"

namespace game {

class DecorationEditController;
class DecorationLocation;

// The editor's button of one slot: it shows the slot's picture, places itself over the slot every frame
// (the slot's UI centre seen by the main camera, anchored from its parent's bottom-left corner) and opens
// the slot when pressed. Its object is named "SlotButton_" and the slot's id.
class DecorationLocationUiButton : public engine::scene::Component {
public:
    // Editor value: the image that shows the slot's picture.
    void SetImage(engine::ui::Image* image) { _image = image; }

    void Initialize(DecorationLocation& decorationLocation);
    DecorationLocation* GetDecorationLocation() const { return _decorationLocation.Get(); }

    // The button's press.
    void Select();

    void Inject(engine::di::Injector& injector) override;
    void Update() override;

private:
    engine::scene::Handle<engine::ui::Image> _image;
    engine::scene::Handle<DecorationLocation> _decorationLocation;
    DecorationEditController* _decorationEditController = nullptr;
};

} // namespace game
