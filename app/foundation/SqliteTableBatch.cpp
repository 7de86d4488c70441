/*
 * Opens the store, begins one transaction and holds the connection until the batch ends.
 */
#include "app/foundation/SqliteTableBatch.h"

#include "app/foundation/sqliteObject.h"

SqliteTableBatch::SqliteTableBatch(sqliteObject& store) : store_(store) {
  if (!store_.openSQLite()) return;
  transaction_.emplace(store_);
  if (!transaction_->began()) {
    transaction_.reset();
    store_.closeSQLite();
    return;
  }
  store_.heldOpen_ = true;
  held_ = true;
}

SqliteTableBatch::~SqliteTableBatch() {
  if (!held_) return;
  // Runs before the close below, because COMMIT needs the open connection.
  transaction_->commit();
  transaction_.reset();
  store_.heldOpen_ = false;
  store_.closeSQLite();
}
