#pragma once

// The management map: both companies, the handler that reaches them, the
// first-run seeding of the store, and the UI shell on one canvas (counters,
// messages, the upgrade shop, the view's screens behind their doors, the
// options bar and the tutorials).
void BuildManagmentPanel();
