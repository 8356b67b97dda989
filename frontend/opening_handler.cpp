/*
 * Runs the opening as a chain of callbacks. Start prepares the video and arms a watchdog; the
 * clip's end, an error or the timeout leads to EndVideo, which asks for a fade. FadedOut then runs
 * one queued step per dark screen and restarts the clock that Update counts, and Update asks for
 * the next fade when the time is up. With no Animator, the code calls FadedOut itself. A key press
 * leaves for the map at once.
 */
#include "frontend/opening_handler.h"

#include "platform/device.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "platform/time.h"

namespace {

// Seconds a clip may take to prepare beyond its own length before the opening
// stops waiting for it.
constexpr float kVideoMargin = 5.0f;
// Allowed when there is no clip to measure, so the player still sees the fade.
constexpr float kNoClipAllowance = 1.0f;

}  // namespace

void OpeningHandler::Start() {
    // The steps are identical because ShowNextStatement keeps its own position in currStInd. With
    // three statements, the fourth FadedOut finds currOpInd at 3 and loads the map.
    for (std::size_t i = 0; i < Statements.size(); ++i) {
        listOfOps.emplace_back([this] { ShowNextStatement(); });
    }
    anim = GetComponent<Animator>();
    if (anim) {
        anim->BindEvent("FadedOut", this, &OpeningHandler::FadedOut);
        anim->BindEvent("FadedIn", this, &OpeningHandler::FadedIn);
    } else {
        Log::Error("OpeningHandler \"", name(), "\": anim (an Animator on its object) is absent.");
    }
    BusyIndicator::Show();
    float allowance = kNoClipAllowance;
    if (player1) {
        player1->prepareCompleted.AddListener(this, &OpeningHandler::VideoReady);
        player1->errorReceived.AddListener(this, &OpeningHandler::VideoFailed);
        // Preparing and playing share this time: a clip of 20 seconds gets 25, counted from Start.
        if (player1->clip) allowance = player1->clip->length + kVideoMargin;
        player1->Prepare();
    } else {
        Log::Error("OpeningHandler \"", name(),
                   "\": player1 is not set; the opening goes on without its video.");
    }
    StartRoutine("VideoWatchdog", VideoWatchdog(allowance));
}

Routine OpeningHandler::VideoWatchdog(float allowance) {
    const float deadline = Time::realtimeSinceStartup() + allowance;
    co_await Until([deadline] { return Time::realtimeSinceStartup() >= deadline; });
    if (!videoEnded_) {
        Log::Warning("The intro video did not finish in time; the opening goes on without it.");
        EndVideo();
    }
}

void OpeningHandler::VideoReady(VideoPlayer* vp) {
    Log::Debug("Intro video prepared.");
    BusyIndicator::Hide();
    // A clip that becomes ready after the watchdog gave up must not play over the statements.
    if (videoEnded_) return;
    if (anim) anim->SetTrigger("FadeIn");
    if (video1GO) video1GO->SetActive(true);
    if (vp) {
        vp->loopPointReached.AddListener(this, &OpeningHandler::Video1Complete);
        vp->Play();
    }
}

void OpeningHandler::Video1Complete(VideoPlayer* /*vp*/) { EndVideo(); }

void OpeningHandler::VideoFailed(VideoPlayer* /*vp*/, const std::string& error) {
    Log::Warning("The intro video cannot play (", error, "); the opening goes on without it.");
    EndVideo();
}

void OpeningHandler::EndVideo() {
    BusyIndicator::Hide();
    // The end, an error and the watchdog can each arrive here; only the first may ask for a fade,
    // or a statement's step would run early.
    if (videoEnded_) return;
    videoEnded_ = true;
    StopRoutine("VideoWatchdog");
    if (player1) player1->Stop();
    if (video1GO) video1GO->SetActive(false);
    FireFade();
    // Without the fade nothing would ever call FadedOut.
    if (!anim) FadedOut();
}

void OpeningHandler::FireFade() {
    if (!anim) return;
    anim->SetTrigger("FadeOut");
    // Set together with FadeOut because nothing after the video asks for the screen to come back:
    // FadedIn is empty.
    anim->SetTrigger("FadeIn");
}

void OpeningHandler::FadedOut() {
    cumTime = 0.0f;
    if (currOpInd >= static_cast<int>(listOfOps.size())) {
        LoadNextScene();
        return;
    }
    const Operation step = listOfOps[static_cast<std::size_t>(currOpInd)];
    ++currOpInd;
    step();
}

void OpeningHandler::FadedIn() {}

void OpeningHandler::ShowNextStatement() {
    const auto count = static_cast<int>(Statements.size());
    if (currStInd >= 0 && currStInd < count && Statements[static_cast<std::size_t>(currStInd)]) {
        Statements[static_cast<std::size_t>(currStInd)]->SetActive(false);
    }
    // The index starts at -1, so the first call hides nothing and shows statement 0.
    ++currStInd;
    if (currStInd < count && Statements[static_cast<std::size_t>(currStInd)]) {
        Statements[static_cast<std::size_t>(currStInd)]->SetActive(true);
    }
}

void OpeningHandler::Update() {
    if (Input::anyKeyDown()) {
        Skip();
        return;
    }
    cumTime += Time::deltaTime();
    if (cumTime > timePerStatement) {
        FireFade();
        // Parks the clock far below zero so that the frames during the fade do not ask for
        // another; FadedOut sets it back to 0. This must come before the direct FadedOut call
        // below, or it would overwrite that reset.
        cumTime = -10000.0f;
        if (!anim) FadedOut();
    }
}

void OpeningHandler::LoadNextScene() {
    // A skip and the last fade can both lead here; the scene is requested once.
    if (leaving_) return;
    leaving_ = true;
    BusyIndicator::Hide();
    SceneManager::LoadScene("ManagmentPanel");
}

void OpeningHandler::Skip() { LoadNextScene(); }
