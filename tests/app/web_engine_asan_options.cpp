// Linked into the document-page tests of the sanitized build only. Qt WebEngine's own teardown
// (its view's private part deleting the web contents adapter) frees an object through a pointer of
// another size; every frame is inside libQt6WebEngineCore. Turning that one check off here keeps it
// on for every other test program. Options given in ASAN_OPTIONS still apply on top.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
