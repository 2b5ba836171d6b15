#include "app/console/ConsoleGame.h"
#include "app/console/PlaceholderScene.h"

int main(int argc, char** argv) {
    return app::RunConsoleGame(argc, argv, app::PlaceholderScene());
}
