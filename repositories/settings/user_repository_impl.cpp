/*
 * Finds the user by name or inserts it, as one write transaction on the store's worker, and
 * returns what the store then holds.
 */
#include "repositories/settings/user_repository_impl.h"

#include "platform/objectstore/box.h"
#include "platform/objectstore/store.h"
#include "repositories/frame/worker_transaction.h"
#include "store/schema/query_properties.h"

namespace qv {

UserRepositoryImpl::UserRepositoryImpl(std::shared_ptr<DatabaseHolderContract> holder,
                                       std::shared_ptr<const UserEntityMapper> mapper)
    : holder_(std::move(holder)), mapper_(std::move(mapper)) {}

QFuture<User> UserRepositoryImpl::getOrCreate(User user) {
  // The worker runs a static function, so the mapper is copied and the user moved into the
  // arguments; nothing there depends on this repository object.
  return runInWorker(*holder_->store(), objectstore::TxMode::write,
                     &UserRepositoryImpl::getOrCreateInTransaction,
                     GetOrCreateUserArgs{*mapper_, std::move(user)});
}

User UserRepositoryImpl::getOrCreateInTransaction(objectstore::Store& store,
                                                  const GetOrCreateUserArgs& args) {
  auto& box = store.box<UserModel>();
  auto query = box.query(UserModelQuery::name().equals(args.user->name)).build();
  std::optional<UserModel> found = query.findFirst();
  query.close();
  // An existing row wins: the other fields of the user passed in are not written to it.
  if (found) return args.mapper.toDomain(*found);
  UserModel row = args.mapper.toEntity(args.user);
  const std::int64_t id = box.put(row, objectstore::PutMode::insert);
  // Read back so that the returned user carries the id and values as stored, just as a found one
  // does.
  const std::optional<UserModel> stored = box.get(id);
  if (!stored) throw UserNotFoundFailure();
  return args.mapper.toDomain(*stored);
}

}  // namespace qv
