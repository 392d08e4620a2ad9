import QtQuick

// Holds its Shape (`sourceComponent`) only while it is in a window, so that each time it comes into
// one the Shape is a new object. Qt 6.4.2's software renderer for Shapes (mended in 6.4.3) takes a
// new scene-graph node made at the address of the Shape's node before for that old one, and writes
// into a list it never sized: a crash, met wherever content leaves the window and comes back, as a
// popup's does on every close and open.
Loader {
    active: Window.window !== null
}
