#pragma once

namespace engine::di {
class Container;
class Injector;
} // namespace engine::di

namespace game {

class GetUserInitDataEndpoint;

// The kernel's hook for developer tools inside the engine's editor. It has nothing to do yet.
class DebugKernel {
public:
    void Inject(engine::di::Injector& injector);

    void Initialize();

private:
    engine::di::Container* _container = nullptr;
    GetUserInitDataEndpoint* _getUserInitDataEndpoint = nullptr;
};

} // namespace game
