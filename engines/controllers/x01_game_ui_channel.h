#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

#include "engines/controllers/save_failure.h"
#include "engines/x01/apply_x01_visit.h"
#include "platform/controller/notice_channel.h"

namespace qv {

struct X01MatchStartedNotice {
  static constexpr std::string_view kTypeName = "X01MatchStartedNotice";
};
// The questions about the visit just booked; the answer names `visit`.
struct X01AskDartsAtDoubleNotice {
  static constexpr std::string_view kTypeName = "X01AskDartsAtDoubleNotice";
  std::int64_t maxDartsAtDouble = 0;
  AnyX01Visit visit;
};
struct X01AskCheckoutDartsNotice {
  static constexpr std::string_view kTypeName = "X01AskCheckoutDartsNotice";
  std::int64_t minDartsToFinish = 0;
  std::int64_t maxDartsAtDouble = 0;
  AnyX01Visit visit;
};
// Enter was pressed on a total double-in refuses: the visit must begin with a double.
struct X01ScoreNotAllowedNotice {
  static constexpr std::string_view kTypeName = "X01ScoreNotAllowedNotice";
  std::int64_t total = 0;
};
struct X01MatchFinishedNotice {
  static constexpr std::string_view kTypeName = "X01MatchFinishedNotice";
};
// The game could not be stored; the screen tells the user, who may try again.
struct X01SaveFailedNotice {
  static constexpr std::string_view kTypeName = "X01SaveFailedNotice";
  SaveFailure failure;
};
using X01UiNotice = std::variant<X01MatchStartedNotice, X01AskDartsAtDoubleNotice, X01AskCheckoutDartsNotice,
                                 X01ScoreNotAllowedNotice, X01MatchFinishedNotice, X01SaveFailedNotice>;

struct X01UiNotices {
  using Notice = X01UiNotice;
  static constexpr std::string_view kChannelTypeName = "X01GameUiChannelContract";
};
// The notices of the X01 game controllers to their screens.
using X01GameUiChannel = NoticeChannel<X01UiNotices>;

}  // namespace qv
