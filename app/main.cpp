#include "engine/log/Log.h"

int main() {
    engine::Log::Info("Lumakin starting");
    return 0;
}
