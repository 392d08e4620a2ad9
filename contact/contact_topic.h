#pragma once

#include <QString>

namespace qv {

// What a message to the developer is about, in the order the form lists them.
enum class ContactTopic { generalFeedback, bugReport, featureRequest, other };

// The fixed English label the feedback event carries ("Bug Report", ...).
QString contactTopicEnglishLabel(ContactTopic topic);

}  // namespace qv
