#pragma once

#include "platform/missing_wiring.h"
#include "platform/ref.h"
#include "platform/scene_instance.h"

#include <string>

class Text;
struct MissionReceipt;
enum class MissionRule;

// The mission's result panel and its three scores. Whales, vessels and the
// mission manager add to the scores while the mission runs; ShowResults shows
// them and books them into the totals and the ledger the map reads on return;
// PostTotals then reports the stored totals to the leaderboards.
//
// The component sits on the panel itself: the panel is active when the scene
// loads, so the scores' owner wakes with it, and hides itself at its start.
class ResultScreen : public SceneInstance<ResultScreen> {
public:
    Ref<Text> ZOVDmgTxt;
    Ref<Text> WhalesTrtdTxt;
    Ref<Text> WhalesLostTxt;
    Ref<Text> ShipDmgTxt;
    Ref<Text> RsltTxt;
    // Optional: the rule that decided the mission, and the money it booked,
    // line by line, so the player knows why it ended and why the balance moves.
    Ref<Text> RuleTxt;
    Ref<Text> EntryPaidTxt;
    Ref<Text> LostWhalesCostTxt;
    Ref<Text> DamageShareTxt;
    Ref<Text> TreatedWhalesPayTxt;
    Ref<Text> MissionNetTxt;
    std::string RsltStrng;     // the outcome line, set just before ShowResults
    int NumZOVDmg = 0;         // score of every enemy vessel destroyed
    int NumTreatedWhales = 0;  // whales healed back to full health
    int NumWhalesLost = 0;     // whales dead or carried off

    void Awake() override;
    // Hides the panel until the mission is decided.
    void Start() override;
    // Shows the panel and books the scores; the mission manager calls it once.
    void ShowResults();
    // Reports the stored totals, this mission's included once it is booked,
    // to their boards: damage, lost, saved.
    void PostTotals();

    // The ship's damage as the panel shows it: percent lost, in single
    // precision, up to seven significant digits in the language's number
    // format and no percent sign ("25", "33.33333", "33,33333" in Russian,
    // above 100 when the last hit went past 0). A ship without
    // hit points to lose (maxHealth 0 or less) shows 0.
    static std::string ShipDamageText(int currHealth, int maxHealth);
    // The language key of the sentence naming the rule that decided a mission.
    static const char* RuleKey(MissionRule rule);
    // A money line as the panel shows it: "+24", "-50", "0".
    static std::string MoneyText(int change);

private:
    void Show(const Ref<Text>& label, const char* field, const std::string& text);
    // The player ship's damage, or "100" when the ship is gone from the scene.
    std::string ShipDamage();
    void ShowMoney(const MissionReceipt& receipt);
    void ShowOptional(const Ref<Text>& label, const std::string& text);

    MissingWiring missing_;
};
