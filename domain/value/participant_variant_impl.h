/*
 * Turns a participant of one of three kinds into a map or JSON text and back. Encoding visits the
 * held object and puts its class's type id in front of that class's own map; decoding reads the id
 * to pick the class whose decodeNested takes over. The JSON functions go through the map
 * functions, so both forms carry the same tag. Both map functions register the types first.
 */
#pragma once

// Definitions of ParticipantVariant; included by the source of each game's participant interface,
// which instantiates it explicitly.

#include "domain/value/domain_value_impl.h"
#include "domain/value/participant_variant.h"

namespace qv {

inline constexpr std::string_view kParticipantTypeKey = "__type";

template <class D, class P, class B, class T>
Dynamic ParticipantVariant<D, P, B, T>::toMap() const {
  ensureInitialized();
  return std::visit(
      [](const auto& p) {
        Dynamic own = p.toMap();
        Dynamic::Map map;
        map.reserve(own.asMap().size() + 1);
        // The tag is added here because the class's own toMap() does not know that it is held
        // through the interface.
        map.push_back({Dynamic(kParticipantTypeKey), Dynamic(std::decay_t<decltype(p)>::kTypeId)});
        for (auto& entry : own.mutableMap()) map.push_back(std::move(entry));
        return Dynamic(std::move(map));
      },
      kind_);
}

template <class D, class P, class B, class T>
std::string ParticipantVariant<D, P, B, T>::toJson() const {
  return toMap().toJson();
}

template <class D, class P, class B, class T>
std::string ParticipantVariant<D, P, B, T>::toString() const {
  return std::visit([](const auto& p) { return p.toString(); }, kind_);
}

template <class D, class P, class B, class T>
std::size_t ParticipantVariant<D, P, B, T>::hash() const {
  return std::visit([](const auto& p) { return p.hash(); }, kind_);
}

template <class D, class P, class B, class T>
D ParticipantVariant<D, P, B, T>::decodeNested(const Dynamic& map) {
  if (!map.isMap()) detail::failExpected("Map<String, dynamic>", map);
  // A missing tag, a tag that is not text and an unknown id all end at the same throw below.
  if (const Dynamic* type = map.find(kParticipantTypeKey); type && type->kind() == Dynamic::Kind::text) {
    const std::string& id = type->asText();
    // The chosen class receives the whole map, tag included.
    if (id == P::kTypeId) return D(P::decodeNested(map));
    if (id == B::kTypeId) return D(B::decodeNested(map));
    if (id == T::kTypeId) return D(T::decodeNested(map));
  }
  throw detail::DecodeFailure("Cannot instantiate class " + std::string(D::kTypeId) +
                              ", no valid constructor found.");
}

template <class D, class P, class B, class T>
D ParticipantVariant<D, P, B, T>::fromMap(const Dynamic& map) {
  ensureInitialized();
  return detail::wrapDecode<D>(D::kTypeId, [&] { return decodeNested(map); });
}

template <class D, class P, class B, class T>
D ParticipantVariant<D, P, B, T>::fromJson(std::string_view text) {
  return fromMap(detail::parseJsonFor(D::kTypeId, text));
}

template <class D, class P, class B, class T>
void ParticipantVariant<D, P, B, T>::ensureInitialized() {
  // The static runs this block once, even with several threads arriving together. Without it a
  // second call would make add() throw std::logic_error. ensureDependencies() must not call back
  // here on the same thread, as re-entering a static's initialization is undefined.
  static const bool registered = [] {
    MapperRegistry::instance().add(D::kTypeId, std::type_index(typeid(D)));
    D::ensureDependencies();
    return true;
  }();
  (void)registered;
}

}  // namespace qv
