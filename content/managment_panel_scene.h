#pragma once

// The management map: both companies, the handler that reaches them, and the
// first-run seeding of the store.
void BuildManagmentPanel();
