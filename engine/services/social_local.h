#pragma once

#include "engine/core/engine_system.h"
#include "engine/services/next_frame_calls.h"
#include "engine/store/sqlite_file.h"
#include "platform/social.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Prefs;

// The social network of the running engine (Social::Current()): a local
// service that is up from the first frame on and keeps every post in
// social.sqlite beside the progress store (in memory when the store is). Its
// share dialog is the game's: FeedShare raises onShowShareDialog and waits for
// CompleteShare. Every completion is handed back at the start of a later frame.
class LocalSocialService final : public Social, public EngineSystem {
public:
    // `postsFile` empty: posts are kept for this run only.
    explicit LocalSocialService(const std::filesystem::path& postsFile);
    ~LocalSocialService() override;

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> done) override;
    void ActivateApp() override { activated_ = true; }
    void FeedShare(const FeedShareContent& content,
                   std::function<void(const ShareResult&)> done) override;
    bool shareOpen() const override { return static_cast<bool>(openDone_); }
    void CompleteShare(bool posted) override;

    void BeginFrame() override;
    // A scene change: the posts file keeps its last good copy.
    void SceneLoaded() override;

    bool activated() const { return activated_; }
    // Every post made, oldest first: its link.
    const std::vector<std::string>& postedLinks() const { return posted_; }

private:
    void Later(std::function<void()> deliver);
    void Store(const FeedShareContent& content);

    bool initialized_ = false;
    bool activated_ = false;
    FeedShareContent openContent_;
    std::function<void(const ShareResult&)> openDone_;  // set while the dialog is open
    NextFrameCalls pending_;
    std::vector<std::string> posted_;
    SqliteDatabase db_;
};

// The service an engine starts with: posts in social.sqlite beside `prefs`
// when the store is a file, else in memory.
std::unique_ptr<LocalSocialService> MakeLocalSocialService(const Prefs& prefs);
