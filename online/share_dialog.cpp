/*
 * Listens for share requests from Awake until OnDestroy, fills and shows the panel for each one,
 * and passes the player's choice back through Social::CompleteShare.
 */
#include "online/share_dialog.h"

#include "platform/game_object.h"

namespace {

void SetText(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void ShareDialog::Awake() {
    opened_ = ScopedListener<const FeedShareContent&>(
        Social::Current().onShowShareDialog,
        [this](const FeedShareContent& content) { Show(content); });
    if (dialog) dialog->SetActive(false);
}

void ShareDialog::OnDestroy() {
    opened_.Reset();
    Social& social = Social::Current();
    // A share already answered is no longer open, so it does not get a second answer here.
    if (social.shareOpen()) social.CompleteShare(false);
}

void ShareDialog::Show(const FeedShareContent& content) {
    SetText(linkNameText, content.linkName);
    SetText(captionText, content.linkCaption);
    SetText(descriptionText, content.linkDescription);
    SetText(linkText, content.link);
    if (dialog) dialog->SetActive(true);
}

void ShareDialog::Post() { Answer(true); }
void ShareDialog::Cancel() { Answer(false); }

void ShareDialog::Answer(bool posted) {
    // Hidden before completing, so a share opened during CompleteShare would keep its panel
    // visible.
    if (dialog) dialog->SetActive(false);
    Social::Current().CompleteShare(posted);
}
