/*
 * Turns a topic into an untranslated English string with a single switch.
 */
#include "contact/contact_topic.h"

namespace qv {

QString contactTopicEnglishLabel(ContactTopic topic) {
  switch (topic) {
    case ContactTopic::generalFeedback:
      return QStringLiteral("General Feedback");
    case ContactTopic::bugReport:
      return QStringLiteral("Bug Report");
    case ContactTopic::featureRequest:
      return QStringLiteral("Feature Request");
    case ContactTopic::other:
      return QStringLiteral("Other");
  }
  // Only a value outside the four enumerators, such as a cast integer, gets here.
  return QStringLiteral("Other");
}

}  // namespace qv
