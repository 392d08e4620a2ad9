#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <variant>

#include "platform/controller/listener_list.h"
#include "platform/controller/scheduler.h"
#include "platform/controller/subscription.h"

namespace qv {

struct X01MatchStartedNotice {
  static constexpr std::string_view kTypeName = "X01MatchStartedNotice";
};
struct X01AskDartsAtDoubleNotice {
  static constexpr std::string_view kTypeName = "X01AskDartsAtDoubleNotice";
  std::int64_t maxDartsAtDouble = 0;
};
struct X01AskCheckoutDartsNotice {
  static constexpr std::string_view kTypeName = "X01AskCheckoutDartsNotice";
  std::int64_t minDartsToFinish = 0;
  std::int64_t maxDartsAtDouble = 0;
};
struct X01MatchFinishedNotice {
  static constexpr std::string_view kTypeName = "X01MatchFinishedNotice";
};
// The game could not be stored; the screen tells the user, who may try again.
struct X01SaveFailedNotice {
  static constexpr std::string_view kTypeName = "X01SaveFailedNotice";
};
using X01UiNotice = std::variant<X01MatchStartedNotice, X01AskDartsAtDoubleNotice, X01AskCheckoutDartsNotice,
                                 X01MatchFinishedNotice, X01SaveFailedNotice>;

// One-shot notices from the X01 game controllers to their screens, shared by all of them. A notice
// is delivered later than the post, in posting order, to the listeners subscribed when it was
// posted; nothing is stored or replayed. UI thread only.
class X01GameUiChannel {
 public:
  static constexpr std::string_view kTypeName = "X01GameUiChannelContract";

  explicit X01GameUiChannel(std::shared_ptr<Scheduler> scheduler = nullptr);

  Subscription listen(std::function<void(const X01UiNotice&)> listener);

  void matchStarted() { post(X01MatchStartedNotice{}); }
  void askDartsAtDouble(std::int64_t maxDartsAtDouble) { post(X01AskDartsAtDoubleNotice{maxDartsAtDouble}); }
  void askCheckoutDarts(std::int64_t minDartsToFinish, std::int64_t maxDartsAtDouble) {
    post(X01AskCheckoutDartsNotice{minDartsToFinish, maxDartsAtDouble});
  }
  void matchFinished() { post(X01MatchFinishedNotice{}); }
  void saveFailed() { post(X01SaveFailedNotice{}); }

 private:
  void post(X01UiNotice notice);

  std::shared_ptr<Scheduler> scheduler_;
  ListenerList<X01UiNotice> listeners_;
};

}  // namespace qv
