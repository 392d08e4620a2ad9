/*
 * Defines the test model of notes, owners, pets and clubs that the store tests open: its schema,
 * the functions that turn objects into stored tables and back, and the properties used in queries.
 * A put calls an entity's writer, which fills a FlatBuffers table; a get calls its reader, which
 * rebuilds the object and attaches its links to the store so that they can load later. Schema,
 * writer and reader must agree on one rule: a property is kept in the slot numbered one below its
 * id. Owner and Club write nothing for their lists, which are derived from the links kept on the
 * pet's side.
 */
#include "tests/objectstore/test_entities.h"

#include "platform/objectstore/table_reader.h"

namespace qv::testing {
namespace os = objectstore;
using os::PropertyType;

namespace {

// Leaves both trailing optionals empty: a plain property has no index id and no target entity.
os::PropertySchema prop(std::uint32_t id, std::uint64_t uid, const char* name, PropertyType type,
                        std::uint32_t flags = 0) {
  return {{id, uid}, name, type, flags, std::nullopt, std::nullopt};
}

// Holds the id of the target object and, unlike a plain property, carries its own index id and the
// target's entity name.
os::PropertySchema relationProp(std::uint32_t id, std::uint64_t uid, const char* name, os::SchemaId index,
                                const char* target) {
  return {{id, uid},
          name,
          PropertyType::relation,
          os::PropertyFlags::indexed | os::PropertyFlags::indexPartialSkipZero,
          index,
          target};
}

// Stored ids and uids of the test model: they name data on disk and must never change.
os::StoreSchema makeSchema() {
  os::StoreSchema s;
  // The last property id may lie above the highest one listed, here 13 against 12, but not below
  // it, or the open fails. Id 9 is absent as well, so slot 8 stays unused in the writer and
  // reader.
  s.entities.push_back(
      {{kNoteEntity, 1001},
       "Note",
       {13, 1113},
       {prop(1, 1101, "id", PropertyType::int64, os::PropertyFlags::id),
        prop(2, 1102, "uid", PropertyType::string), prop(3, 1103, "flag", PropertyType::boolean),
        prop(4, 1104, "count", PropertyType::int64), prop(5, 1105, "ratio", PropertyType::float64),
        prop(6, 1106, "title", PropertyType::string), prop(7, 1107, "label", PropertyType::string),
        prop(8, 1108, "when", PropertyType::date), prop(10, 1110, "tags", PropertyType::stringVector),
        prop(11, 1111, "history", PropertyType::int64Vector),
        prop(12, 1112, "dartsAtDouble", PropertyType::int64)},
       {},
       {}});
  // The pets entry is a backlink: it names the source entity and its link, and takes no property
  // of its own, so the last property id stays 3.
  s.entities.push_back(
      {{kOwnerEntity, 2001},
       "Owner",
       {3, 2103},
       {prop(1, 2101, "id", PropertyType::int64, os::PropertyFlags::id),
        prop(2, 2102, "uid", PropertyType::string), prop(3, 2103, "name", PropertyType::string)},
       {},
       {{"pets", "Pet", "owner"}}});
  // A pet links in two ways: its owner through an indexed property in the table, its clubs through
  // a standalone relation that has an id of its own and no slot.
  s.entities.push_back(
      {{kPetEntity, 3001},
       "Pet",
       {4, 3104},
       {prop(1, 3101, "id", PropertyType::int64, os::PropertyFlags::id),
        prop(2, 3102, "uid", PropertyType::string), prop(3, 3103, "name", PropertyType::string),
        relationProp(kPetOwnerProperty, 3104, "ownerId", {1, 9001}, "Owner")},
       {{{kPetClubsRelation, 8001}, "clubs", {kClubEntity, 4001}}},
       {}});
  s.entities.push_back(
      {{kClubEntity, 4001},
       "Club",
       {3, 4103},
       {prop(1, 4101, "id", PropertyType::int64, os::PropertyFlags::id),
        prop(2, 4102, "uid", PropertyType::string), prop(3, 4103, "name", PropertyType::string)},
       {},
       {{"members", "Pet", "clubs"}}});
  // These must keep up with the highest ids used above: Club is entity 4, the owner link has index
  // 1 and clubs is relation 1.
  s.lastEntityId = {4, 4001};
  s.lastIndexId = {1, 9001};
  s.lastRelationId = {1, 8001};
  return s;
}

template <class T>
std::int64_t getId(const T& o) {
  return o.id;
}
template <class T>
void setId(T& o, std::int64_t id) {
  o.id = id;
}

std::int64_t writeNote(const Note& n, os::FlatBufferBuilder& b) {
  // Strings and vectors are created before startTable, since a FlatBuffers table cannot have other
  // objects built while it is open; the table then stores their offsets.
  const auto uid = b.createString(n.uid);
  const auto title = b.createString(n.title);
  std::optional<os::FbOffset> label;
  // An unset optional gets no slot at all, which lets the reader tell a missing label from an
  // empty one.
  if (n.label) label = b.createString(*n.label);
  const auto tags = b.createStringVector(n.tags);
  std::optional<os::FbOffset> history;
  if (n.history) history = b.createInt64Vector(*n.history);
  // The 14 slots are 0 to 13, and the highest one written is 11. As an example of the numbering,
  // count has property id 4 and goes to slot 3.
  b.startTable(14);
  b.addInt64(0, n.id);
  b.addOffset(1, uid);
  b.addBool(2, n.flag);
  b.addInt64(3, n.count);
  if (n.ratio) b.addFloat64(4, *n.ratio);
  b.addOffset(5, title);
  if (label) b.addOffset(6, *label);
  // Dates are stored in milliseconds: 5000000 microseconds become 5000, and the reader multiplies
  // back by 1000. Anything finer than a millisecond is lost on the way.
  b.addInt64(7, os::millisFromMicros(n.whenMicros));
  b.addOffset(9, tags);
  if (history) b.addOffset(10, *history);
  if (n.dartsAtDouble) b.addInt64(11, *n.dartsAtDouble);
  b.finish(b.endTable());
  return n.id;
}

// The store goes unused because a note has no links to attach.
Note readNote(os::Store&, std::span<const std::uint8_t> bytes) {
  const os::TableReader r(bytes);
  Note n;
  n.id = r.readInt64(0);
  n.uid = r.readString(1);
  n.flag = r.readBool(2);
  n.count = r.readInt64(3);
  // The optional reads mirror the fields the writer leaves out, so an unset ratio comes back unset
  // and not as 0.
  n.ratio = r.readOptionalFloat64(4);
  n.title = r.readString(5);
  n.label = r.readOptionalString(6);
  n.whenMicros = r.readDateMillis(7) * 1000;
  n.tags = r.readStringVector(9);
  n.history = r.readOptionalInt64Vector(10);
  n.dartsAtDouble = r.readOptionalInt64(11);
  return n;
}

// Serves both Owner and Club, which works only while their three properties keep the same ids and
// types.
std::int64_t writeNamed(std::int64_t id, const std::string& uid, const std::string& name,
                        os::FlatBufferBuilder& b) {
  const auto u = b.createString(uid);
  const auto n = b.createString(name);
  b.startTable(3);
  b.addInt64(0, id);
  b.addOffset(1, u);
  b.addOffset(2, n);
  b.finish(b.endTable());
  return id;
}

// The key copies the owner's id at the time of the call, and the value points into the object
// itself, so the map is good only while the owner stays in place with that id. The lambda gives
// access to a pet's owner link, so that a change to the list can be carried out on the pet.
os::ToManyLinkMap ownerToMany(Owner& o) {
  return {{os::RelationInfo::toOneBacklink<Pet>(kPetOwnerProperty, o.id,
                                                [](Pet& p) -> os::ToOneLinkBase& { return p.owner; }),
           &o.pets}};
}

// Uses the same relation id as petToMany, so both sides work on one set of links.
os::ToManyLinkMap clubToMany(Club& c) {
  return {{os::RelationInfo::toManyBacklink(kPetClubsRelation, c.id), &c.members}};
}

os::ToManyLinkMap petToMany(Pet& p) {
  return {{os::RelationInfo::toMany(kPetClubsRelation, p.id), &p.clubs}};
}

}  // namespace

// Returns a reference to the one shared function, so assigning to the result installs a spy and
// assigning nullptr turns it off.
std::function<void(const Pet&)>& petWriteSpy() {
  static std::function<void(const Pet&)> spy;
  return spy;
}

// Returns a copy, so a test may damage its schema without affecting later callers.
os::StoreSchema testSchema() {
  static const os::StoreSchema schema = makeSchema();
  return schema;
}

os::StoreModel testModel() {
  os::StoreModel model;
  model.schema = testSchema();
  model.indexes = {{"Note", {"title", "count"}},
                   {"Note", {"count", "when"}},
                   {"Pet", {"ownerId", "name"}},
                   {"Pet", {"ownerId", "id"}}};
  // The positions used below follow the order in which makeSchema adds the entities; a new one in
  // the middle would shift the bindings.
  const auto& e = model.schema.entities;
  // The two null hooks say that a note has neither to-one nor to-many links.
  model.addBinding<Note>({e[0], writeNote, readNote, getId<Note>, setId<Note>, nullptr, nullptr});
  model.addBinding<Owner>(
      {e[1], [](const Owner& o, os::FlatBufferBuilder& b) { return writeNamed(o.id, o.uid, o.name, b); },
       [](os::Store& store, std::span<const std::uint8_t> bytes) {
         const os::TableReader r(bytes);
         Owner o;
         o.id = r.readInt64(0);
         o.uid = r.readString(1);
         o.name = r.readString(2);
         // Runs after the id is read, because the link info copies o.id; attached earlier, the
         // list would be keyed on an unset id.
         for (auto& [info, link] : ownerToMany(o)) link->attach(info, store);
         return o;
       },
       getId<Owner>, setId<Owner>, [](Owner&) { return std::vector<os::ToOneLinkBase*>{}; }, ownerToMany});
  model.addBinding<Pet>({e[2],
                         [](const Pet& p, os::FlatBufferBuilder& b) {
                           // Called before anything is built, so a spy that throws stops the pet
                           // from being written.
                           if (petWriteSpy()) petWriteSpy()(p);
                           const auto u = b.createString(p.uid);
                           const auto n = b.createString(p.name);
                           b.startTable(4);
                           b.addInt64(0, p.id);
                           b.addOffset(1, u);
                           b.addOffset(2, n);
                           // Only the target's id is stored, so a new owner must have been given
                           // its id before this runs.
                           b.addInt64(3, p.owner.targetId());
                           b.finish(b.endTable());
                           return p.id;
                         },
                         [](os::Store& store, std::span<const std::uint8_t> bytes) {
                           const os::TableReader r(bytes);
                           Pet p;
                           p.id = r.readInt64(0);
                           p.uid = r.readString(1);
                           p.name = r.readString(2);
                           // Sets just the id, so reading a pet does not load its owner; the
                           // attach below lets the link fetch it on demand.
                           p.owner.setTargetId(r.readInt64(3));
                           p.owner.attach(store);
                           for (auto& [info, link] : petToMany(p)) link->attach(info, store);
                           return p;
                         },
                         getId<Pet>, setId<Pet>,
                         [](Pet& p) { return std::vector<os::ToOneLinkBase*>{&p.owner}; }, petToMany});
  model.addBinding<Club>(
      {e[3], [](const Club& c, os::FlatBufferBuilder& b) { return writeNamed(c.id, c.uid, c.name, b); },
       [](os::Store& store, std::span<const std::uint8_t> bytes) {
         const os::TableReader r(bytes);
         Club c;
         c.id = r.readInt64(0);
         c.uid = r.readString(1);
         c.name = r.readString(2);
         for (auto& [info, link] : clubToMany(c)) link->attach(info, store);
         return c;
       },
       getId<Club>, setId<Club>, nullptr, clubToMany});
  return model;
}

std::unique_ptr<os::Store> openTestStore(const std::filesystem::path& dir) {
  return os::Store::open(testModel(), {dir});
}

namespace {
// Keeps its own static schema because testSchema returns a copy, and a reference into that would
// dangle. Entity ids must run from 1 in the order of makeSchema: Club, id 4, is entities[3].
const os::EntitySchema& entity(std::uint32_t id) {
  static const os::StoreSchema schema = makeSchema();
  return schema.entities[id - 1];
}
// Property ids cannot serve as positions in the same way: Note has no id 9, so its id 10 sits at
// index 8. The id must exist, as the result is dereferenced unchecked.
const os::PropertySchema& property(std::uint32_t entityId, std::uint32_t propertyId) {
  return *entity(entityId).property(propertyId);
}
}  // namespace

// Each accessor builds its property on the first call and returns the same object from then on, so
// the references stay valid until the program ends.
#define QV_QUERY_PROPERTY(Holder, Name, Type, EntityId, PropertyId)        \
  const Type& Holder::Name() {                                             \
    static const Type p(entity(EntityId), property(EntityId, PropertyId)); \
    return p;                                                              \
  }

// The last argument is the property id from makeSchema, not the slot: title is 6 here and slot 5
// in the table.
QV_QUERY_PROPERTY(NoteQuery, id, os::IntegerQueryProperty<Note>, kNoteEntity, 1)
QV_QUERY_PROPERTY(NoteQuery, title, os::StringQueryProperty<Note>, kNoteEntity, 6)
QV_QUERY_PROPERTY(NoteQuery, count, os::IntegerQueryProperty<Note>, kNoteEntity, 4)
QV_QUERY_PROPERTY(NoteQuery, when, os::DateQueryProperty<Note>, kNoteEntity, 8)
QV_QUERY_PROPERTY(OwnerQuery, id, os::IntegerQueryProperty<Owner>, kOwnerEntity, 1)
QV_QUERY_PROPERTY(OwnerQuery, name, os::StringQueryProperty<Owner>, kOwnerEntity, 3)
QV_QUERY_PROPERTY(PetQuery, id, os::IntegerQueryProperty<Pet>, kPetEntity, 1)
QV_QUERY_PROPERTY(PetQuery, name, os::StringQueryProperty<Pet>, kPetEntity, 3)
using PetOwnerProperty = os::ToOneQueryProperty<Pet, Owner>;
// The alias is needed because the preprocessor would split a type with a comma between its
// template arguments into two macro arguments.
QV_QUERY_PROPERTY(PetQuery, owner, PetOwnerProperty, kPetEntity, kPetOwnerProperty)
QV_QUERY_PROPERTY(ClubQuery, id, os::IntegerQueryProperty<Club>, kClubEntity, 1)
QV_QUERY_PROPERTY(ClubQuery, name, os::StringQueryProperty<Club>, kClubEntity, 3)

const os::ToManyQueryProperty<Pet, Club>& PetQuery::clubs() {
  // Written out by hand because clubs is built from a relation, which has no property id to give
  // the macro.
  static const os::ToManyQueryProperty<Pet, Club> p(entity(kPetEntity), entity(kPetEntity).relations[0]);
  return p;
}

}  // namespace qv::testing
