// The generated art: every sprite the authored management screen names has
// art that draws, and the art meant to be tinted is white.
#include "content/sprite_art.h"

#include "content/build_list.h"
#include "content/map_shapes.h"
#include "engine/ui/sprite_raster.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/sprites.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "tests/scenario/authored_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace authored_map;

// Pixels drawn at all, and whether each of them is pure white.
struct Ink {
    int visible = 0;
    bool allWhite = true;
};

Ink InkOf(const SpriteBitmap& bitmap) {
    Ink ink;
    for (std::size_t i = 0; i < bitmap.rgba.size(); i += 4) {
        if (bitmap.rgba[i + 3] == 0) continue;
        ++ink.visible;
        ink.allWhite = ink.allWhite && bitmap.rgba[i] == 255 && bitmap.rgba[i + 1] == 255 &&
                       bitmap.rgba[i + 2] == 255;
    }
    return ink;
}

std::vector<std::string> Icons() {
    using namespace SpriteNames;
    return {Money, Gem,         Speed,     Handling,   Armor,      Missile,
            Gun,   OvelaMarker, ZOVMarker, ZOVHarpoon, HuntMarker, Round};
}

struct SpriteArtTest : AuthoredMapTest {
    void SetUp() override {
        AuthoredMapTest::SetUp();
        RegisterSpriteArt();
    }
};

TEST_F(SpriteArtTest, EveryImageOfTheManagementScreenHasArtThatDraws) {
    OpenMap();
    // The scene's objects, shown or not, and the templates it clones from.
    std::vector<Image*> images;
    GameObject::ForEachActiveObject(
        [](GameObject& object, void* found) {
            if (!object.transform().parent()) {
                object.GetComponentsInChildren(*static_cast<std::vector<Image*>*>(found), true);
            }
        },
        &images);
    for (const TemplateEntry& entry : GameTemplates()) {
        if (GameObject* root = Resources::Load(entry.name)) {
            root->GetComponentsInChildren(images, true);
        }
    }
    int named = 0;
    for (const Image* image : images) {
        if (image->sprite.empty()) continue;
        ++named;
        const SpriteArt* art = Sprites::Find(image->sprite);
        ASSERT_NE(art, nullptr) << image->gameObject().name() << " shows \"" << image->sprite
                                << "\", which has no art";
        // Art without a size of its own is drawn at the image's size.
        const Rect rect = image->GetComponent<RectTransform>()->rect();
        const Vector2 size = art->size.x > 0 ? art->size : Vector2{rect.width, rect.height};
        const SpriteBitmap bitmap = RasterizeSprite(*art, static_cast<int>(std::ceil(size.x)),
                                                    static_cast<int>(std::ceil(size.y)));
        EXPECT_GT(InkOf(bitmap).visible, 0) << image->sprite << " draws nothing";
    }
    // Every land and ocean shows its outline.
    EXPECT_GE(named, static_cast<int>(MapShapes::All().size()));
}

TEST_F(SpriteArtTest, RegionsAndIconsDrawAtEverySizeTheyAreShownAt) {
    std::vector<std::string> names = Icons();
    for (const MapShapes::Shape& region : MapShapes::All()) names.emplace_back(region.sprite);
    for (const std::string& name : names) {
        const SpriteArt* art = Sprites::Find(name);
        ASSERT_NE(art, nullptr) << name;
        for (const int side : {24, 64}) {
            const Ink ink = InkOf(RasterizeSprite(*art, side, side));
            // A mark that can be seen, not a speck.
            EXPECT_GT(ink.visible, side * side / 20) << name << " at " << side << " px";
        }
    }
}

TEST_F(SpriteArtTest, TintedArtIsWhiteAndSquareArtHasASize) {
    // The game colours these through the image, so any colour of their own would darken it.
    using namespace SpriteNames;
    for (const char* name : {Speed, Handling, Armor, Missile, Gun, Round}) {
        const SpriteArt& art = *Sprites::Find(name);
        EXPECT_TRUE(InkOf(RasterizeSprite(art, 48, 48)).allWhite) << name;
    }
    for (const std::string& name : Icons()) {
        const SpriteArt& art = *Sprites::Find(name);
        EXPECT_GT(art.size.x, 0.0f) << name;
        EXPECT_EQ(art.size.x, art.size.y) << name;
    }
    // Registering again leaves the same art under the same names.
    const std::vector<std::string_view> before = Sprites::Names();
    RegisterSpriteArt();
    EXPECT_EQ(Sprites::Names(), before);
}

}  // namespace
