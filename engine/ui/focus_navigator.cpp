/*
 * Moves a focus among the buttons on screen by menu keys and presses the focused one. Step reads
 * the input and calls Settle, which rebuilds the candidate list and makes sure the focus is on a
 * button in it; Go then picks the next button from that same list. Go therefore relies on Settle
 * having run first. The focus can be set without being shown: shownFocus gives nothing until a
 * menu key or Submit has been used.
 */
#include "engine/ui/focus_navigator.h"

#include "engine/ui/pointer_router.h"
#include "engine/ui/ui_registry.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/input_names.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Two buttons whose middles are this close in height read as one row.
constexpr float kRowTolerance = 24.0f;

// A button counts only if a pointer at its middle would hit that very button, so one covered there
// by something else is left out, as is one whose middle lies off screen.
bool Reachable(Button& button) {
    if (!button.IsInteractable()) return false;
    const auto* area = button.GetComponent<RectTransform>();
    if (!area) return false;
    const auto corners = area->screenCorners();
    const Vector2 centre = FocusCentre(button);
    if (std::fabs(corners[2].x - corners[0].x) < 1.0f) return false;
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x > float(Screen::width()) ||
        centre.y > float(Screen::height()))
        return false;
    return PointerRouter::HitTest(centre).button == &button;
}

// Middles at y 500 and 480 are 20 apart, so x decides and the left one comes first; at 500 and 470
// the upper one does.
bool ReadsBefore(const Button* a, const Button* b) {
    const Vector2 pa = FocusCentre(*a);
    const Vector2 pb = FocusCentre(*b);
    if (std::fabs(pa.y - pb.y) > kRowTolerance) return pa.y > pb.y;  // y grows upwards
    return pa.x < pb.x;
}

}  // namespace

// Corners 0 and 2 are opposite, so half their sum is the middle: (100, 40) and (300, 80) give
// (200, 60).
Vector2 FocusCentre(const Button& button) {
    const auto* area = button.GetComponent<RectTransform>();
    if (!area) return {};
    const auto corners = area->screenCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

const std::vector<Button*>& FocusNavigator::Candidates() {
    candidates_.clear();
    for (ObjectId id : UiRegistry::graphics()) {
        auto* graphic = static_cast<Graphic*>(detail::HandleTable::Resolve(id));
        if (!graphic || !graphic->isActiveAndEnabled()) continue;
        Button* button = graphic->GetComponent<Button>();
        if (!button || !Reachable(*button)) continue;
        // Several graphics may lead to one button. Listed twice, as A, A, B, it would trap
        // Move::Next: the search finds the first A and steps to the second, never to B.
        if (std::find(candidates_.begin(), candidates_.end(), button) == candidates_.end())
            candidates_.push_back(button);
    }
    std::stable_sort(candidates_.begin(), candidates_.end(), ReadsBefore);
    return candidates_;
}

const Button* FocusNavigator::shownFocus() const { return shown_ ? focus_.get() : nullptr; }

// Keeps a focus that can still be reached. Otherwise it goes to the first main action in reading
// order, or else to the first button, or to nothing when there are none.
void FocusNavigator::Settle() {
    const std::vector<Button*>& candidates = Candidates();
    Button* current = focus_.get();
    if (current && std::find(candidates.begin(), candidates.end(), current) != candidates.end())
        return;
    focus_ = Ref<Button>();
    if (candidates.empty()) return;
    const auto main = std::find_if(candidates.begin(), candidates.end(),
                                   [](const Button* b) { return b->mainAction; });
    focus_ = *(main != candidates.end() ? *main : candidates.front());
}

void FocusNavigator::Go(Move move) {
    Button* from = focus_.get();
    if (!from) return;
    const std::vector<Button*>& candidates = candidates_;
    if (move == Move::Next) {
        // Always found: Settle leaves the focus either empty or in candidates_, and Go moves it
        // only within that list.
        const auto at = std::find(candidates.begin(), candidates.end(), from);
        const auto next = at + 1 == candidates.end() ? candidates.begin() : at + 1;
        focus_ = **next;
        return;
    }
    const Vector2 origin = FocusCentre(*from);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* candidate : candidates) {
        if (candidate == from) continue;
        const Vector2 d = FocusCentre(*candidate) - origin;
        float along = 0.0f;
        float across = 0.0f;
        switch (move) {
            case Move::Up:
                along = d.y, across = d.x;
                break;
            case Move::Down:
                along = -d.y, across = d.x;
                break;
            case Move::Right:
                along = d.x, across = d.y;
                break;
            case Move::Left:
                along = -d.x, across = d.y;
                break;
            case Move::Next:
                break;
        }
        // Drops buttons behind or level with the focused one, so Right never picks a button
        // straight above.
        if (along < 1.0f) continue;
        // Straight ahead beats nearer but off to the side.
        const float score = along + 2.5f * std::fabs(across);
        // Going Right, a button 100 along and 40 across scores 200 and loses to one 150 straight
        // ahead. On a tie the earlier in reading order stays.
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    // With nothing in that direction the focus stays put; only Next wraps round.
    if (best) focus_ = *best;
}

void FocusNavigator::Step() {
    const struct {
        const char* button;
        Move move;
    } kMoves[] = {{InputNames::MenuUp, Move::Up},
                  {InputNames::MenuDown, Move::Down},
                  {InputNames::MenuLeft, Move::Left},
                  {InputNames::MenuRight, Move::Right},
                  {InputNames::MenuNext, Move::Next}};
    bool moved = false;
    for (const auto& entry : kMoves) {
        if (!Input::GetButtonDown(entry.button)) continue;
        // Once per call: a second key in the same call moves on from where the first left the
        // focus, over the same list.
        if (!moved) Settle();
        moved = true;
        // The first key shows where the focus is before it moves it.
        if (shown_) Go(entry.move);
        // Set inside the loop, so when Up and Right arrive together on a hidden focus, Up only
        // shows it and Right already moves it.
        shown_ = true;
    }
    const bool submit = Input::GetButtonDown(InputNames::Submit);
    // A shown focus is settled again even without a key, so it leaves a button that has gone;
    // while hidden and idle, the search for candidates is spared.
    if (!moved && (submit || shown_)) Settle();
    // Unlike the move keys, Submit acts at once on a hidden focus: the first press already raises
    // the main action's click, if there is one.
    if (submit && focus_) {
        shown_ = true;
        Button& pressed = *focus_;
        if (pressed.IsInteractable()) pressed.onClick.Raise();
    }
}
