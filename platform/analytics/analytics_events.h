/*
 * Fixed texts for event names, parameter names, parameter values and a user property, kept
 * together so that senders share one spelling. They are plain char arrays, which the client
 * converts to QString when it sends its own events.
 */
#pragma once

namespace qv::analytics {

// Names the analytics service receives. They must never change: reports are grouped by them.
inline constexpr char kAppOpen[] = "app_open";
// Sent by logScreenView together with kScreenNameParameter, which carries the screen's name.
inline constexpr char kScreenView[] = "screen_view";
inline constexpr char kStartedGame[] = "started_game";
inline constexpr char kExitGame[] = "exit_game";
inline constexpr char kExitAndSaveGame[] = "exit_and_save_game";
inline constexpr char kScoreLogViewed[] = "score_log_viewed";
inline constexpr char kTeamPlayerStatsViewed[] = "team_player_stats_viewed";
inline constexpr char kAggStatsViewChanged[] = "agg_stats_view_changed";

inline constexpr char kScreenNameParameter[] = "screen_name";
inline constexpr char kGameTypeParameter[] = "game_type";
inline constexpr char kPointsParameter[] = "points";
inline constexpr char kLegsParameter[] = "legs";
inline constexpr char kSetsParameter[] = "sets";
inline constexpr char kViewTypeParameter[] = "view_type";

inline constexpr char kTableView[] = "table";
inline constexpr char kGraphView[] = "graph";

inline constexpr char kActiveGameTypeProperty[] = "active_game_type";

}  // namespace qv::analytics
