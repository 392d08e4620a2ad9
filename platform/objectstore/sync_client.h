#pragma once

namespace qv::objectstore {

// The client that keeps a store in step with a sync server. This store has no synchronisation, so
// the type has no values: nothing can make one, and a field that holds one stays unset.
class SyncClient final {
 public:
  static constexpr bool kAvailable = false;

  SyncClient() = delete;
};

}  // namespace qv::objectstore
