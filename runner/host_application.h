#pragma once

namespace qv {

// What the host sets before its application object exists: the web engine renders through OpenGL
// and shares its resources with the scene graph (the engine itself loads with the first document
// page). Call first in main.
void prepareHostApplication();

// The names that settings and standard paths derive from; call right after the application object
// is made, before anything reads them.
void nameHostApplication();

}  // namespace qv
