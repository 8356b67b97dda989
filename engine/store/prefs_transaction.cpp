/*
 * Nested scopes on one Prefs share a single transaction, begun by the first and settled by the
 * last to close.
 */
#include "platform/prefs_transaction.h"

PrefsTransaction::PrefsTransaction(Prefs& prefs) : prefs_(prefs) {
    if (prefs_.openScopes_++ == 0) {
        prefs_.scopeAbandoned_ = false;
        prefs_.BeginTransaction();
    }
}

PrefsTransaction::~PrefsTransaction() {
    if (!open_) return;
    if (--prefs_.openScopes_ == 0) {
        prefs_.RollBackTransaction();
    } else {
        // The outer scope's Commit will then roll back everything, inner commits included.
        prefs_.scopeAbandoned_ = true;
    }
}

bool PrefsTransaction::Commit() {
    if (!open_) return false;
    open_ = false;
    if (--prefs_.openScopes_ > 0) return !prefs_.scopeAbandoned_;
    if (prefs_.scopeAbandoned_) {
        prefs_.RollBackTransaction();
        return false;
    }
    return prefs_.CommitTransaction();
}
