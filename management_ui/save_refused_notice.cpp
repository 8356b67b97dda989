/*
 * Shows the notice only while the current store replaces a refused save.
 */
#include "management_ui/save_refused_notice.h"

#include "platform/prefs.h"

void SaveRefusedNotice::Start() { gameObject().SetActive(Prefs::Current().replacesRefusedSave()); }

void SaveRefusedNotice::Hide() { gameObject().SetActive(false); }
