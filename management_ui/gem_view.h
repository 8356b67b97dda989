#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/ref.h"

class Text;

namespace GameView {

// The player's gems as a plain number. Gems live only in the store, so the
// counter reads it again whenever updateView is raised (after a purchase or a ban).
class GemView : public Component {
public:
    // Raised by whoever changed the stored gems; every gem counter re-reads them.
    static inline Event<> updateView;

    // The label on the same object; taken before the first frame.
    Ref<Text> text;

    void Start() override;
    void OnDestroy() override;

    void UpdateText();
};

}  // namespace GameView
