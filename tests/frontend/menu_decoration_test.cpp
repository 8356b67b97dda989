// The menu backgrounds' waves on a bare canvas: the pool is sent in order,
// a wave still travelling holds the sequence, and an arrived wave frees itself.
#include "frontend/background_manager.h"
#include "frontend/wave.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using MenuAesthetics::BackGroundManager;
using MenuAesthetics::Wave;

// Runs BackGroundManager over a small pool of waves and checks which waves are out and how far
// they have come. AddWave builds each wave hidden at the start position and adds it to the pool;
// the frames then let the manager send it towards the end node. Members are built in the order
// declared, so the engine must stand before the objects created in it, and canvas before the nodes
// parented to it.
struct MenuDecorationTest : ::testing::Test {
    Transform& Node(const char* name, Vector2 position) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetParent(&canvas, false);
        object.AddComponent<RectTransform>().Place({0.0f, 0.0f}, position, {10.0f, 10.0f});
        return object.transform();
    }
    Wave& AddWave(const char* name, float speed) {
        Transform& node = Node(name, {100.0f, 100.0f});
        node.gameObject().AddComponent<Image>();
        auto& wave = node.gameObject().AddComponent<Wave>();
        wave.speed = speed;
        wave.destinationPos = end;
        node.gameObject().SetActive(false);
        manager.waves.emplace_back(wave);
        return wave;
    }

    TestEngine engine;
    Transform& canvas = ui_fixture::MakeCanvas();
    Transform& start = Node("WaveStart", {100.0f, 100.0f});
    Transform& end = Node("WaveEnd", {900.0f, 100.0f});
    BackGroundManager& manager = GameObject::Create("Background").AddComponent<BackGroundManager>();

    MenuDecorationTest() {
        manager.waveStart = start;
        // Equal bounds leave one possible delay, so the tests can count sends in frames.
        manager.minSpawnDelay = manager.maxSpawnDelay = 0.1f;
    }
};

TEST_F(MenuDecorationTest, AnEmptyPoolSendsNothing) {
    manager.waves.clear();
    engine.Frames(20);
    EXPECT_EQ(manager.currInd, 0);
}

// Waves of 800 units at 10 a frame take 80 frames, far longer than the 5
// frames between sends: the pool of two is sent once each, then waits.
TEST_F(MenuDecorationTest, ATravellingWaveIsNotRestarted) {
    manager.minWaveWidth = 300;
    manager.maxWaveWidth = 301;  // one width only
    Wave& first = AddWave("First", 10.0f);
    Wave& second = AddWave("Second", 10.0f);
    // Sends near frames 5 and 10 move currInd from 0 to 1 and back to 0, where the first wave's
    // unfinished trip holds it.
    engine.Frames(30);
    EXPECT_TRUE(first.gameObject().activeSelf());
    EXPECT_TRUE(second.gameObject().activeSelf());
    EXPECT_EQ(manager.currInd, 0) << "the first wave is due again and still out";
    const float firstX = first.GetComponent<RectTransform>()->screenPosition().x;
    const float secondX = second.GetComponent<RectTransform>()->screenPosition().x;
    // The first wave left one delay earlier and leads by about 50 units; a restart would put it
    // behind the second.
    EXPECT_GT(firstX, secondX) << "a wave was sent back to the start";
    EXPECT_EQ(first.GetComponent<RectTransform>()->sizeDelta.x, 300.0f);

    engine.Frames(80);
    EXPECT_TRUE(first.gameObject().activeSelf()) << "the first wave did not go out again";
    EXPECT_LT(first.GetComponent<RectTransform>()->screenPosition().x, secondX + 800.0f);
}

TEST_F(MenuDecorationTest, AWaveAtItsDestinationHidesInItsFirstFrame) {
    Transform& there = Node("There", {900.2f, 100.0f});
    Wave& wave = AddWave("Arrived", 10.0f);
    // Out of the pool, the wave is set off by the StartWave call below and not by the manager.
    manager.waves.clear();
    wave.GetComponent<RectTransform>()->SetScreenPosition(
        end.gameObject().GetComponent<RectTransform>()->screenPosition());
    // The gap is 0.2 units, from 900 to 900.2, far less than one step of 10, so the first frame
    // already covers it.
    wave.destinationPos = there;
    wave.StartWave();
    engine.Frames(1);
    EXPECT_FALSE(wave.gameObject().activeSelf());
}

}  // namespace
