#pragma once

#include "app/console/GameScene.h"

namespace app {

// A small scene of its own, for the front end's tests: a welcome view that names the service addresses and
// asks for a name, and a view that greets; two screens of the screen controller switch between them.
GameScene PlaceholderScene();

} // namespace app
