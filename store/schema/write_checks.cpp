/*
 * Checks an entity's texts and dates on their way into storage and turns texts and lists into
 * FlatBuffer offsets. Every text passes checkText before the builder sees it, and a failure leaves
 * by exception, so a caller gets either a usable value or none.
 */
#include "store/schema/write_checks.h"

#include <string>

#include "platform/objectstore/errors.h"
#include "platform/objectstore/table_reader.h"

namespace qv {

namespace {

void checkText(const std::string& text, const char* entity, const char* property) {
  if (!objectstore::isValidUtf8(text)) {
    throw objectstore::FormatError(std::string("Text of ") + entity + "." + property + " is not valid UTF-8");
  }
}

}  // namespace

objectstore::FbOffset textOffset(objectstore::FlatBufferBuilder& fbb, const std::string& text,
                                 const char* entity, const char* property) {
  checkText(text, entity, property);
  return fbb.createString(text);
}

std::optional<objectstore::FbOffset> optionalTextOffset(objectstore::FlatBufferBuilder& fbb,
                                                        const std::optional<std::string>& text,
                                                        const char* entity, const char* property) {
  if (!text) return std::nullopt;
  return textOffset(fbb, *text, entity, property);
}

objectstore::FbOffset textListOffset(objectstore::FlatBufferBuilder& fbb,
                                     const std::vector<std::string>& texts, const char* entity,
                                     const char* property) {
  // All texts are checked before the vector is begun, so one bad entry adds nothing of this list
  // to the builder.
  for (const auto& text : texts) checkText(text, entity, property);
  return fbb.createStringVector(texts);
}

std::optional<objectstore::FbOffset> optionalInt64ListOffset(
    objectstore::FlatBufferBuilder& fbb, const std::optional<std::vector<std::int64_t>>& values) {
  // Only an absent list gives no offset; a present but empty one is still written.
  if (!values) return std::nullopt;
  return fbb.createInt64Vector(*values);
}

std::int64_t dateToMillis(const DateTime& date, const char* entity, const char* property) {
  const std::int64_t millis = objectstore::millisFromMicros(date.microsecondsSinceEpoch());
  // The limits are inclusive and apply after rounding down: one microsecond below the lower limit
  // is refused, while one above the upper limit rounds back onto it and passes.
  if (millis > DateTime::kMaxMilliseconds || millis < -DateTime::kMaxMilliseconds) {
    throw objectstore::RangeError(
        "millisecondsSinceEpoch",
        std::string("Date of ") + entity + "." + property + " is out of range: " + std::to_string(millis));
  }
  return millis;
}

}  // namespace qv
