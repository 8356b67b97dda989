// The panels beside the map: the selected region's statistics above, what
// the player can buy there below, and the running operation's progress in
// the place of the buttons.
#include "content/managment_panel_map.h"
#include "content/ui_kit.h"
#include "frontend/text_keys.h"
#include "management_ui/hunt_notice.h"
#include "management_ui/main_buttons_view.h"
#include "management_ui/main_menu.h"
#include "management_ui/message_body.h"
#include "management_ui/operation_progress_view.h"
#include "management_ui/stats_view.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui.h"

using namespace UiKit;

namespace ManagmentPanel {

namespace {

// The column right of the 880 px map, under the 72 px top bar: the selected
// region's name, then its statistics and its actions.
constexpr float kColumnWidth = 376.0f;
constexpr float kTitleTop = -80.0f;
constexpr float kTitleHeight = 40.0f;  // one line of the normal size
constexpr float kColumnTop = kTitleTop - kTitleHeight - 6.0f;
constexpr float kGap = 6.0f;  // between entries and around them
// Four statistics of 48 px; three buttons of 56 px, ending above the
// tutorial's step panel along the bottom edge.
constexpr float kStatsHeight = 4 * 48.0f + 3 * kGap + 2 * 8.0f;
constexpr float kActionsHeight = 3 * kButtonHeight + 4 * kGap;
constexpr Placement kTitleAt{kTopRight, {-8.0f, kTitleTop}, {kColumnWidth, kTitleHeight}};
constexpr Placement kStatsAt{kTopRight, {-8.0f, kColumnTop}, {kColumnWidth, kStatsHeight}};
constexpr Placement kActionsAt{
    kTopRight, {-8.0f, kColumnTop - kStatsHeight - 8.0f}, {kColumnWidth, kActionsHeight}};

// A list panel: its own rectangle is its backdrop, since every child is an
// entry that a new selection removes.
GameObject& ListPanel(const char* name, Transform& canvas, const Placement& place, float padding) {
    GameObject& panel = Tile(name, canvas, place, Palette::Panel);
    auto& layout = panel.AddComponent<VerticalLayoutGroup>();
    layout.spacing = kGap;
    layout.padding = padding;
    return panel;
}

}  // namespace

void BuildRegionPanels(Transform& canvas, GameView::MainMenu& menu) {
    constexpr int kOperationFontSize = 24;  // the one line worth reading from afar

    GameObject& stats = ListPanel("StatsPanel", canvas, kStatsAt, 8.0f);
    auto& statsView = stats.AddComponent<GameView::StatsView>();
    // Over the empty list while nothing is selected: what to do, in its place.
    GameObject& hint = Panel("NothingSelected", canvas, kStatsAt, Palette::Panel);
    Label("SelectRegionHint", hint.transform(),
          {kCenter, {}, {kColumnWidth - 32.0f, kStatsHeight - 16.0f}}, TextKeys::SelectRegionHint);
    statsView.nothingSelectedHint = hint;
    GameObject& title = Panel("SelectedRegion", canvas, kTitleAt, Palette::Panel);
    statsView.regionName =
        ValueLabel("SelectedRegionName", title.transform(),
                   {kCenter, {}, {kColumnWidth - 24.0f, kTitleHeight}}, 22, Palette::Sand);
    statsView.regionTitle = title;
    title.SetActive(false);
    GameObject& actions = ListPanel("ActionsPanel", canvas, kActionsAt, kGap);
    auto& buttons = actions.AddComponent<GameView::MainButtonsView>();
    // Below the one button an ocean may offer ("Buy Ship"), in the place of the other two.
    constexpr float kHintHeight = 2 * kButtonHeight + 2 * kGap;
    GameObject& huntsHint = Panel("OceanHuntsHint", canvas,
                                  {kTopRight,
                                   {-8.0f, kActionsAt.position.y - kActionsHeight + kHintHeight},
                                   {kColumnWidth, kHintHeight}},
                                  Palette::Panel);
    Text& hintText = Label("OceanHuntsHintText", huntsHint.transform(),
                           {kCenter, {}, {kColumnWidth - 20.0f, kHintHeight - 8.0f}},
                           TextKeys::OceanHuntsHint, LocalizedText::TextSize::Small);
    hintText.minFontSize = kSmallestFontSize;
    huntsHint.SetActive(false);
    buttons.huntsHint = huntsHint;

    // Under the column, clear of the map and the tutorial's steps: a hunt
    // anywhere, with its time left; a tap shows that ocean.
    GameObject& huntNotice =
        Tile("HuntNotice", canvas, {kBottomRight, {-8.0f, 8.0f}, {kColumnWidth, 64.0f}},
             Palette::RustRed);
    Text& noticeText = ValueLabel("HuntNoticeText", huntNotice.transform(),
                                  {kCenter, {}, {kColumnWidth - 16.0f, 60.0f}}, 18);
    noticeText.minFontSize = kSmallestFontSize;
    noticeText.raycastTarget = false;
    auto& notice = canvas.gameObject().AddComponent<GameView::HuntNotice>();
    notice.notice = huntNotice;
    notice.body = noticeText;
    huntNotice.AddComponent<Button>().onClick.AddListener(&notice,
                                                          &GameView::HuntNotice::ShowHuntedOcean);
    huntNotice.SetActive(false);

    GameObject& progress = Panel("OperationProgress", canvas, kActionsAt, Palette::Panel);
    Transform& at = progress.transform();
    auto& view = progress.AddComponent<GameView::OperationProgressView>();
    view.operationName =
        ValueLabel("OperationName", at, {kTop, {0.0f, -6.0f}, {kColumnWidth - 24.0f, 36.0f}},
                   kOperationFontSize, Palette::Sand);
    // The range is the running operation's duration, set when it is shown.
    view.slider = Bar("OperationBar", at, {kTop, {0.0f, -48.0f}, {kColumnWidth - 40.0f, 18.0f}},
                      1.0f, Palette::Gain);
    Text& timeLeft =
        Label("OperationTimeLeft", at, {kTop, {0.0f, -70.0f}, {kColumnWidth - 40.0f, 30.0f}},
              TextKeys::TimeLeft, LocalizedText::TextSize::Normal);
    view.timeLeft = timeLeft.gameObject().AddComponent<MessageBody>();
    view.timeLeft->body = timeLeft;
    Button& cancel =
        MakeButton("CancelOperationBtn", at, {kBottom, {0.0f, 10.0f}, {200.0f, kButtonHeight}},
                   TextKeys::Cancel, Palette::RustRed);
    // As the action buttons do: what the tap is for, then the click.
    cancel.onClick.AddListener(&view, &GameView::OperationProgressView::AskToCancel);
    cancel.onClick.AddListener(&menu, &GameView::MainMenu::PlayButtonSound);

    // Over the whole progress panel, so nothing else can be tapped while it asks.
    GameObject& question =
        Panel("CancelQuestion", at, {kCenter, {}, kActionsAt.size}, Palette::Panel);
    Text& questionText = Label("CancelQuestionText", question.transform(),
                               {kTop, {0.0f, -8.0f}, {kColumnWidth - 24.0f, 96.0f}},
                               TextKeys::CancelQuestion, LocalizedText::TextSize::Normal);
    view.cancelQuestionText = questionText.gameObject().AddComponent<MessageBody>();
    view.cancelQuestionText->body = questionText;
    constexpr Vector2 kChoiceSize{(kColumnWidth - 3.0f * 12.0f) / 2.0f, kButtonHeight};
    Button& stop = MakeButton("ConfirmCancelBtn", question.transform(),
                              {kBottom, {-(kChoiceSize.x + 12.0f) / 2.0f, 10.0f}, kChoiceSize},
                              TextKeys::StopOperation, Palette::RustRed);
    stop.onClick.AddListener(&view, &GameView::OperationProgressView::CancelOperation);
    stop.onClick.AddListener(&menu, &GameView::MainMenu::PlayButtonSound);
    Button& keep = MakeButton("KeepRunningBtn", question.transform(),
                              {kBottom, {(kChoiceSize.x + 12.0f) / 2.0f, 10.0f}, kChoiceSize},
                              TextKeys::KeepRunning);
    keep.onClick.AddListener(&view, &GameView::OperationProgressView::KeepRunning);
    keep.onClick.AddListener(&menu, &GameView::MainMenu::PlayButtonSound);
    question.SetActive(false);
    view.cancelQuestion = question;
    view.OperationButtons = buttons;
    buttons.progressView = view;
    progress.SetActive(false);
}

}  // namespace ManagmentPanel
