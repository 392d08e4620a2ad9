// The steps of a recovery, in the order recoverStore takes them over one RecoveryContext.
#pragma once

#include "platform/objectstore/recovery/raw_target.h"
#include "platform/objectstore/recovery/recovery_context.h"
#include "platform/objectstore/store_model.h"

namespace qv::objectstore::recovery {

// Rows first, through a store opened on the target, which makes their links' lists and its indexes
// anew: what the trees still reach, then, where the walk met damage or the file has no header left,
// every row that proves itself on a page the trees no longer reach and the newest free list does
// not name. Then how many rows the damaged store held.
void takeRows(RecoveryContext& context, StoreModel model);

// The lists the trees still reach: an entry naming a lost row stays where it marks its owner as
// damaged; the rest the rows have made already. Gathers the relations' sides for matchRelations.
void takeLists(RecoveryContext& context, const RawTarget& target);

// A relation's two sides, each made whole from the other where it can be, and listed with an id no
// row takes where neither can say what a row held.
void matchRelations(RecoveryContext& context, const RawTarget& target);

// The id sequences: no new row may take the id of a lost one that a list still names.
void putSequences(RecoveryContext& context, const RawTarget& target);

}  // namespace qv::objectstore::recovery
