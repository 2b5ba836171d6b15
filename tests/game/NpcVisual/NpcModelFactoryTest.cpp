/*
 * Checks how a model factory turns a companion id into a model. The fixture binds the factory to
 * the container and to a set of definitions, whose template name selects the builder that
 * assembles the model. That builder gives two recording parts a shared log, so the order of
 * injection and initialisation can be read back as text after the factory returns.
 */
#include "game/NpcVisual/NpcModelFactory.h"
#include "engine/di/Container.h"
#include "engine/scene/Scene.h"
#include "game/NpcInfo/NpcInfoProvider.h"
#include "tests/game/support/CompanionServices.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace testsupport;
using ::testing::ElementsAre;

namespace {

// Bound in the fixture only so that a part has something to resolve when it is injected.
struct Marker {};

// A model part that records when it is injected and initialised.
class RecordingPart : public engine::scene::Component, public game::INpcInitializable {
public:
    void Inject(engine::di::Injector& injector) override {
        injector.Resolve<Marker>();
        Log->push_back(Name + " injected");
    }
    void Initialize() override { Log->push_back(Name + " initialised"); }

    // Both logging methods dereference this without a check, so the template's builder must set it
    // before the part is injected.
    std::vector<std::string>* Log = nullptr;
    std::string Name;
};

class NpcModelFactoryTest : public ::testing::Test {
protected:
    NpcModelFactoryTest() {
        container.Bind<Marker>();
        container.Bind<game::NpcScriptableObjectProvider>().FromInstance(content.Definitions);
        container.Bind<game::NpcModelFactory>().FromFactory([](engine::di::Injector& injector) {
            return std::make_unique<game::NpcModelFactory>(
                injector.GetContainer(), *injector.Resolve<game::NpcScriptableObjectProvider>());
        });
        container.SetScene(&content.Scene);
        container.Run();

        const auto definition = content.Definitions->GetNpcScriptableObject(NpcA);
        content.Scene.Templates().Register(
            definition->NpcModel, [this, definition](engine::scene::GameObject& root) {
                root.AddComponent<game::NpcInfoProvider>().SetNpcScriptableObject(definition);
                // The child's part is created first and also listed first, while injection is
                // expected to reach the root's part first. The differing orders show that
                // initialisation follows the list and not the injection.
                auto& second = root.GetScene().CreateObject("Second", &root).AddComponent<RecordingPart>();
                auto& first = root.AddComponent<RecordingPart>();
                first.Name = "first";
                second.Name = "second";
                first.Log = second.Log = &log;
                root.AddComponent<game::NpcModel>().SetNpcInitializables({&second, &first});
            });
        // Building succeeds but yields no NpcModel, which gives the second test its failing
        // template.
        content.Scene.Templates().Register("Model_npc-b", [](engine::scene::GameObject&) {});
    }

    engine::FrameLoop loop;
    DefinitionsScene content{loop};
    engine::di::Container container{&loop};
    std::vector<std::string> log;
};

TEST_F(NpcModelFactoryTest, TheModelIsBuiltFromItsTemplateInjectedAndInitialisedInListOrder) {
    engine::scene::GameObject& parent = content.Scene.CreateObject("Room");
    game::NpcModel& model = container.Resolve<game::NpcModelFactory>()->InstantiateNpcModel(
        NpcA, &parent, game::NpcInstantiationArgs(true));

    EXPECT_EQ(model.GetGameObject().GetParent(), &parent);
    EXPECT_EQ(model.GetGameObject().GetName(), "Model_npc-a");
    EXPECT_EQ(model.GetGameObject().GetComponent<game::NpcInfoProvider>()->GetNpcId(), NpcA);
    EXPECT_THAT(log,
                ElementsAre("first injected", "second injected", "second initialised", "first initialised"));
    EXPECT_EQ(model.GetNpcInitializables().size(), 2u);
}

TEST_F(NpcModelFactoryTest, AnIdWithoutDefinitionOrATemplateWithoutModelBuildsNothing) {
    const std::size_t objects = content.Scene.GetObjectCount();
    auto* factory = container.Resolve<game::NpcModelFactory>();
    // Caught by hand because the message is checked too; FAIL covers a call that throws nothing.
    try {
        factory->InstantiateNpcModel("npc-gone", nullptr);
        FAIL() << "no definition";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "NpcId does not have an associated NpcScriptableObject");
    }
    EXPECT_THROW(factory->InstantiateNpcModel(NpcB, nullptr), std::logic_error);
    // No frame is stepped before this count, so an object made for the failed build must already
    // be out of the scene's total.
    EXPECT_EQ(content.Scene.GetObjectCount(), objects);
}

} // namespace
