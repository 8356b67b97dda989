#include "platform/device.h"

namespace {

// The indicator is the device's, not a scene's: it stays up across loads
// until someone hides it.
bool busyShown = false;

}  // namespace

void BusyIndicator::Show() { busyShown = true; }
void BusyIndicator::Hide() { busyShown = false; }
bool BusyIndicator::shown() { return busyShown; }
