/*
 * Tests scene loading, objects that outlive a scene, and the cloning of object trees from
 * templates. Scenes and templates are plain builder functions registered by name, so what a
 * builder wants a test to see goes through the globals in this file. Most evidence comes from
 * Probe, which writes each hook call to a shared journal under its label. The timing rules differ
 * by place: a clone made in a running scene wakes at once, one made in a scene builder wakes after
 * the builder returns, and one made in a template builder does not wake at all.
 */
#include "platform/scene.h"

#include "engine/core/world.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/transform.h"
#include "tests/engine/probe.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A component whose Ref points into its own template.
class Turret : public Component {
public:
    // Points at a child in the same tree, so cloning must redirect it to the clone's own child.
    Ref<Transform> barrel;
    // Points at an object beyond the cloned tree, so cloning must copy it unchanged.
    Ref<GameObject> outside;
    int ammo = 0;
};

void BuildMenu() { GameObject::Create("menu object"); }

void BuildLevel() {
    GameObject::Create("level object");
    // A builder may load the next scene right away; it happens at a frame's end.
}

// A global because builders are plain functions without arguments and have no other way to hand an
// object to the test. Being a Ref, it tests false once the object is destroyed.
Ref<GameObject> survivor;
void BuildWithSurvivor() {
    GameObject& keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    survivor = keeper;
}

GameObject& BuildTurretTemplate() {
    GameObject& root = GameObject::Create("Turret");
    GameObject& barrel = GameObject::Create("Barrel");
    barrel.transform().SetParent(&root.transform(), false);
    barrel.transform().SetLocalPosition({0, 1, 0});
    auto& turret = root.AddComponent<Turret>();
    turret.barrel = barrel.transform();
    turret.ammo = 12;
    auto& probe = root.AddComponent<Probe>();
    probe.label = "turret";
    return root;
}

// Leaves debris at the scene root when destroyed; with `generations` left,
// the debris does the same.
class Crumbles : public Component {
public:
    // With 2, the wreck leaves debris holding 1, which leaves debris holding 0, and that leaves
    // nothing.
    int generations = 2;
    void OnDestroy() override {
        if (generations == 0) return;
        GameObject::Create("debris").AddComponent<Crumbles>().generations = generations - 1;
    }
};

void BuildCrumbling() { GameObject::Create("wreck").AddComponent<Crumbles>(); }

void BuildEndlessCrumbling() {
    // Counting down from -1 moves away from zero, so the stop condition in OnDestroy is not met
    // and every destroyed object leaves another.
    GameObject::Create("wreck").AddComponent<Crumbles>().generations = -1;
}

// A builder that places a template the way a scene file places one, between
// two objects of its own, and sets an authoring value on it.
std::size_t hooksSeenDuringBuild = 0;
Ref<Probe> placedTurret;
void BuildWithPlacedTemplate() {
    GameObject::Create("first").AddComponent<Probe>().label = "first";
    // The test must register "Turret" before it loads this scene. Without it the builder stops
    // here and placedTurret is not set.
    GameObject* turret = Resources::Load("Turret");
    if (!turret) return;
    // Given a component, Instantiate clones the whole object and returns the matching component of
    // the clone.
    auto& probe = Instantiate(*turret->GetComponent<Probe>(), {}, Quaternion::identity());
    // Read in the middle of the build, because by the time the test can look the scene has already
    // woken and filled the journal.
    hooksSeenDuringBuild = Probe::journal().size();
    probe.setAfterCreation = 8;
    placedTurret = probe;
    GameObject::Create("last").AddComponent<Probe>().label = "last";
}

// The position in this list is the build index: Menu is 0, Level is 1 and Placed is 5. Adding or
// moving an entry changes the indices the tests rely on.
BuildList ThreeScenes() {
    return {{"Menu", &BuildMenu},
            {"Level", &BuildLevel},
            {"Survivor", &BuildWithSurvivor},
            {"Crumbling", &BuildCrumbling},
            {"Endless", &BuildEndlessCrumbling},
            {"Placed", &BuildWithPlacedTemplate}};
}

struct SceneTest : ::testing::Test {
    // The journal is static and outlives each test, so entries from an earlier one would otherwise
    // break the exact comparisons.
    void SetUp() override { Probe::journal().clear(); }
    TestEngine engine{ThreeScenes()};
};

TEST_F(SceneTest, TheBuildListIsOrderedByName) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 6);
    EXPECT_EQ(SceneManager::sceneNameByBuildIndex(1), "Level");
    // Six scenes end at index 5, so 6 is the first index out of range and gives an empty name.
    EXPECT_EQ(SceneManager::sceneNameByBuildIndex(6), "");
}

TEST_F(SceneTest, LoadingReplacesTheSceneAtTheEndOfTheFrame) {
    // The test engine's own LoadScene has finished the load when it returns, while
    // SceneManager::LoadScene below only requests one.
    engine.LoadScene("Menu");
    EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
    Ref<GameObject> menuObject(GameObject::Find("menu object"));

    SceneManager::LoadScene("Level");
    EXPECT_TRUE(menuObject) << "the old scene runs on until the frame ends";
    EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
    engine.Frames();
    EXPECT_FALSE(menuObject);
    EXPECT_EQ(SceneManager::activeSceneName(), "Level");
    EXPECT_NE(GameObject::Find("level object"), nullptr);

    SceneManager::LoadScene(0);
    engine.Frames();
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 0);
}

TEST_F(SceneTest, AnUnknownSceneIsRefusedAndTheCurrentOneGoesOn) {
    engine.LoadScene("Menu");
    LogCapture log;
    SceneManager::LoadScene("Ocean 9");
    SceneManager::LoadScene(7);
    engine.Frames();
    EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
    // One error for the unknown name and one for the index. The count is taken before the third
    // refusal below, which reports itself through its return value.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_FALSE(engine.LoadScene("Ocean 9"));
}

// Objects the old scene's OnDestroy hooks create belong to the old scene.
TEST_F(SceneTest, ObjectsMadeWhileASceneUnloadsDoNotLeakIntoTheNext) {
    engine.LoadScene("Crumbling");
    // Unloading destroys the wreck, whose hook creates debris during the unload, and that debris
    // creates more. All of it must be gone before Menu is built.
    SceneManager::LoadScene("Menu");
    engine.Frames();
    EXPECT_EQ(GameObject::Find("debris"), nullptr);
    EXPECT_EQ(engine.engine().world().objectCount(), 1u) << "only the menu object";

    // Hooks that make a new object every time cannot hold the load up for ever.
    engine.LoadScene("Endless");
    // Capturing starts only after the endless scene is in place, so the error must come from the
    // attempt to unload it.
    LogCapture log;
    SceneManager::LoadScene("Menu");
    engine.Frames();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept creating objects"));
    EXPECT_EQ(GameObject::Find("debris"), nullptr);
    EXPECT_EQ(engine.engine().world().objectCount(), 1u);
}

TEST_F(SceneTest, MarkedObjectsSurviveSceneLoads) {
    engine.LoadScene("Survivor");
    SceneManager::LoadScene("Menu");
    engine.Frames();
    EXPECT_TRUE(survivor);
    EXPECT_NE(GameObject::Find("menu object"), nullptr);
}

TEST_F(SceneTest, TemplatesAreClonedWithTheirChildrenAndOwnReferences) {
    Resources::Register("Turret", &BuildTurretTemplate);
    GameObject* original = Resources::Load("Turret");
    ASSERT_NE(original, nullptr);
    EXPECT_TRUE(original->isTemplate());
    EXPECT_TRUE(Probe::journal().empty()) << "a template never wakes";
    EXPECT_EQ(GameObject::Find("Turret"), nullptr) << "a template is not part of the scene";

    GameObject& parent = GameObject::Create("deck");
    // The parent stands at x = 100, yet the clone is expected at x = 1, so the position passed to
    // Instantiate is in world space and not relative to the parent.
    parent.transform().SetPosition({100, 0, 0});
    GameObject& clone =
        Instantiate(*original, {1, 2, 3}, Quaternion::Euler(0, 90, 0), &parent.transform());
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"turret:Awake", "turret:OnEnable"}))
        << "the clone wakes before Instantiate returns";
    EXPECT_EQ(clone.name(), "Turret(Clone)");
    EXPECT_EQ(clone.transform().parent(), &parent.transform());
    EXPECT_FLOAT_EQ(clone.transform().position().x, 1.0f);
    EXPECT_FLOAT_EQ(clone.transform().position().z, 3.0f);

    auto* turret = clone.GetComponent<Turret>();
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->ammo, 12);
    ASSERT_TRUE(turret->barrel);
    EXPECT_EQ(&turret->barrel->gameObject(), &clone.transform().GetChild(0)->gameObject())
        << "the clone's reference points at its own child, not the template's";
    // The clone stands at y = 2 and the barrel sits 1 above it. The quarter turn is about the y
    // axis and leaves that height unchanged.
    EXPECT_NEAR(turret->barrel->position().y, 3.0f, 1e-5f);

    Turret& typed = Instantiate(*original->GetComponent<Turret>(), {}, Quaternion::identity());
    EXPECT_NE(&typed, turret);
    EXPECT_EQ(typed.ammo, 12);

    // Fields set right after Instantiate are what Start sees.
    auto* clonedProbe = clone.GetComponent<Probe>();
    // Awake has already run by now, but Start waits for the next frame, so a value set in between
    // still reaches it.
    clonedProbe->setAfterCreation = 5;
    engine.Frames();
    EXPECT_EQ(clonedProbe->seenInStart, 5);
}

// Inside a scene builder a clone is one more object of the scene being built:
// it wakes with the rest, in creation order, and its Awake sees the authoring
// values the builder set after Instantiate.
TEST_F(SceneTest, AClonePlacedByASceneBuilderWakesWithTheScene) {
    Resources::Register("Turret", &BuildTurretTemplate);
    ASSERT_TRUE(engine.LoadScene("Placed"));
    EXPECT_EQ(hooksSeenDuringBuild, 0u) << "nothing wakes while the builder runs";
    EXPECT_EQ(Probe::journal(),
              (std::vector<std::string>{"first:Awake", "first:OnEnable", "turret:Awake",
                                        "turret:OnEnable", "last:Awake", "last:OnEnable"}));
    ASSERT_TRUE(placedTurret);
    EXPECT_EQ(placedTurret->seenInAwake, 8);
}

// Inside a template builder a clone becomes part of the template: a template
// made of templates.
GameObject& BuildTwinTurretTemplate() {
    GameObject& root = GameObject::Create("TwinTurret");
    // Only the parent is passed. If "Turret" could not be loaded the root would stay childless,
    // which the test's check for exactly one child catches.
    if (GameObject* turret = Resources::Load("Turret")) Instantiate(*turret, &root.transform());
    return root;
}

TEST_F(SceneTest, AClonePlacedByATemplateBuilderIsPartOfTheTemplate) {
    Resources::Register("Turret", &BuildTurretTemplate);
    Resources::Register("TwinTurret", &BuildTwinTurretTemplate);
    GameObject* twin = Resources::Load("TwinTurret");
    ASSERT_NE(twin, nullptr);
    ASSERT_EQ(twin->transform().childCount(), 1);
    EXPECT_TRUE(twin->transform().GetChild(0)->gameObject().isTemplate());
    EXPECT_TRUE(Probe::journal().empty()) << "a template never wakes";
    // The tree holds a single Probe, on the nested turret, so one clone gives exactly one pair of
    // hooks.
    Instantiate(*twin);
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"turret:Awake", "turret:OnEnable"}));
}

TEST_F(SceneTest, ReferencesOutsideTheClonedTreeAreKept) {
    GameObject& target = GameObject::Create("target");
    GameObject& original = GameObject::Create("gun");
    original.AddComponent<Turret>().outside = target;
    // The source is an ordinary scene object and not a template; Instantiate takes either.
    GameObject& clone = Instantiate(original);
    EXPECT_EQ(clone.GetComponent<Turret>()->outside.get(), &target);
}

TEST_F(SceneTest, TemplatesSurviveSceneLoadsAndUnknownOnesAreAnError) {
    Resources::Register("Turret", &BuildTurretTemplate);
    GameObject* first = Resources::Load("Turret");
    engine.LoadScene("Level");
    // Comparing addresses shows that the same template object is still held, and not an equal one
    // built again.
    EXPECT_EQ(Resources::Load("Turret"), first);
    LogCapture log;
    EXPECT_EQ(Resources::Load("Missing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No template named \"Missing\""));
}

}  // namespace
