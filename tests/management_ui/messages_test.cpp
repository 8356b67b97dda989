// The three currency messages: hidden until asked for, and the money message
// always brings the share offer.
#include "management_ui/bal_message.h"
#include "management_ui/fb_msg.h"
#include "management_ui/gem_message.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

// The offer is a child of the money message and is also handed to it through FBOffer. Nothing here
// hides any object, so the hidden start the tests check comes from the components themselves.
void BuildMessages() {
    GameObject& bal = GameObject::Create("BalMessage");
    GameObject& offer = GameObject::Create("FBOffer");
    offer.transform().SetParent(&bal.transform(), false);
    bal.AddComponent<BalMessage>().FBOffer = offer;
    GameObject::Create("GemMessage").AddComponent<GemMessage>();
    GameObject::Create("FBMsg").AddComponent<FBMsg>();
}

// Every test begins one frame after the load, when the messages have already had their chance to
// hide.
struct MessagesTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(engine.LoadScene("Messages"));
        engine.Frames(1);
    }
    // "Empty" has no builder, so loading it replaces the messages with nothing.
    TestEngine engine{{{"Messages", &BuildMessages}, {"Empty", nullptr}}};
};

TEST_F(MessagesTest, EachMessagePublishesItselfAndStartsHidden) {
    ASSERT_TRUE(BalMessage::instance);
    ASSERT_TRUE(GemMessage::instance);
    ASSERT_TRUE(FBMsg::instance);
    EXPECT_FALSE(BalMessage::instance->gameObject().activeSelf());
    EXPECT_FALSE(BalMessage::instance->FBOffer->activeSelf());
    EXPECT_FALSE(GemMessage::instance->gameObject().activeSelf());
    EXPECT_FALSE(FBMsg::instance->gameObject().activeSelf());

    GemMessage::instance->ShowUp();
    EXPECT_TRUE(GemMessage::instance->gameObject().activeSelf());
    // A message that hid itself in every frame, or at each activation, would be gone after this
    // one.
    engine.Frames(1);
    EXPECT_TRUE(GemMessage::instance->gameObject().activeSelf()) << "it hides only once";
    GemMessage::instance->Hide();
    EXPECT_FALSE(GemMessage::instance->gameObject().activeSelf());
}

TEST_F(MessagesTest, TheMoneyMessageBringsTheShareOfferEveryTime) {
    BalMessage& message = *BalMessage::instance;
    // The second round is the real check: the offer was switched off in the first, so only ShowUp
    // can have switched it on again.
    for (int time = 0; time < 2; ++time) {
        message.ShowUp();
        EXPECT_TRUE(message.FBOffer->activeSelf()) << "showing " << time;
        message.FBOffer->SetActive(false);  // the player put the offer away
        engine.Frames(1);
        message.Hide();
        engine.Frames(1);
    }
}

TEST_F(MessagesTest, MessagesOfAnUnloadedSceneAreAbsent) {
    // The instances must read as absent once their scene is gone, or callers would reach destroyed
    // objects.
    engine.LoadScene("Empty");
    EXPECT_FALSE(BalMessage::instance);
    EXPECT_FALSE(GemMessage::instance);
    EXPECT_FALSE(FBMsg::instance);
}

}  // namespace
