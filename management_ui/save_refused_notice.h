#pragma once

#include "frontend/localized_text.h"
#include "management_ui/message_body.h"
#include "platform/component.h"
#include "platform/scene.h"

// Tells the player, over the map, what became of a save that could not be
// used. Either its last good copy took its place (the notice says from when,
// and that what was played after it is lost), or it was read but there is no
// room to write it (a full disk or the file size limit, said as the case is:
// play is kept in memory until there is room), or the game runs on a store in
// memory and nothing done in this session will be kept. The notice's object
// is active when the scene loads and hides itself before its first frame
// unless the save was refused; its button closes it.
class SaveRefusedNotice : public Component {
public:
    // The labels that change when a copy was restored or there is no room;
    // without them the notice speaks of a refused save only.
    Ref<LocalizedText> title;
    Ref<MessageBody> body;
    Ref<LocalizedText> button;

    void Start() override;
    void Hide();
};
