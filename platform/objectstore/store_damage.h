#pragma once

#include "platform/objectstore/errors.h"

namespace qv::objectstore {

// True when the store could not be opened because its data file is damaged (a page, a header or
// the stored model that fails its check): recoverStore may still bring back what it holds. Any
// other storage failure (a folder that cannot be read, a full disk, no store at all) is not damage.
bool isDamagedStore(const StorageError& error) noexcept;

// True when the store could not be opened because of a file in its folder: damaged (isDamagedStore),
// damaged without a row left, not a store at all (another program's file, one cut inside its headers)
// or of another store version.
// Moving the folder aside lets a new store start; a folder that cannot be read or a full disk is not
// such a failure.
bool isUnopenableStoreFile(const StorageError& error) noexcept;

}  // namespace qv::objectstore
