/*
 * Checks that the unlockable catalogue is one object behind its class, its loader interface and
 * the launch task list, and that disposing the container cancels a load still waiting on it.
 */
#include "engine/async/Exceptions.h"
#include "game/GameKernel/IInitializeOnLaunch.h"
#include "game/UnlockableSystem/UnlockableAddressablesBasicDataLoader.h"
#include "game/UnlockableSystem/UnlockableLoader.h"
#include "tests/game/support/GameBindingsTest.h"

#include <gtest/gtest.h>

namespace {

class GlobalBindsInstallerUnlockablesTest : public testsupport::GameBindingsTest {
protected:
    GlobalBindsInstallerUnlockablesTest() { Run(); }
};

TEST_F(GlobalBindsInstallerUnlockablesTest, TheCatalogueIsOneInstanceBehindItsClassAndInterfaces) {
    auto* loader = container.Resolve<game::UnlockableLoader>();
    EXPECT_EQ(container.Resolve<game::IUnlockableLoader>(), loader);
    const auto launchTasks = container.ResolveAll<game::IInitializeOnLaunch>();
    ASSERT_FALSE(launchTasks.empty());
    // Pins the order too: the catalogue has to be the first launch task. The cast compares
    // addresses as the interface sees them.
    EXPECT_EQ(launchTasks.front(), static_cast<game::IInitializeOnLaunch*>(loader));
    EXPECT_NE(container.Resolve<game::UnlockableAddressablesBasicDataLoader>(), nullptr);
}

TEST_F(GlobalBindsInstallerUnlockablesTest, TheCatalogueIsDisposedWithTheContainer) {
    auto* loader = container.Resolve<game::IUnlockableLoader>();
    auto pending = loader->LoadUnlockable(game::UnlockableId("hat_beanie"));
    // The loop isn't stepped between the request and this call, so the cancellation comes from the
    // disposal and not from a later frame.
    container.Dispose();
    ASSERT_TRUE(pending.IsCanceled());
    EXPECT_THROW(pending.Result(), engine::OperationCanceledException);
}

} // namespace
