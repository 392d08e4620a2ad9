#pragma once

class QQmlApplicationEngine;

namespace qv {

// With QUORVEL_EXIT_AFTER_FIRST_FRAME set in the environment, the first window `engine` creates
// reports its first drawn frame on standard output as "first_frame rss_kib=<resident memory>" and
// the application then quits: how the start-up bench times a start. Otherwise does nothing. Call
// before the engine loads its root.
void exitAfterFirstFrameIfAsked(QQmlApplicationEngine& engine);

}  // namespace qv
