#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/controller/listener_list.h"
#include "platform/controller/scheduler.h"
#include "platform/controller/subscription.h"

namespace qv {

class ControllerBase;

// The controller a notice came from; compared by identity only, never dereferenced by the channel.
using NoticeSender = const ControllerBase*;

// One-shot notices from the controllers of one game family to their screens, shared by all of them
// (one lazy singleton per family). `Family` names the notice type (`Notice`, usually a std::variant
// of small structs with a kTypeName) and the channel's locator name (`kChannelTypeName`).
//
// Each notice carries its sender, so a screen listens to its own controller only (listenTo) and
// never answers a question another controller asked. A notice is delivered later than the post, in
// posting order, to the listeners subscribed when it was posted; nothing is stored or replayed.
// UI thread only.
template <class Family>
class NoticeChannel {
 public:
  using Notice = typename Family::Notice;
  static constexpr std::string_view kTypeName = Family::kChannelTypeName;

  explicit NoticeChannel(std::shared_ptr<Scheduler> scheduler = nullptr)
      : scheduler_(scheduler ? std::move(scheduler) : defaultScheduler()) {}
  NoticeChannel(const NoticeChannel&) = delete;
  NoticeChannel& operator=(const NoticeChannel&) = delete;

  // Every notice, whoever sent it.
  Subscription listen(std::function<void(const Notice&)> listener) {
    return listeners_.add(
        [listener = std::move(listener)](const Notice& notice, const NoticeSender&) { listener(notice); });
  }
  // Every notice with its sender.
  Subscription listen(std::function<void(const Notice&, NoticeSender)> listener) {
    return listeners_.add([listener = std::move(listener)](const Notice& notice, const NoticeSender& sender) {
      listener(notice, sender);
    });
  }
  // The notices of `sender` only.
  Subscription listenTo(NoticeSender sender, std::function<void(const Notice&)> listener) {
    return listeners_.add(
        [sender, listener = std::move(listener)](const Notice& notice, const NoticeSender& from) {
          if (from == sender) listener(notice);
        });
  }

  void post(NoticeSender sender, Notice notice) {
    auto listeners = listeners_.snapshot();
    if (listeners.empty()) return;
    scheduler_->post([listeners = std::move(listeners), sender, notice = std::move(notice)] {
      listeners.notify(notice, sender);
    });
  }

 private:
  std::shared_ptr<Scheduler> scheduler_;
  ListenerList<Notice, NoticeSender> listeners_;
};

}  // namespace qv
