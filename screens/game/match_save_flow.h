#pragma once

#include <QFuture>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "domain/user.h"

namespace qv {

// The save of a finished match by its page, the same for every game: it waits for the user when
// none is loaded yet (a match can finish first), runs one save at a time, and remembers which game
// was stored so a rematch is never taken for saved. A failed save leaves it ready for a retry; the
// failure itself reaches the page as its controller's notice. UI thread only.
class MatchSaveFlow : public QObject {
  Q_OBJECT

 public:
  struct Hooks {
    std::function<std::optional<User>()> currentUser;
    // Asks the controller to save its game for the user; true once stored.
    std::function<QFuture<bool>(const User&)> requestSave;
    std::function<std::string()> gameUid;
    std::function<bool()> finished;
  };
  explicit MatchSaveFlow(Hooks hooks, QObject* parent = nullptr);

  bool saving() const { return saving_; }
  bool saved() const;
  // Starts saving the finished game unless a save runs or it is stored already.
  void save();

 Q_SIGNALS:
  void stateChanged();

 private:
  void start();

  Hooks hooks_;
  // Polls for the user while a finished match waits for one to be saved for.
  QTimer userWait_;
  bool saving_ = false;
  std::string savedUid_;
};

}  // namespace qv
