#pragma once

#include "platform/video.h"

// The opening's intro "video": a 14-second sequence drawn with the game's own
// UI: whales swimming on open sea, a whaling ship closing in, and the
// organisation's emblem rising between them. Made once per process.
VideoClipHandle IntroClip();
