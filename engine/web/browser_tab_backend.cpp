#include "engine/web/browser_tab_backend.h"

#include <emscripten/emscripten.h>

void BrowserTabBackend::Open(const std::string& url) {
    // The game hears of a tap at the next frame, after the browser's event;
    // web_page.js opens the tab at once while the browser still counts the
    // tap, and otherwise inside the next tap's own event.
    EM_ASM({ Module.openTab(UTF8ToString($0)); }, url.c_str());
}
