// The real game, started as a player would start it, on a fresh save: it taps
// a land and hires an ambassador there through injected pointer events,
// writes a screenshot and exits. The picture must show something, and the
// save must hold the ambassador afterwards.
#include "engine/store/data_dir.h"
#include "engine/store/sqlite_prefs.h"
#include "progress/global_functions.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <spawn.h>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// Waits for the child and gives its exit code, or -1 when it did not exit normally.
int RunGame(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(OVELA_GAME_EXE));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, OVELA_GAME_EXE, nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

Picture ReadPng(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
    if (!pixels) return {};
    picture.rgb.assign(pixels, pixels + std::size_t(picture.width) * picture.height * 3);
    stbi_image_free(pixels);
    return picture;
}

// Distinct colours, coarsened to 4 bits a channel: a blank or single-colour
// frame has one or two, the drawn board has dozens.
std::size_t ColourCount(const Picture& picture) {
    std::set<int> colours;
    for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
        colours.insert((picture.rgb[i] >> 4) << 8 | (picture.rgb[i + 1] >> 4) << 4 |
                       (picture.rgb[i + 2] >> 4));
    }
    return colours.size();
}

}  // namespace

TEST(GameSmokeTest, WithoutOpenGl33ItExitsWithAnErrorInsteadOfCrashing) {
    ScratchFolder save("ovela-smoke");
    // Mesa then offers nothing newer than 3.0, as an old driver would.
    ::setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);
    const int exitCode = RunGame({"--data-dir", (save.path() / "data").string(), "--frames", "5"});
    ::unsetenv("MESA_GL_VERSION_OVERRIDE");
    EXPECT_EQ(exitCode, 1);
}

TEST(GameSmokeTest, HiresAnAmbassadorThroughTheWindowAndWritesAScreenshot) {
    ScratchFolder save("ovela-smoke");
    ASSERT_FALSE(save.path().empty());
    const std::filesystem::path shot = save.path() / "map.png";
    // Taps wait for the doors to open; the second one comes after the land's
    // panel has slid in.
    const int exitCode =
        RunGame({"--windowed", "--size", "1280x720", "--data-dir", (save.path() / "data").string(),
                 "--scene", "ManagmentPanel", "--language", "English", "--tap", "NorthAmerica@90",
                 "--tap", "Hire ambassador@150", "--frames", "200", "--screenshot", shot.string()});
    ASSERT_EQ(exitCode, 0);

    const Picture picture = ReadPng(shot);
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    EXPECT_GT(ColourCount(picture), 20u);

    TestEngine store(BuildList{}, OpenPrefsFile(StoreFilePath(save.path() / "data")));
    EXPECT_TRUE(GlobalFunctions::IsOvelaPresent(0)) << "North America has no ambassador";
}

// A first launch passes the splash, asks for a language, plays the opening
// (skipped by a tap) and ends on the map with the choice stored; a second
// launch does not ask again, so its tap where the buttons were changes nothing.
TEST(GameSmokeTest, AFirstLaunchAsksForTheLanguageAndALaterOneDoesNot) {
    ScratchFolder save("ovela-smoke");
    ASSERT_FALSE(save.path().empty());
    const std::string data = (save.path() / "data").string();
    const std::filesystem::path shot = save.path() / "first.png";
    ASSERT_EQ(RunGame({"--size", "1280x720", "--data-dir", data, "--tap", "English@260", "--tap",
                       "SkipCover@420", "--frames", "520", "--screenshot", shot.string()}),
              0);
    {
        TestEngine store(BuildList{}, OpenPrefsFile(StoreFilePath(save.path() / "data")));
        EXPECT_EQ(store.prefs().GetString("LanguageSet"), "English");
        EXPECT_TRUE(store.prefs().HasKey("Ovela")) << "the map never opened";
    }
    ASSERT_EQ(RunGame({"--size", "1280x720", "--data-dir", data, "--tap", "Russian@260", "--frames",
                       "300"}),
              0);
    TestEngine store(BuildList{}, OpenPrefsFile(StoreFilePath(save.path() / "data")));
    EXPECT_EQ(store.prefs().GetString("LanguageSet"), "English");
}
