// Any text as the JSON of a stored value: every decoder must either decode it or raise its own
// errors (a JSON text error or a mapping error), never crash, hang or read outside the text.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "domain/app_settings.h"
#include "domain/atc_game.h"
#include "domain/atc_game_settings.h"
#include "domain/cricket_aggregated_statistics.h"
#include "domain/cricket_game.h"
#include "domain/cricket_game_settings.h"
#include "domain/user.h"
#include "domain/value/dynamic.h"
#include "domain/value/mapping_error.h"
#include "domain/x01_aggregated_statistics.h"
#include "domain/x01_game.h"
#include "domain/x01_game_settings.h"

namespace {

template <class T>
void decode(std::string_view text) {
  try {
    const T value = T::fromJson(text);
    // What decodes must encode and decode again.
    (void)T::fromJson(value.toJson());
  } catch (const qv::MappingError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    (void)qv::Dynamic::fromJson(text);
  } catch (const std::invalid_argument&) {
    return 0;  // not JSON: the decoders below fail the same way
  }
  decode<qv::X01Game>(text);
  decode<qv::CricketGame>(text);
  decode<qv::AtcGame>(text);
  decode<qv::X01GameSettings>(text);
  decode<qv::CricketGameSettings>(text);
  decode<qv::AtcGameSettings>(text);
  decode<qv::AppSettings>(text);
  decode<qv::User>(text);
  decode<qv::X01PlayerAggregatedStatistics>(text);
  decode<qv::CricketPlayerAggregatedStatistics>(text);
  return 0;
}
