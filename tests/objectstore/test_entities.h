#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/objectstore/query.h"
#include "platform/objectstore/store.h"
#include "platform/objectstore/to_many_link.h"
#include "platform/objectstore/to_one_link.h"

// Test entities of the object store, bound by hand the way generated bindings will be.
namespace qv::testing {

// Every value type: bool, long, nullable double, text, nullable text, date, text list, nullable long
// list and nullable long. Property 9 is retired and 13 is the retired last one, so the table has 14
// slots of which 9 and 13 (slots 8 and 12) stay empty.
struct Note {
  std::int64_t id = 0;
  std::string uid;
  bool flag = false;
  std::int64_t count = 0;
  std::optional<double> ratio;
  std::string title;
  std::optional<std::string> label;
  std::int64_t whenMicros = 0;
  std::vector<std::string> tags;
  std::optional<std::vector<std::int64_t>> history;
  std::optional<std::int64_t> dartsAtDouble;
};

struct Pet;
struct Club;

// Owner of pets: `pets` is the backlink of Pet.owner.
struct Owner {
  std::int64_t id = 0;
  std::string uid;
  std::string name;
  objectstore::ToManyLink<Pet> pets;
};

// A club: `members` is the backlink of the standalone relation Pet.clubs.
struct Club {
  std::int64_t id = 0;
  std::string uid;
  std::string name;
  objectstore::ToManyLink<Pet> members;
};

// A pet: to-one `owner` (stored as ownerId) and the standalone to-many relation `clubs`.
struct Pet {
  std::int64_t id = 0;
  std::string uid;
  std::string name;
  objectstore::ToOneLink<Owner> owner;
  objectstore::ToManyLink<Club> clubs;
};

// Entity ids of the test model.
inline constexpr std::uint32_t kNoteEntity = 1;
inline constexpr std::uint32_t kOwnerEntity = 2;
inline constexpr std::uint32_t kPetEntity = 3;
inline constexpr std::uint32_t kClubEntity = 4;
inline constexpr std::uint32_t kPetOwnerProperty = 4;
inline constexpr std::uint32_t kPetClubsRelation = 1;

// Called by the Pet writer with the pet as the writer sees it (to observe the order of put steps).
std::function<void(const Pet&)>& petWriteSpy();

objectstore::StoreSchema testSchema();
objectstore::StoreModel testModel();
std::unique_ptr<objectstore::Store> openTestStore(const std::filesystem::path& dir);

struct NoteQuery {
  static const objectstore::IntegerQueryProperty<Note>& id();
  static const objectstore::StringQueryProperty<Note>& title();
  static const objectstore::IntegerQueryProperty<Note>& count();
  static const objectstore::DateQueryProperty<Note>& when();
};
struct OwnerQuery {
  static const objectstore::IntegerQueryProperty<Owner>& id();
  static const objectstore::StringQueryProperty<Owner>& name();
};
struct PetQuery {
  static const objectstore::IntegerQueryProperty<Pet>& id();
  static const objectstore::StringQueryProperty<Pet>& name();
  static const objectstore::ToOneQueryProperty<Pet, Owner>& owner();
  static const objectstore::ToManyQueryProperty<Pet, Club>& clubs();
};
struct ClubQuery {
  static const objectstore::IntegerQueryProperty<Club>& id();
  static const objectstore::StringQueryProperty<Club>& name();
};

}  // namespace qv::testing
