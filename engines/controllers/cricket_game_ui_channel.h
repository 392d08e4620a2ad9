#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

#include "engines/controllers/save_failure.h"
#include "platform/controller/notice_channel.h"

namespace qv {

struct CricketMatchStartedNotice {
  static constexpr std::string_view kTypeName = "CricketMatchStartedNotice";
};
struct CricketLegWonNotice {
  static constexpr std::string_view kTypeName = "CricketLegWonNotice";
};
struct CricketSetWonNotice {
  static constexpr std::string_view kTypeName = "CricketSetWonNotice";
};
struct CricketMatchFinishedNotice {
  static constexpr std::string_view kTypeName = "CricketMatchFinishedNotice";
};
// The position of the participant to throw in play order (-1 for none), after every turn.
struct CricketTurnIndexNotice {
  static constexpr std::string_view kTypeName = "CricketTurnIndexNotice";
  std::int64_t index = -1;
};
struct CricketParticipantIndexNotice {
  static constexpr std::string_view kTypeName = "CricketParticipantIndexNotice";
  std::int64_t index = -1;
};
// The number of the dart just entered (0 for a miss).
struct CricketDartNotice {
  static constexpr std::string_view kTypeName = "CricketDartNotice";
  std::int64_t number = 0;
};
// The game could not be stored; the screen tells the user, who may try again.
struct CricketSaveFailedNotice {
  static constexpr std::string_view kTypeName = "CricketSaveFailedNotice";
  SaveFailure failure;
};
using CricketUiNotice =
    std::variant<CricketMatchStartedNotice, CricketLegWonNotice, CricketSetWonNotice,
                 CricketMatchFinishedNotice, CricketTurnIndexNotice, CricketParticipantIndexNotice,
                 CricketDartNotice, CricketSaveFailedNotice>;

struct CricketUiNotices {
  using Notice = CricketUiNotice;
  static constexpr std::string_view kChannelTypeName = "CricketGameUiChannelContract";
};
// The notices of the Cricket game controllers to their screens.
using CricketGameUiChannel = NoticeChannel<CricketUiNotices>;

}  // namespace qv
