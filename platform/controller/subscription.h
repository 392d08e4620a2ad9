#pragma once

#include <functional>

namespace qv {

// A handle on one listener of a stream. Cancels on destruction or on cancel(), whichever comes first;
// cancelling after the source is gone does nothing. Move-only; UI thread only.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel);
  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription();

  void cancel();
  bool isActive() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

}  // namespace qv
