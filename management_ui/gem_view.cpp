/*
 * Copies the stored gem count into a label at start and whenever the shared updateView event is
 * raised.
 */
#include "management_ui/gem_view.h"

#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "progress/store_keys.h"

#include <string>

namespace GameView {

void GemView::Start() {
    text = GetComponent<Text>();
    UpdateText();
    updateView.AddListener(this, &GemView::UpdateText);
}

// updateView is static and outlives this counter, so the listener has to go.
void GemView::OnDestroy() { updateView.RemoveListener(this, &GemView::UpdateText); }

void GemView::UpdateText() {
    if (text) text->text = std::to_string(Prefs::Current().GetInt(StoreKeys::Gems, 0));
}

}  // namespace GameView
