#pragma once

#include "platform/ref.h"
#include "platform/scene_instance.h"

#include <string>

class Text;

// The mission's result panel and its three scores. Whales, vessels and the
// mission manager add to the scores while the mission runs; ShowResults shows
// them and books them into the totals, the leaderboards and the ledger the
// map reads on return.
class ResultScreen : public SceneInstance<ResultScreen> {
public:
    Ref<Text> ZOVDmgTxt;
    Ref<Text> WhalesTrtdTxt;
    Ref<Text> WhalesLostTxt;
    Ref<Text> ShipDmgTxt;
    Ref<Text> RsltTxt;
    std::string RsltStrng;     // the outcome line, set just before ShowResults
    int NumZOVDmg = 0;         // score of every enemy vessel destroyed
    int NumTreatedWhales = 0;  // whales healed back to full health
    int NumWhalesLost = 0;     // whales dead or carried off

    void Awake() override;
    void ShowResults();
};
