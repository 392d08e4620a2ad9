#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/value/date_time.h"
#include "platform/objectstore/flat_buffer_builder.h"

// Helpers of the generated writers. A writer refuses what its reader would refuse, so that no
// stored row can become unreadable: a text that is not UTF-8 fails with a FormatError and a date
// out of range with a RangeError naming "millisecondsSinceEpoch", each naming entity and property.
namespace qv {

objectstore::FbOffset textOffset(objectstore::FlatBufferBuilder& fbb, const std::string& text,
                                 const char* entity, const char* property);
std::optional<objectstore::FbOffset> optionalTextOffset(objectstore::FlatBufferBuilder& fbb,
                                                        const std::optional<std::string>& text,
                                                        const char* entity, const char* property);
objectstore::FbOffset textListOffset(objectstore::FlatBufferBuilder& fbb,
                                     const std::vector<std::string>& texts, const char* entity,
                                     const char* property);
std::optional<objectstore::FbOffset> optionalInt64ListOffset(
    objectstore::FlatBufferBuilder& fbb, const std::optional<std::vector<std::int64_t>>& values);

// Milliseconds since the epoch, rounded towards minus infinity.
std::int64_t dateToMillis(const DateTime& date, const char* entity, const char* property);

}  // namespace qv
