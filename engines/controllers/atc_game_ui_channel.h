#pragma once

#include <string_view>
#include <variant>

#include "engines/controllers/save_failure.h"
#include "platform/controller/notice_channel.h"

namespace qv {

struct AtcMatchStartedNotice {
  static constexpr std::string_view kTypeName = "AtcMatchStartedNotice";
};
struct AtcTurnNotice {
  static constexpr std::string_view kTypeName = "AtcTurnNotice";
};
struct AtcLegWonNotice {
  static constexpr std::string_view kTypeName = "AtcLegWonNotice";
};
struct AtcSetWonNotice {
  static constexpr std::string_view kTypeName = "AtcSetWonNotice";
};
struct AtcMatchFinishedNotice {
  static constexpr std::string_view kTypeName = "AtcMatchFinishedNotice";
};
// The game could not be stored; the screen tells the user, who may try again.
struct AtcSaveFailedNotice {
  static constexpr std::string_view kTypeName = "AtcSaveFailedNotice";
  SaveFailure failure;
};
using AtcUiNotice = std::variant<AtcMatchStartedNotice, AtcTurnNotice, AtcLegWonNotice, AtcSetWonNotice,
                                 AtcMatchFinishedNotice, AtcSaveFailedNotice>;

struct AtcUiNotices {
  using Notice = AtcUiNotice;
  static constexpr std::string_view kChannelTypeName = "AtcGameUiChannelContract";
};
// The notices of the Around-the-clock game controllers to their screens.
using AtcGameUiChannel = NoticeChannel<AtcUiNotices>;

}  // namespace qv
