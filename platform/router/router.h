#pragma once

#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/router/route_definition.h"
#include "platform/router/route_stack_model.h"

namespace qv {

// Navigation by named routes over a tree of path segments. The stack starts with the top
// route ("/"). Targets are route names or locations (starting with "/").
//   push: puts the target's page on top of the stack.
//   replace: makes the stack the pages along the target's location (entries already there
//     stay; the last one is rebuilt when an extra is given); dialogs above are removed.
//   pop: removes the top entry, handing its result to whoever opened it.
//   openDialog: puts a dialog entry on top; pages may be pushed above an open dialog.
// A route's leave hook is asked before any navigation removes its page; it answers
// asynchronously and false keeps the page (and cancels that navigation). Screen observers hear
// each page that becomes the top entry (not dialogs, nor a page uncovered by a closing dialog).
// Result handlers get an invalid QVariant when their entry is removed by replace.
// UI thread only. The constructor throws std::invalid_argument for a malformed route table.
class Router : public QObject {
  Q_OBJECT
  Q_PROPERTY(RouteStackModel* stack READ stack CONSTANT)
  Q_PROPERTY(int depth READ depth NOTIFY currentChanged)
  Q_PROPERTY(bool canPop READ canPop NOTIFY currentChanged)
  Q_PROPERTY(QString currentName READ currentName NOTIFY currentChanged)
  Q_PROPERTY(QString currentLocation READ currentLocation NOTIFY currentChanged)
  // Row of the top page in the stack (dialogs skipped): it and the dialogs above it are on screen.
  Q_PROPERTY(int topPageIndex READ topPageIndex NOTIFY currentChanged)

 public:
  using ResultHandler = std::function<void(const QVariant& result)>;
  using LeaveAnswer = std::function<void(bool leave)>;
  using LeaveHook = std::function<void(const RouteEntry& entry, LeaveAnswer answer)>;
  using ScreenObserver = std::function<void(const QString& routeName)>;

  explicit Router(RouterConfig config, QObject* parent = nullptr);
  ~Router() override;

  // Each returns the new entry's id, or -1 for an unknown target.
  Q_INVOKABLE int push(const QString& target, const QVariant& extra = QVariant(),
                       const QJSValue& onResult = QJSValue());
  int push(const QString& target, const QVariant& extra, ResultHandler onResult);
  Q_INVOKABLE int openDialog(const QString& dialog, const QVariant& extra = QVariant(),
                             const QJSValue& onResult = QJSValue());
  int openDialog(const QString& dialog, const QVariant& extra, ResultHandler onResult);

  // False for an unknown target; otherwise done, or waiting for a leave hook.
  Q_INVOKABLE bool replace(const QString& target, const QVariant& extra = QVariant());
  // False when only the top route is left; otherwise done, or waiting for a leave hook.
  Q_INVOKABLE bool pop(const QVariant& result = QVariant());

  // The location of a route name, or an empty text for an unknown one.
  Q_INVOKABLE QString locationOf(const QString& name) const;

  // Ends the router with the app: every entry goes and its face is deleted at once, not later, as
  // no event loop runs to do that any more; what a face holds (controllers, their reads on the
  // store's worker) so ends before the app's services go. Nothing is asked or told on the way.
  void close();

  void setLeaveHook(const QString& routeName, LeaveHook hook);
  void addScreenObserver(ScreenObserver observer);

  RouteStackModel* stack() { return &model_; }
  const QList<RouteEntry>& entries() const { return model_.entries(); }
  int depth() const { return int(model_.entries().size()); }
  bool canPop() const { return depth() > 1; }
  // Name and location of the top page (dialogs skipped).
  QString currentName() const;
  QString currentLocation() const;
  int topPageIndex() const;

 signals:
  void currentChanged();
  void entryClosed(int entryId, const QVariant& result);

 private:
  struct Node {
    RouteDefinition route;
    QString location;
    int parent = -1;
  };
  struct Navigation {
    bool isPop = false;
    int entryId = 0;  // pop: the entry removed with everything above it
    QVariant result;
    int node = -1;  // replace: the target route
    QVariant extra;
    QSet<int> approved;  // entries whose leave hook said yes
  };

  int resolve(const QString& target) const;
  RouteEntry makeEntry(int node, const QVariant& extra);
  int add(RouteEntry entry, ResultHandler onResult);
  void run(Navigation navigation);
  ResultHandler handlerFor(const QJSValue& callback);

  std::vector<Node> nodes_;
  QHash<QString, int> byName_;
  QString emptyPage_;
  std::vector<DialogDefinition> dialogs_;
  RouteStackModel model_;
  int nextId_ = 1;
  QHash<int, ResultHandler> results_;
  QHash<QString, LeaveHook> leaveHooks_;
  QSet<int> asking_;
  std::vector<ScreenObserver> observers_;
  // Shared with the faces' deleters, which may outlive the router.
  std::shared_ptr<bool> closed_ = std::make_shared<bool>(false);
};

}  // namespace qv
