// Floating gain and loss texts and the hunt markers over the map.
#include "management_ui/score_layer.h"

#include "engine/audio/audio_recording_backend.h"
#include "engine/audio/audio_system.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace {

// Not constant because one test sets it to 0. The template builder reads it when the scene loads,
// so a test must change it before OpenMap; a later change would not reach texts already made.
float templateStay = 0.1f;
// With the usual stay of 0.1 s a text lives 0.3 s, or 15 frames of 0.02 s. The frame counts in the
// tests below are chosen around that.
constexpr float kFade = 0.2f;
constexpr Vector3 kRise{0.0f, 50.0f, 0.0f};  // pixels per second
constexpr Vector3 kAt{400.0f, 300.0f, 0.0f};
// Half of this, 110 by 32 pixels, is how near a text's position may come to a screen edge.
constexpr Vector2 kTextSize{220.0f, 64.0f};

// The sound checks count plays by clip name, so each clip needs its own; the ten silent samples
// only give it some content.
ClipHandle Clip(const char* name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(10, 0);
    return clip;
}

GameObject& BuildScoreTemplate() {
    GameObject& root = GameObject::Create("ScoreTxt");
    root.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {}, kTextSize);
    root.AddComponent<AudioSource>();
    auto& score = root.AddComponent<ScoreDeltaText>();
    score.stayTime = templateStay;
    score.fadeTime = kFade;
    score.ScoreUp = Clip("Up");
    score.ScoreDown = Clip("Down");
    // Looping over pointers to the two fields lets one body build both labels and store each in
    // its own field of the template.
    for (Ref<Text>* label : {&score.Scoretext, &score.operationTxt}) {
        GameObject& child = GameObject::Create("Label");
        child.transform().SetParent(&root.transform(), false);
        child.AddComponent<RectTransform>();
        *label = child.AddComponent<Text>();
    }
    return root;
}

GameObject& BuildIndicatorTemplate() {
    GameObject& root = GameObject::Create("WhalingIndicator");
    root.AddComponent<RectTransform>();
    return root;
}

// The layer stretches over a stretched canvas, so positions on it can be compared directly with
// screen pixels.
void BuildLayer() {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();
    GameObject& layer = GameObject::Create("ScoreLayer");
    layer.transform().SetParent(&canvas.transform(), false);
    layer.AddComponent<RectTransform>().Stretch();
    layer.AddComponent<ScoreLayer>();
}

struct ScoreLayerTest : ::testing::Test {
    void SetUp() override {
        // A test that set the stay to 0 would otherwise pass it on to the next one, since the
        // variable outlives the fixture.
        templateStay = 0.1f;
        Resources::Register("ScoreTxt", &BuildScoreTemplate);
        Resources::Register("WhalingIndicator", &BuildIndicatorTemplate);
    }
    void OpenMap() {
        ASSERT_TRUE(engine.LoadScene("Map"));
        engine.Frames(1);
    }
    // The texts floating now (the layer keeps hidden ones for reuse).
    static int FloatingCount() {
        // Counts active children of either kind, so a marker in use would be counted as well. The
        // tests that call this show no markers.
        int shown = 0;
        for (Transform* child : ScoreLayer::instance->transform().children())
            shown += child->gameObject().activeSelf() ? 1 : 0;
        return shown;
    }
    // The newest text floating now, or nullptr.
    static ScoreDeltaText* Floating() {
        Transform& layer = ScoreLayer::instance->transform();
        // Walks backwards because sibling order stands for age here. This holds for reused texts
        // only if the layer moves them behind the others when it shows them again.
        for (int i = layer.childCount() - 1; i >= 0; --i) {
            GameObject& child = layer.GetChild(i)->gameObject();
            if (child.activeSelf()) return child.GetComponent<ScoreDeltaText>();
        }
        return nullptr;
    }
    static Vector2 At(const ScoreDeltaText& text) {
        return text.GetComponent<RectTransform>()->screenPosition();
    }
    // Fading is read from the label's fade colour, apart from its own colour, which the tests
    // compare with the colour passed in.
    static float Alpha(const ScoreDeltaText& text) { return text.Scoretext->fadeColor().a; }
    void Gain() {
        ScoreLayer::instance->CreateScore(kAt, "Funds", "+120", Color::green(), kRise,
                                          ScoreDeltaText::ScoreDirection::Up);
    }

    TestEngine engine{{{"Map", &BuildLayer}}};
};

TEST_F(ScoreLayerTest, AGainAppearsWhereItHappenedWithItsTextColourAndSound) {
    OpenMap();
    Gain();
    ScoreDeltaText* text = Floating();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(At(*text).x, kAt.x);
    EXPECT_EQ(At(*text).y, kAt.y);
    EXPECT_EQ(text->Scoretext->text, "+120");
    EXPECT_EQ(text->operationTxt->text, "Funds");
    EXPECT_EQ(text->Scoretext->color, Color::green());
    EXPECT_EQ(text->operationTxt->color, Color::green());
    auto* sounds = Engine::Current().GetSystem<AudioSystem>()->recording();
    EXPECT_EQ(sounds->Count(AudioEvent::Kind::Play, "Up"), 1);

    // The negated rise is (0, -50, 0), so a loss sinks at the speed a gain rises.
    ScoreLayer::instance->CreateScore(kAt, "whales ", "-3", Color::red(), kRise * -1.0f,
                                      ScoreDeltaText::ScoreDirection::Down);
    EXPECT_EQ(sounds->Count(AudioEvent::Kind::Play, "Down"), 1);
}

TEST_F(ScoreLayerTest, ATextAtTheScreensEdgeMovesInUntilNoneOfItIsCut) {
    OpenMap();
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    struct Case {
        Vector3 at;
        Vector2 shown;
    };
    // The cases cover the left, right and bottom edges, then a corner where both axes are
    // corrected: x from -50 to 110 and y from the full height to 32 below it. The last lies well
    // inside and must stay unmoved.
    const Case cases[] = {
        {{0.0f, 300.0f, 0.0f}, {kTextSize.x / 2, 300.0f}},
        {{width - 10.0f, 300.0f, 0.0f}, {width - kTextSize.x / 2, 300.0f}},
        {{400.0f, 0.0f, 0.0f}, {400.0f, kTextSize.y / 2}},
        {{-50.0f, height, 0.0f}, {kTextSize.x / 2, height - kTextSize.y / 2}},
        {kAt, {kAt.x, kAt.y}},
    };
    for (const Case& row : cases) {
        ScoreLayer::instance->CreateScore(row.at, "Free coins", "+1000", Color::green(), kRise,
                                          ScoreDeltaText::ScoreDirection::Up);
        // No frame runs between showing and reading, so the drift cannot blur the corrected
        // position.
        const Vector2 shown = At(*Floating());
        EXPECT_NEAR(shown.x, row.shown.x, 1e-3f) << row.at.x << "," << row.at.y;
        EXPECT_NEAR(shown.y, row.shown.y, 1e-3f) << row.at.x << "," << row.at.y;
    }
}

TEST_F(ScoreLayerTest, ATextStaysThenDriftsAndFadesThenIsGone) {
    OpenMap();
    Gain();
    Ref<ScoreDeltaText> text = Floating();
    engine.Frames(3);  // 0.06 s of a 0.1 s stay
    EXPECT_TRUE(text->stay);
    EXPECT_EQ(At(*text).y, kAt.y);
    EXPECT_EQ(Alpha(*text), 1.0f);

    // Seven frames make 0.14 s: past the stay of 0.1 s but well before the end at 0.3 s, so the
    // text is moving and only partly faded.
    engine.Frames(4);
    ASSERT_FALSE(text->stay);
    EXPECT_GT(At(*text).y, kAt.y) << "a gain rises";
    EXPECT_LT(Alpha(*text), 1.0f);
    const float y = At(*text).y;
    engine.Frames(1);
    // One frame of 0.02 s at 50 pixels per second moves it by 1 pixel.
    EXPECT_NEAR(At(*text).y - y, kRise.y * 0.02f, 1e-3f);

    engine.Frames(12);  // past the stay and the fade together
    EXPECT_EQ(FloatingCount(), 0);
}

TEST_F(ScoreLayerTest, TextsAreMadeOnceAndTheOldestGivesWayToTheNewest) {
    OpenMap();
    Transform& layer = ScoreLayer::instance->transform();
    // Hidden children count too, so this is the whole stock made at load, and comparing with it
    // later reveals any clone.
    const int made = layer.childCount();
    const auto texts = static_cast<int>(ScoreLayer::kScoreTexts);
    EXPECT_EQ(made, texts + static_cast<int>(ScoreLayer::kHuntMarkers));
    EXPECT_EQ(FloatingCount(), 0);

    Gain();
    Ref<ScoreDeltaText> oldest = Floating();
    // Leaving the oldest half faded and off its place is what gives the checks on its reuse
    // something to prove: stay, alpha and position must all start over.
    engine.Frames(7);  // the oldest is drifting and fading
    ASSERT_FALSE(oldest->stay);
    // Starts at 1 because the oldest already takes one place; afterwards every kept text is in use
    // and the next result has to take one over.
    for (std::size_t more = 1; more < ScoreLayer::kScoreTexts; ++more) Gain();
    EXPECT_EQ(FloatingCount(), texts);
    ScoreLayer::instance->CreateScore(kAt, "whales ", "-3", Color::red(), kRise * -1.0f,
                                      ScoreDeltaText::ScoreDirection::Down);
    EXPECT_EQ(layer.childCount(), made) << "no clone in play";
    EXPECT_EQ(FloatingCount(), texts);
    EXPECT_EQ(Floating(), oldest.get()) << "the oldest shows the newest result";
    EXPECT_EQ(oldest->Scoretext->text, "-3");
    EXPECT_TRUE(oldest->stay) << "from the start";
    EXPECT_EQ(Alpha(*oldest), 1.0f);
    EXPECT_EQ(At(*oldest).y, kAt.y);

    // 0.4 s, longer than the 0.3 s that even the text shown last can live.
    engine.Frames(20);  // every text faded
    EXPECT_EQ(FloatingCount(), 0);
    Gain();
    EXPECT_EQ(Alpha(*Floating()), 1.0f) << "a faded text shows again fully";
    EXPECT_EQ(Floating()->Scoretext->text, "+120");
}

TEST_F(ScoreLayerTest, NoStayMeansItMovesInTheNextFrame) {
    // Must come before OpenMap, which builds the texts from the template.
    templateStay = 0.0f;
    OpenMap();
    Gain();
    ScoreDeltaText& text = *Floating();
    engine.Frames(1);
    EXPECT_FALSE(text.stay);
    // The first frame already counts as drift: 300 + 50 * 0.02 = 301.
    EXPECT_NEAR(At(text).y, kAt.y + kRise.y * 0.02f, 1e-3f);
    EXPECT_LT(Alpha(text), 1.0f);
}

TEST_F(ScoreLayerTest, AHuntMarkerIsPlacedUnderTheLayerAndHandedToTheCaller) {
    OpenMap();
    Ref<GameObject> marker = ScoreLayer::instance->CreateWhalingIndctor(kAt);
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->transform().parent(), &ScoreLayer::instance->transform());
    EXPECT_EQ(marker->GetComponent<RectTransform>()->screenPosition().x, kAt.x);
    EXPECT_EQ(marker->GetComponent<RectTransform>()->screenPosition().y, kAt.y);
    // Two seconds, several times the life of a text, to show that no such timer applies to
    // markers.
    engine.Frames(100);
    EXPECT_TRUE(marker) << "the caller ends it, not the layer";
}

TEST_F(ScoreLayerTest, AnEndedHuntMarkerIsHiddenAndHandedToTheNextHunt) {
    OpenMap();
    Transform& layer = ScoreLayer::instance->transform();
    const int made = layer.childCount();
    Ref<GameObject> first = ScoreLayer::instance->CreateWhalingIndctor(kAt);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->activeSelf());
    ScoreLayer::instance->EndWhalingIndctor(*first);
    EXPECT_FALSE(first->activeSelf());
    // Ten pixels to the side, so a reused marker that kept its old place would be noticed.
    Ref<GameObject> next = ScoreLayer::instance->CreateWhalingIndctor(kAt + Vector3{10, 0, 0});
    EXPECT_EQ(next.get(), first.get());
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(next->GetComponent<RectTransform>()->screenPosition().x, kAt.x + 10);

    // More hunts at once than markers kept: the extra one is a clone, destroyed when it ends.
    std::vector<Ref<GameObject>> hunts;
    // One marker is still held by the hunt above, so asking for the full number again goes one
    // over the stock, and the last one handed out is the clone.
    for (std::size_t more = 1; more <= ScoreLayer::kHuntMarkers; ++more)
        hunts.push_back(ScoreLayer::instance->CreateWhalingIndctor(kAt));
    EXPECT_EQ(layer.childCount(), made + 1);
    Ref<GameObject> extra = hunts.back();
    ScoreLayer::instance->EndWhalingIndctor(*extra);
    // The clone's end is checked after a frame has run, whereas a kept marker is hidden within the
    // call itself.
    engine.Frames(1);
    EXPECT_FALSE(extra);
    EXPECT_EQ(layer.childCount(), made);
}

// Uses no fixture, because its SetUp would register the templates that have to be absent here.
TEST(ScoreLayerWithoutTemplates, ItLogsAndShowsNothing) {
    TestEngine engine{{{"Map", &BuildLayer}}};
    // Has to exist before the scene loads, since both errors are expected from the load itself,
    // ahead of any request for a text or marker.
    LogCapture log;
    ASSERT_TRUE(engine.LoadScene("Map"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    ScoreLayer::instance->CreateScore(kAt, "Funds", "+1", Color::green(), kRise,
                                      ScoreDeltaText::ScoreDirection::Up);
    // A caller gets an empty reference in this case, so it must test the result before using it.
    EXPECT_FALSE(ScoreLayer::instance->CreateWhalingIndctor(kAt));
    EXPECT_EQ(ScoreLayer::instance->transform().childCount(), 0);
}

}  // namespace
