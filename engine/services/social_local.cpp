/*
 * Carries a share from request to answer inside the process. FeedShare either refuses or opens a
 * single share and raises the dialog event; CompleteShare closes it and records a post in memory
 * and, when a database is open, in its table. These methods don't call the caller's callback
 * themselves: Later queues it in pending_ and BeginFrame delivers it, so answers depend on
 * BeginFrame being run. Init's own completion must have been delivered before a share is accepted.
 */
#include "engine/services/social_local.h"

#include "engine/core/engine.h"
#include "engine/services/browser_url.h"
#include "engine/store/last_good_copy.h"
#include "engine/store/sqlite_prefs.h"
#include "platform/log.h"
#include "platform/time.h"

#include <sqlite3.h>

#include <utility>

namespace {

// Beside the progress store (progress.sqlite) in the data folder.
constexpr const char* kPostsFileName = "social.sqlite";

constexpr const char* kCreateTable =
    "CREATE TABLE posts (id INTEGER PRIMARY KEY, link TEXT NOT NULL, name TEXT NOT NULL,"
    " caption TEXT NOT NULL, description TEXT NOT NULL, posted_at INTEGER NOT NULL)";
// strftime gives the seconds since 1970 as text; the column's INTEGER affinity turns them into a
// number when the row is stored.
constexpr const char* kInsert =
    "INSERT INTO posts (link, name, caption, description, posted_at)"
    " VALUES (?1, ?2, ?3, ?4, strftime('%s','now'))";

// Rows that the table's NOT NULL rules forbid: only damage leaves one.
constexpr const char* kCountForbidden =
    "SELECT count(*) FROM posts WHERE link IS NULL OR name IS NULL OR caption IS NULL"
    " OR description IS NULL OR posted_at IS NULL";

constexpr GameDatabaseKind kPostsFile{"social network file",
                                      "posts are kept in memory for this session", 1, kCreateTable,
                                      kCountForbidden};

}  // namespace

LocalSocialService::LocalSocialService(const std::filesystem::path& postsFile) {
    // db_ stays null here, which Store and SceneLoaded test for.
    if (postsFile.empty()) return;
    db_ = OpenGameDatabase(postsFile, kPostsFile);
    // Taken: closing folds the WAL in and removes it with its index.
    if (db_) KeepGameDatabase(db_.get(), kPostsFile);
}

LocalSocialService::~LocalSocialService() = default;

void LocalSocialService::Later(std::function<void()> deliver) { pending_.Add(std::move(deliver)); }

void LocalSocialService::Init(std::function<void()> done) {
    Later([this, done = std::move(done)] {
        // Set before the callback runs, so the callback may call FeedShare straight away; a share
        // asked for between Init and this point is refused.
        initialized_ = true;
        if (done) done();
    });
}

void LocalSocialService::FeedShare(const FeedShareContent& content,
                                   std::function<void(const ShareResult&)> done) {
    ShareResult refused;
    refused.error = true;
    if (!initialized_) {
        refused.errorText = "the social network is not initialised";
    } else if (openDone_) {
        refused.errorText = "a share is already open";
    } else if (!IsOpenableUrl(content.link)) {
        // A post carries a web link or nothing; anything else would be opened
        // by whoever reads the feed.
        refused.errorText = "the link is not a web address";
    } else {
        openContent_ = content;
        // Kept before the event is raised: a handler that calls CompleteShare at once finds the
        // share open and its content in place.
        openDone_ = std::move(done);
        onShowShareDialog.Raise(openContent_);
        return;
    }
    Later([refused, done = std::move(done)] {
        if (done) done(refused);
    });
}

void LocalSocialService::CompleteShare(bool posted) {
    if (!openDone_) return;
    // Taking the callback out closes the share, so a second CompleteShare does nothing and a new
    // FeedShare can open before this answer is delivered.
    std::function<void(const ShareResult&)> done = std::exchange(openDone_, nullptr);
    ShareResult result;
    result.cancelled = !posted;
    if (posted) Store(openContent_);
    Later([result, done = std::move(done)] { done(result); });
}

void LocalSocialService::Store(const FeedShareContent& content) {
    posted_.push_back(content.link);
    if (!db_) return;
    SqliteStatement insert = PrepareSqlite(db_.get(), kInsert);
    if (!insert) return;
    sqlite3_stmt* row = insert.get();
    const std::string* texts[] = {&content.link, &content.linkName, &content.linkCaption,
                                  &content.linkDescription};
    // SQLite numbers parameters from 1: i = 0 binds the link to ?1 and i = 3 the description to
    // ?4. c_str() is never null, so an empty field is stored as empty text and passes NOT NULL.
    for (int i = 0; i < 4; ++i) {
        sqlite3_bind_text(row, i + 1, texts[i]->c_str(), static_cast<int>(texts[i]->size()),
                          SQLITE_TRANSIENT);
    }
    if (const int code = sqlite3_step(row); code != SQLITE_DONE) {
        Log::Warning("The post could not be kept in the social network file: ",
                     SqliteReason(db_.get(), code));
    }
}

void LocalSocialService::SceneLoaded() {
    if (db_) WriteLastGoodCopy(db_.get(), kPostsFile);
}

void LocalSocialService::BeginFrame() {
    // Completions may ask for more; those wait for a later frame.
    pending_.RunDue();
}

Social& Social::Current() {
    if (Engine::HasCurrent()) {
        if (auto* service = Engine::Current().GetSystem<LocalSocialService>()) return *service;
    }
    static LocalSocialService detached{std::filesystem::path{}};
    Log::Error("The social network was asked for while no engine runs; nothing will answer.");
    return detached;
}

std::unique_ptr<LocalSocialService> MakeLocalSocialService(const Prefs& prefs) {
    std::filesystem::path file;
    // Another kind of store leaves the path empty, hence posts in memory; /saves/progress.sqlite
    // gives /saves/social.sqlite.
    if (const auto* stored = dynamic_cast<const SqlitePrefs*>(&prefs)) {
        file = stored->file().parent_path() / kPostsFileName;
    }
    return std::make_unique<LocalSocialService>(file);
}
