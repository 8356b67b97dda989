/*
 * Rebuilds the list of buyable actions whenever a region is selected, and swaps places with the
 * progress panel when a land is busy. Selection arrives through the region handler's callbacks,
 * and RegionSelected hands the region's options to ShowButtons, which decides between the two
 * panels. A selected land is also listened to, so an operation that starts later makes the same
 * swap through OperationStarted.
 */
#include "management_ui/main_buttons_view.h"

#include "frontend/localization_manager.h"
#include "frontend/text_keys.h"
#include "management/land.h"
#include "management/ocean.h"
#include "management/region_handler.h"
#include "management_ui/duration_text.h"
#include "management_ui/main_menu.h"
#include "management_ui/message_body.h"
#include "management_ui/operation_progress_view.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/text_format.h"
#include "platform/transform.h"
#include "platform/ui.h"

#include <string>

namespace GameView {

namespace {

Region* Selected() {
    return RegionHandler::instance ? RegionHandler::instance->SelectedRegion() : nullptr;
}

void SetText(Transform* holder, const std::string& text) {
    // Takes null so that a template lacking one of the labels still yields a working entry.
    if (!holder) return;
    if (Text* label = holder->gameObject().GetComponentInChildren<Text>(true)) label->text = text;
}

// "Free" rather than a 0 that reads as "earns nothing".
std::string PriceText(int price) {
    return price == 0 ? LocalizationManager::Localize(TextKeys::Free) : TextFormat::Integer(price);
}

// What an operation brings, on the button's second line; empty for a purchase.
std::string OutlookText(const RegionAction& action) {
    const auto& outlook = action.outlook();
    if (!outlook) return {};
    const std::string time = DurationText(static_cast<float>(outlook->seconds));
    // Tests whether a gain is present, not its size: a gain of 0 still gets the text with funds.
    // Without one only the duration is told, for instance 402 seconds as "6:42".
    if (outlook->gain) {
        return MessageBody::FillIn(LocalizationManager::Localize(TextKeys::FundsPreview),
                                   {{"gain", std::to_string(*outlook->gain)}, {"time", time}});
    }
    return MessageBody::FillIn(LocalizationManager::Localize(TextKeys::OperationLasts),
                               {{"time", time}});
}

}  // namespace

void MainButtonsView::Start() {
    RegionDetailsView::Start();
    // The handler must exist by now, since the listeners are added only here.
    if (RegionHandler::instance) {
        RegionHandler::instance->regionSlctdCB.AddListener(this, &MainButtonsView::RegionSelected);
        RegionHandler::instance->regionUnSlctdCB.AddListener(this,
                                                             &MainButtonsView::RegionUnSelected);
    }
}

void MainButtonsView::RegionSelected() {
    Region* region = Selected();
    if (!region) return;
    ShowButtons(region->GetOptions());
    if (auto* land = dynamic_cast<Land*>(region)) {
        // Once per land however often it is selected: the list of listeners
        // would otherwise grow with every tap.
        land->operationStarted.RemoveListener(this, &MainButtonsView::OperationStarted);
        land->operationStarted.AddListener(this, &MainButtonsView::OperationStarted);
    }
}

void MainButtonsView::RegionUnSelected() {
    if (GameObject* hint = huntsHint.get()) hint->SetActive(false);
}

void MainButtonsView::ShowButtons(const std::optional<std::vector<RegionAction>>& actions) {
    ClearDetails();
    if (GameObject* hint = huntsHint.get()) {
        const auto* ocean = dynamic_cast<const Ocean*>(Selected());
        // With nothing selected, or a land, the cast gives null and the hint is hidden. This is
        // evaluated on each call, before the panels are chosen, so the hint is also updated when
        // the progress panel takes over.
        hint->SetActive(ocean && ocean->ZOVPresent() && !ocean->ZOVDemolished &&
                        !ocean->HuntRunning());
    }
    // Absent actions and an empty list differ: for a land, absent means busy and brings up the
    // progress panel, while an empty list keeps this panel, with no entries. Without a progress
    // view, a busy land also falls through to the empty panel.
    if (!actions && dynamic_cast<Land*>(Selected()) && progressView) {
        // A land offers nothing while its operation runs: its progress instead.
        progressView->ShowProgress();
        gameObject().SetActive(false);
        progressView->gameObject().SetActive(true);
        return;
    }
    // An ocean with nothing to offer gets the panel too, empty, so the last
    // land's progress never stays in its place.
    gameObject().SetActive(true);
    if (progressView) progressView->gameObject().SetActive(false);
    if (!actions) return;
    for (std::size_t i = 0; i < actions->size(); ++i) {
        const RegionAction& action = (*actions)[i];
        GameObject* entryTemplate = Resources::Load("ButtonTemplate");
        if (!entryTemplate) return;  // Load has named the missing template
        GameObject& entry = Instantiate(*entryTemplate, &transform());
        entry.SetName("Action" + std::to_string(i));
        Transform& shown = entry.transform();
        // The first two labels are found by position and the third by name, so reordering the
        // template's children would swap name and price.
        SetText(shown.childCount() > 0 ? shown.GetChild(0) : nullptr, action.ActionName());
        SetText(shown.childCount() > 1 ? shown.GetChild(1) : nullptr, PriceText(action.Price()));
        SetText(shown.Find("ActionDetail"), OutlookText(action));
        auto* button = entry.GetComponent<Button>();
        // An entry without a button stays on show with its texts but cannot be clicked.
        if (!button) continue;
        if (action.Action()) button->onClick.AddListener(action.Action());
        // Looks the menu up at the moment of the click, so the entry keeps no pointer to it.
        button->onClick.AddListener([] {
            if (MainMenu::instance) MainMenu::instance->PlayButtonSound();
        });
    }
}

void MainButtonsView::OperationStarted() {
    // Without a progress view this panel stays up, as hiding it would leave nothing in its place.
    if (!progressView) return;
    gameObject().SetActive(false);
    progressView->gameObject().SetActive(true);
    progressView->ShowProgress();
}

}  // namespace GameView
