#pragma once

#include "management/region_action.h"
#include "management/region_stat.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/transform.h"

#include <optional>
#include <string>
#include <vector>

class GameObject;
class Image;

// A region of the management map, a land or an ocean: a tappable shape with
// markers for who is present. It restores its three flags (player present,
// rival present, rival banned) from the store before its first frame and
// offers statistics and actions to the region panels.
//
// Its index, used in every stored key of the region, is its position among
// the children of its parent on the map.
class Region : public Component {
public:
    // Price and duration of an operation a region offers.
    struct OperationVar {
        int price = 0;  // money
        int time = 0;   // seconds
    };

    // The banned rival's marker colour.
    static constexpr Color BannedColor{0.0f, 0.0f, 0.0f, 1.0f};

    Color regionColor;
    // Text key of the region's name, on the map and in the messages that name it.
    std::string nameKey;
    Ref<Image> image;                  // the region's shape, tinted while selected
    Ref<GameObject> OvelaPresenceInd;  // shown while the player is present
    Ref<GameObject> ZOVPresenceInd;    // shown while the rival is present; its first child's image
                                       // turns black on a ban
    Ref<GameObject> BannedStamp;       // shown once the rival is banned here; may be absent
    bool ZOVDemolished = false;

    // Stores the rival's presence, then shows its marker.
    void EstablishZOV();
    // Stores the ban, then turns the rival's marker black. The marker stays.
    void DemolishZOV();

    // Stores and shows the player's presence and refreshes the panels; the
    // subclasses check and take the price around it.
    virtual void BuyAsset();
    virtual void CreateAssetAction() = 0;
    // What the panels offer now; nothing means "show the running operation".
    virtual std::optional<std::vector<RegionAction>> GetOptions() = 0;
    virtual void SelectRegion();
    virtual void UnSelectRegion();

    const std::vector<RegionStat>& GetStats() const { return stats; }
    bool OvelaPresent() const { return ovelaPresence; }
    bool ZOVPresent() const { return ZOVPresence; }
    int regionIndex() const { return transform().GetSiblingIndex(); }

    void InitOvelaPresence();
    void InitZOVPresence();
    void BanZOV();

protected:
    Region() = default;
    // The shared start-up, run first by each subclass's Start.
    void StartRegion();

    std::vector<RegionStat> stats;
    bool ovelaPresence = false;
    bool ZOVPresence = false;
    std::vector<RegionAction> actions;  // offered once the player is present
    RegionAction buyAssetAction;        // the one action offered before that
};
