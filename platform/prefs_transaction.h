#pragma once

#include "platform/prefs.h"

// A scope whose writes to the store are kept together or not at all: every
// write inside is read back at once, and Commit keeps them all in one step (a
// kill before it keeps none). A result spanning keys, such as a mission's
// booking, is written in one scope, so a restart never finds it half done.
//
// Scopes nest by joining the outermost: only its Commit writes. An inner scope
// ended without Commit leaves the whole one to be rolled back, because its part
// of the result is then missing; an inner Commit only says that nothing failed
// so far. Joining, rather than refusing a nested scope, lets a piece of a
// result that is kept whole on its own (a company's ledger) be part of a
// larger one without knowing it.
class PrefsTransaction {
public:
    explicit PrefsTransaction(Prefs& prefs);
    // A scope not committed is rolled back: the store reads as before it began.
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

    // Keeps the scope's writes; false when they were not kept (an inner scope
    // was abandoned), and the store then reads as it did before the scope. A
    // file that cannot take them now (a full disk) keeps them in memory, still
    // together, and writes them as one once it can. A second call does
    // nothing and says false.
    bool Commit();

private:
    Prefs& prefs_;
    bool open_ = true;
};
