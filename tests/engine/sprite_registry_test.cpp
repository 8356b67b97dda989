// The sprite registry: art by name, replaced by a later definition.
#include "platform/sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// The shape is the same for any side; only the size tells one definition from the next.
SpriteArt Sized(float side) {
    SpriteShape triangle;
    triangle.outline = {{0, 0}, {1, 0}, {0, 1}};
    return SpriteArt{{triangle}, {side, side}};
}

TEST(Sprites, DefiningAgainReplacesTheArtBehindTheSamePointer) {
    EXPECT_EQ(Sprites::Find("test/never-defined"), nullptr);
    // "test/b" goes in before "test/a", so a list in order of definition would fail the sorted
    // check below.
    Sprites::Define("test/b", Sized(16));
    Sprites::Define("test/a", Sized(32));
    const SpriteArt* found = Sprites::Find("test/b");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->size.x, 16.0f);
    EXPECT_EQ(found->shapes.size(), 1u);

    Sprites::Define("test/b", Sized(64));
    // A caller may keep the pointer from Find: redefining changes the art it points to, 16 to 64
    // here, and adds no second name.
    EXPECT_EQ(Sprites::Find("test/b"), found);
    EXPECT_EQ(found->size.x, 64.0f);

    const std::vector<std::string_view> names = Sprites::Names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::count(names.begin(), names.end(), "test/b"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "test/a"), 1);
}

}  // namespace
