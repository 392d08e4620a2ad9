#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "domain/user.h"
#include "engines/controllers/save_completer.h"

namespace qv {

// The save of a finished match from its screen, the same for every game: it is made for the
// current user, waiting for one while none is loaded (a match that finished early is never left
// unsaved); one save runs at a time; the game saved is remembered by its uid, so a rematch is not
// taken for stored. A failure reaches the screen as its controller's save-failed notice; the save
// can then be started again. UI thread only.
class MatchSaveRunner : public QObject {
  Q_OBJECT

 public:
  using CurrentUser = std::function<std::optional<User>()>;
  // Hands the save to the controller: the user and the completer it answers.
  using Request = std::function<void(const User&, std::shared_ptr<SaveCompleter>)>;

  MatchSaveRunner(CurrentUser currentUser, Request request, QObject* parent = nullptr);

  // Starts saving the game with this uid unless a save runs or that game is stored already.
  void save(const std::string& gameUid);
  bool saving() const { return saving_; }
  bool isSaved(const std::string& gameUid) const { return !gameUid.empty() && savedUid_ == gameUid; }

 Q_SIGNALS:
  // A save started or ended (stored or not).
  void stateChanged();

 private:
  void attempt();

  CurrentUser currentUser_;
  Request request_;
  // Polls for the user while a finished match waits for one to be saved for.
  QTimer userWait_;
  bool saving_ = false;
  std::string pendingUid_;
  std::string savedUid_;
};

}  // namespace qv
