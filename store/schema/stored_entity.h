#pragma once

namespace qv {

// Base of every stored entity class. It declares nothing: the generated classes hold their own id,
// uid, values and links.
struct StoredEntity {};

}  // namespace qv
