#!/usr/bin/env python3
"""Generates the entity classes, bindings, schema records and query properties of the store.

Usage: generate_store.py [--format <clang-format>] <model.json> <output dir>
       generate_store.py --list <model.json>

Everything comes from the schema description; the few irregular cases are hand-written hooks
(store/schema/entity_hooks.h) that the generated code calls by name. Files are only rewritten when
their text changes, so an unchanged description triggers no recompilation.
"""
import concurrent.futures
import json
import os
import subprocess
import sys
from collections import OrderedDict

HEADER = '// Generated from store/schema/model.json by store/schema/generate_store.py. Do not edit.\n'

BOOL, LONG, DOUBLE, STRING, DATE, RELATION, LONGS, STRINGS = 1, 6, 8, 9, 10, 11, 27, 30

FAMILY_DIRS = OrderedDict([('common', 'schema'), ('cricket', 'cricket'), ('x01', 'x01'), ('x01_team', 'x01_team')])
# Entities per bindings translation unit, so that the compile spreads over the cores.
CHUNK = 12
CASE_CHUNK = 24

def cpp_type(p):
    t, nullable = p['type'], p.get('nullable', False)
    base = {BOOL: 'bool', LONG: 'std::int64_t', DOUBLE: 'double', STRING: 'std::string', DATE: 'DateTime',
            LONGS: 'std::vector<std::int64_t>', STRINGS: 'std::vector<std::string>'}[t]
    return f'std::optional<{base}>' if nullable else base


def member_init(p):
    t = p['type']
    if p.get('nullable'):
        return ''
    return {BOOL: ' = false', LONG: ' = 0'}.get(t, '')


def link_name(p):
    assert p['name'].endswith('Id')
    return p['name'][:-2]


class Entity:
    def __init__(self, rec, model):
        self.rec = rec
        self.id = rec['id']
        self.name = rec['name']
        self.family = rec['family']
        self.last = rec['lastPropertyId']['id']
        self.props = rec['properties']
        self.color = rec.get('color')
        self.description = rec['description']
        self.values = [p for p in self.props if p['type'] != RELATION]
        self.relprops = [p for p in self.props if p['type'] == RELATION]
        order = rec.get('memberOrder') or [p['name'] for p in self.values]
        byname = {p['name']: p for p in self.values}
        self.members = []  # (name, property or None for the colour)
        for n in order:
            if n == 'color':
                self.members.append(('color', None))
            else:
                self.members.append((n, byname[n]))
        assert len(self.members) == len(self.values), self.name
        self.tomany = []  # (member, target class, kind, id, source class, source link)
        for r in rec['relations']:
            self.tomany.append((r['name'], r['target'], 'toMany', r['id'], None, None))

    def resolve_backlinks(self, entities):
        for b in self.rec['backlinks']:
            src = entities[b['sourceEntity']]
            prop = [p for p in src.relprops if p['name'] == b['sourceField'] + 'Id']
            if prop:
                self.tomany.append((b['name'], src.name, 'toOneBacklink', prop[0]['id'], src.name, b['sourceField']))
            else:
                rel = [r for r in src.rec['relations'] if r['name'] == b['sourceField']][0]
                self.tomany.append((b['name'], src.name, 'toManyBacklink', rel['id'], src.name, None))


def load(path):
    with open(path) as f:
        model = json.load(f, object_pairs_hook=OrderedDict)
    ents = [Entity(r, model) for r in model['entities']]
    byname = {e.name: e for e in ents}
    for e in ents:
        e.resolve_backlinks(byname)
    return model, ents, byname


# ---------------------------------------------------------------- classes

def args_member(e, name, p):
    """The declaration of one member of the entity's constructor arguments."""
    if p is None:  # colour given as an optional argument
        return '    std::optional<Color> color;'
    if name == 'id':
        return '    std::int64_t id = 0;'
    d = p.get('default', None)
    t = cpp_type(p)
    if d == 'generated':
        return f'    std::optional<std::string> {name};'
    if d == 'now':
        return f'    std::optional<DateTime> {name};'
    if isinstance(d, list):
        return f'    Nullable<{t[len("std::optional<"):-1]}> {name};'
    if d == '':
        return f'    std::string {name}{{}};'
    if d == 0:
        return f'    std::int64_t {name} = 0;'
    if p.get('nullable'):
        # "default": null lets the argument be left out, as none.
        left_out = ' = unset' if 'default' in p and d is None else ''
        return f'    Arg<{t[len("std::optional<"):-1]}> {name}{left_out};'
    return f'    Required<{t}> {name};'


def slots_decl(e):
    """The named slots of the entity's stored table, in property order."""
    out = [f'// Slots of the stored table of {e.name} (property id - 1). They locate stored data: never change them.',
           f'struct {e.name}Slots {{']
    for p in e.props:
        out.append(f'  static constexpr int {p["name"]} = {p["id"] - 1};')
    out.append(f'  static constexpr int kTableSize = {e.last + 1};')
    out.append('};')
    return '\n'.join(out)


def class_decl(e):
    out = []
    out.append(f'// {e.description}')
    out.append(f'// Stored row of entity {e.id}, as the repositories build it and the reader returns it. Links are')
    out.append('// owned by the row and never replaced; used by one thread at a time.')
    out.append(f'struct {e.name} : StoredEntity {{')
    out.append('  // The entity\'s id in the schema: it names the entity in stored data and never changes.')
    out.append(f'  static constexpr std::uint32_t kEntityId = {e.id};')
    out.append('  // Where each property lies in the stored table, for readers of the raw row.')
    out.append(f'  using Slots = {e.name}Slots;')
    out.append('  // Constructor arguments: Required ones must be given; left out, the others take their defaults')
    out.append('  // (none for a member that may hold none).')
    out.append('  struct Args {')
    for name, p in e.members:
        if p is None and e.color == 'drawn':
            continue
        out.append(args_member(e, name, p))
    out.append('  };')
    deps = ctor_deps(e)
    params = ', '.join(['Args args'] + [f'{t} {n} = {d}' for t, n, d in deps])
    out.append(f'  explicit {e.name}({params});')
    out.append(f'  explicit {e.name}(BlankRow) {{}}')
    out.append('')
    for name, p in e.members:
        if p is None:
            out.append('  Color color;')
        else:
            out.append(f'  {cpp_type(p)} {name}{member_init(p)};')
    for p in e.relprops:
        out.append(f'  objectstore::ToOneLink<{p["target"]}> {link_name(p)};')
    for member, target, kind, _id, _s, _l in e.tomany:
        out.append(f'  objectstore::ToManyLink<{target}> {member};')
    if e.color:
        out.append('')
        out.append('  // The colour as stored: its 32-bit ARGB value; a missing value keeps the colour.')
        out.append('  std::int64_t dbColor() const;')
        out.append('  void setDbColor(std::optional<std::int64_t> value);')
    out.append('};')
    return '\n'.join(out)


def plain_members(e):
    """The members a mapper copies by name: values that are not stored enums."""
    return [name for name, p in e.members if p is None or 'enum' not in p]


def plain_fields_decl(e):
    tags = ', '.join(f'field::{n}' for n in plain_members(e))
    return '\n'.join([f'template <>', f'struct PlainFields<{e.name}> {{',
                      f'  using type = FieldList<{tags}>;', '};'])


def field_tags_header(ents):
    names = sorted({n for e in ents for n in plain_members(e)})
    out = [HEADER, '#pragma once', '', 'namespace qv::field {', '',
           '// One tag per plain member name of the stored entities (see store/schema/plain_fields.h).', '']
    for n in names:
        out += [f'struct {n} {{',
                f'  template <class R>',
                f'  static constexpr bool in = requires(R& r) {{ r.{n}; }};',
                f'  static constexpr auto& of(auto& r) {{ return r.{n}; }}',
                '};', '']
    out.append('}  // namespace qv::field')
    return '\n'.join(out) + '\n'


def ctor_deps(e):
    deps = []
    needs_clock = any(p.get('default') in ('now', 'generated') for p in e.values)
    needs_random = bool(e.color) or any(p.get('default') == 'generated' for p in e.values)
    if needs_clock:
        deps.append(('const Clock&', 'clock', 'defaultClock()'))
    if needs_random:
        deps.append(('RandomSource&', 'random', 'defaultRandom()'))
    return deps


def class_ctor(e):
    deps = ctor_deps(e)
    params = ', '.join(['Args args'] + [f'{t} {n}' for t, n, _d in deps])
    inits = []
    for name, p in e.members:
        if p is None:
            if e.color == 'drawn':
                inits.append('color(participantColor(random))')
            else:
                inits.append('color(colorOrRandom(args.color, random))')
            continue
        d = p.get('default', None)
        if name == 'id' or d in ('', 0):
            inits.append(f'{name}(args.{name})')
        elif d == 'generated':
            inits.append(f'{name}(uidOrGenerated(std::move(args.{name}), clock, random))')
        elif d == 'now':
            inits.append(f'{name}(dateOrNow(args.{name}, clock))')
        elif isinstance(d, list):
            inits.append(f'{name}(std::move(args.{name}).orDefault({{}}))')
        elif p.get('nullable'):
            inits.append(f'{name}(std::move(args.{name}))')
        else:
            inits.append(f'{name}(std::move(args.{name}).get())')
    body = f'{e.name}::{e.name}({params})\n    : ' + ',\n      '.join(inits) + ' {}'
    if not any(n in ('clock', 'random') for _t, n, _d in deps):
        pass
    if e.color:
        body += (f'\n\nstd::int64_t {e.name}::dbColor() const {{ return colorToDb(color); }}\n\n'
                 f'void {e.name}::setDbColor(std::optional<std::int64_t> value) {{ colorFromDb(color, value); }}')
    return body


# ---------------------------------------------------------------- writers

def writer_def(e):
    """The writer of one entity: its values in property order into one finished table."""
    assert e.props[0]['name'] == 'id', e.name
    out = [f'std::int64_t write{e.name}(const {e.name}& e, objectstore::FlatBufferBuilder& fbb) {{',
           f'  using S = {e.name}Slots;',
           f'  constexpr const char* entity = "{e.name}";']
    # Texts, lists and dates are made (and checked) before the table starts.
    for p in e.props:
        t, n, nul = p['type'], p['name'], p.get('nullable', False)
        if t == STRING:
            fn = 'optionalTextOffset' if nul else 'textOffset'
            out.append(f'  const auto {n}Offset = {fn}(fbb, e.{n}, entity, "{n}");')
        elif t == LONGS:
            if nul:
                out.append(f'  const auto {n}Offset = optionalInt64ListOffset(fbb, e.{n});')
            else:
                out.append(f'  const auto {n}Offset = fbb.createInt64Vector(e.{n});')
        elif t == STRINGS:
            out.append(f'  const auto {n}Offset = textListOffset(fbb, e.{n}, entity, "{n}");')
        elif t == DATE:
            out.append(f'  const auto {n}Millis = dateToMillis(e.{n}, entity, "{n}");')
    out.append('  fbb.startTable(S::kTableSize);')
    for p in e.props:
        t, n, nul = p['type'], p['name'], p.get('nullable', False)
        slot = f'S::{n}'
        if t in (STRING, LONGS, STRINGS):
            if nul:
                out.append(f'  if ({n}Offset) fbb.addOffset({slot}, *{n}Offset);')
            else:
                out.append(f'  fbb.addOffset({slot}, {n}Offset);')
        elif t == DATE:
            out.append(f'  fbb.addInt64({slot}, {n}Millis);')
        elif t == BOOL:
            out.append(f'  fbb.addBool({slot}, e.{n});')
        elif t == DOUBLE:
            out.append(f'  if (e.{n}) fbb.addFloat64({slot}, *e.{n});')
        elif t == LONG and nul:
            out.append(f'  if (e.{n}) fbb.addInt64({slot}, *e.{n});')
        elif t == RELATION:
            out.append(f'  fbb.addInt64({slot}, e.{link_name(p)}.targetId());')
        elif n == 'dbColor' and e.color:
            out.append(f'  fbb.addInt64({slot}, e.dbColor());')
        else:
            out.append(f'  fbb.addInt64({slot}, e.{n});')
    out.append('  fbb.finish(fbb.endTable());')
    out.append('  return e.id;')
    out.append('}')
    return '\n'.join(out)


# ---------------------------------------------------------------- readers

def read_expr(e, p):
    t, s, nul = p['type'], f'S::{p["name"]}', p.get('nullable', False)
    if t == BOOL:
        return f'row.readBool({s})'
    if t == LONG:
        return f'row.readOptionalInt64({s})' if nul else f'row.readInt64({s})'
    if t == DOUBLE:
        return f'row.readOptionalFloat64({s})'
    if t == STRING:
        return f'row.readOptionalString({s})' if nul else f'row.readString({s})'
    if t == DATE:
        if p.get('default') == 'now':
            return f'optionalLocalDate(row.readOptionalDateMillis({s}))'
        return f'localDate(row.readDateMillis({s}))'
    if t == LONGS:
        return f'row.readOptionalInt64Vector({s})' if nul else f'row.readInt64Vector({s})'
    if t == STRINGS:
        return f'row.readStringVector({s})'
    raise ValueError(p)


def reader_def(e):
    out = [f'{e.name} read{e.name}(objectstore::Store& store, std::span<const std::uint8_t> bytes) {{']
    out.append(f'  using S = {e.name}Slots;')
    out.append('  const objectstore::TableReader row(bytes);')
    fields = []
    for name, p in e.members:
        if p is None:
            continue
        fields.append(f'.{name} = {read_expr(e, p)}')
    out.append(f'  {e.name} e({e.name}::Args{{{", ".join(fields)}}});')
    if e.color:
        dbp = [p for p in e.props if p['name'] == 'dbColor'][0]
        out.append(f'  e.setDbColor(row.readOptionalInt64(S::{dbp["name"]}));')
    for p in e.relprops:
        out.append(f'  e.{link_name(p)}.setTargetId(row.readInt64(S::{p["name"]}));')
        out.append(f'  e.{link_name(p)}.attach(store);')
    for member, target, kind, rid, src, srclink in e.tomany:
        out.append(f'  e.{member}.attach({relation_info(e, member, target, kind, rid, src, srclink, "e.id")}, store);')
    if not e.relprops and not e.tomany:
        out.append('  (void)store;')
    out.append('  return e;')
    out.append('}')
    return '\n'.join(out)


def relation_info(e, member, target, kind, rid, src, srclink, owner):
    if kind == 'toOneBacklink':
        getter = f'[]({src}& source) -> objectstore::ToOneLinkBase& {{ return source.{srclink}; }}'
        return f'objectstore::RelationInfo::toOneBacklink<{src}>({rid}, {owner}, {getter})'
    if kind == 'toManyBacklink':
        return f'objectstore::RelationInfo::toManyBacklink({rid}, {owner})'
    return f'objectstore::RelationInfo::toMany({rid}, {owner})'


def links_defs(e):
    out = []
    out.append(f'std::vector<objectstore::ToOneLinkBase*> toOneLinksOf{e.name}({e.name}& e) {{')
    if e.relprops:
        out.append('  return {' + ', '.join(f'&e.{link_name(p)}' for p in e.relprops) + '};')
    else:
        out.append('  (void)e;')
        out.append('  return {};')
    out.append('}')
    out.append('')
    out.append(f'objectstore::ToManyLinkMap toManyLinksOf{e.name}({e.name}& e) {{')
    if e.tomany:
        out.append('  objectstore::ToManyLinkMap links;')
        out.append(f'  links.reserve({len(e.tomany)});')
        for member, target, kind, rid, src, srclink in e.tomany:
            out.append(f'  links.emplace_back({relation_info(e, member, target, kind, rid, src, srclink, "e.id")}, &e.{member});')
        out.append('  return links;')
    else:
        out.append('  (void)e;')
        out.append('  return {};')
    out.append('}')
    return '\n'.join(out)


def binding_def(e):
    return '\n'.join([
        f'objectstore::EntityBinding<{e.name}> bindingOf{e.name}() {{',
        f'  objectstore::EntityBinding<{e.name}> b;',
        f'  b.model = storeSchemaEntities()[{e.id - 1}];',
        f'  b.writeObject = &write{e.name};',
        f'  b.readObject = &read{e.name};',
        f'  b.getId = [](const {e.name}& e) {{ return e.id; }};',
        f'  b.setId = []({e.name}& e, std::int64_t id) {{ e.id = id; }};',
        f'  b.toOneLinks = &toOneLinksOf{e.name};',
        f'  b.toManyLinks = &toManyLinksOf{e.name};',
        '  return b;',
        '}',
    ])


# ---------------------------------------------------------------- schema records

def schema_def(model, ents):
    tname = {BOOL: 'boolean', LONG: 'int64', DOUBLE: 'float64', STRING: 'string', DATE: 'date',
             RELATION: 'relation', LONGS: 'int64Vector', STRINGS: 'stringVector'}
    out = [HEADER, '#include "store/schema/store_schema_entities.h"', '', '#include <cstdint>', '',
           'namespace qv {', '', 'namespace {', '', 'using objectstore::PropertyType;', '',
           'struct EntityRow {', '  std::uint32_t id;', '  std::uint64_t uid;', '  const char* name;',
           '  std::uint32_t lastPropertyId;', '  std::uint64_t lastPropertyUid;', '};', '',
           'struct PropertyRow {', '  std::uint32_t entity;', '  std::uint32_t id;', '  std::uint64_t uid;',
           '  const char* name;', '  PropertyType type;', '  std::uint32_t flags;', '  std::uint32_t indexId;',
           '  std::uint64_t indexUid;', '  const char* target;', '};', '',
           'struct RelationRow {', '  std::uint32_t entity;', '  std::uint32_t id;', '  std::uint64_t uid;',
           '  const char* name;', '  std::uint32_t targetId;', '  std::uint64_t targetUid;', '};', '',
           'struct BacklinkRow {', '  std::uint32_t entity;', '  const char* name;', '  const char* sourceEntity;',
           '  const char* sourceField;', '};', '',
           '// Ids and uids name the data of existing stores: they must never change. One row per line.',
           '// clang-format off',
           'constexpr EntityRow kEntities[] = {']
    for e in ents:
        r = e.rec
        out.append(f'    {{{e.id}, {r["uid"]}ull, "{e.name}", {e.last}, {r["lastPropertyId"]["uid"]}ull}},')
    out.append('};')
    out.append('')
    out.append('constexpr PropertyRow kProperties[] = {')
    for e in ents:
        for p in e.props:
            idx = p.get('index', {'id': 0, 'uid': 0})
            tgt = f'"{p["target"]}"' if 'target' in p else 'nullptr'
            out.append(f'    {{{e.id}, {p["id"]}, {p["uid"]}ull, "{p["name"]}", PropertyType::{tname[p["type"]]}, '
                       f'{p["flags"]}, {idx["id"]}, {idx["uid"]}ull, {tgt}}},')
    out.append('};')
    out.append('')
    out.append('constexpr RelationRow kRelations[] = {')
    byname = {e.name: e for e in ents}
    for e in ents:
        for rel in e.rec['relations']:
            t = byname[rel['target']]
            out.append(f'    {{{e.id}, {rel["id"]}, {rel["uid"]}ull, "{rel["name"]}", {t.id}, {t.rec["uid"]}ull}},')
    out.append('};')
    out.append('')
    out.append('constexpr BacklinkRow kBacklinks[] = {')
    for e in ents:
        for b in e.rec['backlinks']:
            out.append(f'    {{{e.id}, "{b["name"]}", "{b["sourceEntity"]}", "{b["sourceField"]}"}},')
    out.append('};')
    out.append('// clang-format on')
    out.append('')
    out.append('''std::vector<objectstore::EntitySchema> buildEntities() {
  std::vector<objectstore::EntitySchema> entities;
  entities.reserve(std::size(kEntities));
  for (const auto& row : kEntities) {
    auto& e = entities.emplace_back();
    e.id = {row.id, row.uid};
    e.name = row.name;
    e.lastPropertyId = {row.lastPropertyId, row.lastPropertyUid};
  }
  for (const auto& row : kProperties) {
    auto& p = entities[row.entity - 1].properties.emplace_back();
    p.id = {row.id, row.uid};
    p.name = row.name;
    p.type = row.type;
    p.flags = row.flags;
    if (row.indexId != 0) p.indexId = objectstore::SchemaId{row.indexId, row.indexUid};
    if (row.target != nullptr) p.relationTarget = std::string(row.target);
  }
  for (const auto& row : kRelations) {
    entities[row.entity - 1].relations.push_back({{row.id, row.uid}, row.name, {row.targetId, row.targetUid}});
  }
  for (const auto& row : kBacklinks) {
    entities[row.entity - 1].backlinks.push_back({row.name, row.sourceEntity, row.sourceField});
  }
  return entities;
}

}  // namespace

const std::vector<objectstore::EntitySchema>& storeSchemaEntities() {
  static const std::vector<objectstore::EntitySchema> entities = buildEntities();
  return entities;
}
''')
    for k in ('lastEntityId', 'lastIndexId', 'lastRelationId'):
        out.append(f'objectstore::SchemaId {k}() {{ return {{{model[k]["id"]}, {model[k]["uid"]}ull}}; }}')
        out.append('')
    out.append('}  // namespace qv')
    return '\n'.join(out) + '\n'


# ---------------------------------------------------------------- query properties

def query_kind(p):
    return {STRING: 'StringQueryProperty', LONG: 'IntegerQueryProperty', DATE: 'DateQueryProperty',
            RELATION: 'ToOneQueryProperty'}[p['type']]


def queries(ents):
    """(entity, handle name, C++ type, how to build it) for every query property."""
    out = []
    for e in ents:
        for h in e.rec.get('queries', []):
            props = [(i, p) for i, p in enumerate(e.props) if p['name'] == h or p['name'] == h + 'Id' and p['type'] == RELATION]
            if props:
                pos, p = props[0]
                kind = query_kind(p)
                if p['type'] == RELATION:
                    typ = f'objectstore::{kind}<{e.name}, {p["target"]}>'
                else:
                    typ = f'objectstore::{kind}<{e.name}>'
                build = f'entity, entity.properties[{pos}]'
            else:
                rels = [(i, r) for i, r in enumerate(e.rec['relations']) if r['name'] == h]
                pos, r = rels[0]
                typ = f'objectstore::ToManyQueryProperty<{e.name}, {r["target"]}>'
                build = f'entity, entity.relations[{pos}]'
            out.append((e, h, typ, build))
    return out


def queries_header(ents):
    out = [HEADER, '#pragma once', '', '#include "platform/objectstore/query_property.h"',
           '#include "store/schema/entities.h"', '', 'namespace qv {', '']
    by = OrderedDict()
    for e, h, typ, build in queries(ents):
        by.setdefault(e, []).append((h, typ))
    for e, hs in by.items():
        out.append(f'// Query properties of {e.name}; each is made once, on first use, from its schema record.')
        out.append(f'struct {e.name}Query {{')
        for h, typ in hs:
            out.append(f'  static const {typ}& {h}();')
        out.append('};')
        out.append('')
    out.append('}  // namespace qv')
    return '\n'.join(out) + '\n'


def queries_source(ents):
    out = [HEADER, '#include "store/schema/query_properties.h"', '',
           '#include "store/schema/store_schema_entities.h"', '', 'namespace qv {', '']
    for e, h, typ, build in queries(ents):
        out.append(f'const {typ}& {e.name}Query::{h}() {{')
        out.append(f'  static const {typ} property = [] {{')
        out.append(f'    const auto& entity = storeSchemaEntities()[{e.id - 1}];')
        out.append(f'    return {typ}({build});')
        out.append('  }();')
        out.append('  return property;')
        out.append('}')
        out.append('')
    out.append('}  // namespace qv')
    return '\n'.join(out) + '\n'


# ---------------------------------------------------------------- files

ENTITY_INCLUDES = ['#include <cstdint>', '#include <optional>', '#include <string>', '#include <vector>', '',
                   '#include "platform/objectstore/to_many_link.h"', '#include "platform/objectstore/to_one_link.h"',
                   '#include "store/schema/entities_fwd.h"', '#include "store/schema/entity_hooks.h"',
                   '#include "store/schema/field_tags.h"', '#include "store/schema/plain_fields.h"',
                   '#include "store/schema/stored_entity.h"']


def family_header(fam, ents):
    out = [HEADER, '#pragma once', ''] + ENTITY_INCLUDES + ['', 'namespace qv {', '']
    for e in ents:
        out.append(slots_decl(e))
        out.append('')
        out.append(class_decl(e))
        out.append('')
        out.append(plain_fields_decl(e))
        out.append('')
    out.append('}  // namespace qv')
    return '\n'.join(out) + '\n'


def link_instantiations(ents, all_ents):
    """Explicit instantiations of the links whose target is one of `ents`."""
    names = [e.name for e in ents]
    one = [n for n in names if any(p['target'] == n for x in all_ents for p in x.relprops)]
    many = [n for n in names if any(t == n for x in all_ents for (_m, t, _k, _i, _s, _l) in x.tomany)]
    out = ['// The links to these entities are instantiated here once, not in every user.']
    out += [f'template class qv::objectstore::ToOneLink<qv::{n}>;' for n in one]
    out += [f'template class qv::objectstore::ToManyLink<qv::{n}>;' for n in many]
    return '\n'.join(out)


def bindings_source(fam, k, chunk_ents, all_ents):
    # Every entity must be complete where the links' members are instantiated.
    out = [HEADER, '#include "store/schema/family_bindings.h"', '', '#include <utility>', '',
           '#include "store/schema/entities.h"', '#include "store/schema/store_schema_entities.h"',
           '#include "store/schema/write_checks.h"', '', 'namespace qv {', '']
    # One group per entity, in the order of its header: class, writer, reader, links, binding.
    for e in chunk_ents:
        out.append(f'// ---- {e.name}')
        out.append('')
        out.append(class_ctor(e))
        out.append('')
        out.append('namespace {')
        out.append('')
        out.append(writer_def(e))
        out.append('')
        out.append(reader_def(e))
        out.append('')
        out.append(links_defs(e))
        out.append('')
        out.append(binding_def(e))
        out.append('')
        out.append('}  // namespace')
        out.append('')
    adder = 'add' + ''.join(w.capitalize() for w in fam.split('_')) + f'Bindings{k}'
    out.append(f'void {adder}(StoreModel& model) {{')
    for e in chunk_ents:
        out.append(f'  model.addBinding(bindingOf{e.name}());')
    out.append('}')
    out.append('')
    out.append('}  // namespace qv')
    out.append('')
    out.append(link_instantiations(chunk_ents, all_ents))
    return f'{fam}_bindings_{k}', '\n'.join(out) + '\n', adder


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path) as f:
            if f.read() == text:
                return
    with open(path, 'w') as f:
        f.write(text)


def formatted(rel, text, clang_format):
    """The text as the project's .clang-format lays it out."""
    style = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '.clang-format')
    done = subprocess.run([clang_format, f'--style=file:{style}', f'--assume-filename={rel}'],
                          input=text, capture_output=True, text=True, check=True)
    return done.stdout


def main():
    args = sys.argv[1:]
    clang_format = None
    if args[0] == '--format':
        clang_format, args = args[1], args[2:]
    listing = args[0] == '--list'
    model_path = args[1] if listing else args[0]
    model, ents, byname = load(model_path)
    files = {}

    fwd = [HEADER, '#pragma once', '', '#include "platform/objectstore/to_many_link.h"',
           '#include "platform/objectstore/to_one_link.h"', '', 'namespace qv {', '']
    fwd += [f'struct {e.name};' for e in ents]
    fwd += ['', '}  // namespace qv', '',
            '// Each link type is instantiated once, beside its target class (see the entity sources).']
    one = [e.name for e in ents if any(p['target'] == e.name for x in ents for p in x.relprops)]
    many = [e.name for e in ents if any(t == e.name for x in ents for (_m, t, _k, _i, _s, _l) in x.tomany)]
    fwd += [f'extern template class qv::objectstore::ToOneLink<qv::{n}>;' for n in one]
    fwd += [f'extern template class qv::objectstore::ToManyLink<qv::{n}>;' for n in many]
    files['store/schema/entities_fwd.h'] = '\n'.join(fwd) + '\n'

    umbrella = [HEADER, '#pragma once', '']
    for fam, d in FAMILY_DIRS.items():
        fents = [e for e in ents if e.family == fam]
        files[f'store/{d}/{fam}_entities.h'] = family_header(fam, fents)
        umbrella.append(f'#include "store/{d}/{fam}_entities.h"')
    files['store/schema/entities.h'] = '\n'.join(umbrella) + '\n'
    files['store/schema/field_tags.h'] = field_tags_header(ents)

    adders = []
    for fam, d in FAMILY_DIRS.items():
        fents = [e for e in ents if e.family == fam]
        for i in range(0, len(fents), CHUNK):
            chunk = fents[i:i + CHUNK]
            tag, text, adder = bindings_source(fam, i // CHUNK + 1, chunk, ents)
            files[f'store/{d}/{tag}.cpp'] = text
            adders.append(adder)
    fb = [HEADER, '#pragma once', '', '#include "store/schema/store_model.h"', '', 'namespace qv {', '',
          '// Each adds the bindings of one range of entity ids to the model.']
    fb += [f'void {a}(StoreModel& model);' for a in adders]
    fb += ['', '}  // namespace qv']
    files['store/schema/family_bindings.h'] = '\n'.join(fb) + '\n'
    sm = [HEADER, '#include "store/schema/store_model.h"', '', '#include "store/schema/family_bindings.h"',
          '#include "store/schema/store_schema_entities.h"', '', 'namespace qv {', '',
          'StoreModel buildStoreModel() {', '  StoreModel model;',
          '  model.schema.entities = storeSchemaEntities();',
          '  model.schema.lastEntityId = lastEntityId();',
          '  model.schema.lastIndexId = lastIndexId();',
          '  model.schema.lastRelationId = lastRelationId();',
          '  model.indexes = storeIndexes();']
    sm += [f'  {a}(model);' for a in adders]
    sm += ['  return model;', '}', '', '}  // namespace qv']
    files['store/schema/build_store_model.cpp'] = '\n'.join(sm) + '\n'

    files['store/schema/store_schema_entities.cpp'] = schema_def(model, ents)
    files['store/schema/query_properties.h'] = queries_header(ents)
    files['store/schema/query_properties.cpp'] = queries_source(ents)

    thdr, tsrcs = testing_files(ents)
    files['store/testing/entity_cases.h'] = thdr
    files.update(tsrcs)

    if listing:
        print('\n'.join(sorted(files)))
        return
    outdir = args[1]
    if clang_format:
        with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
            texts = pool.map(lambda item: formatted(item[0], item[1], clang_format), files.items())
            files = dict(zip(files.keys(), texts))
    for rel, text in files.items():
        write_if_changed(os.path.join(outdir, rel), text)


# ---------------------------------------------------------------- test support

def sample_expr(p):
    if p.get('nullable'):
        return f'orNull(nulls, {plain_sample(p)})'
    return plain_sample(p)


def plain_sample(p):
    t, pid = p['type'], p['id']
    if t == BOOL:
        return 'true'
    if t == LONG:
        return f'sampleInt(seed, {pid})'
    if t == DOUBLE:
        return f'sampleReal(seed, {pid})'
    if t == STRING:
        return f'sampleText(seed, {pid})'
    if t == DATE:
        return f'sampleDate(seed, {pid})'
    if t == LONGS:
        return f'sampleInts(seed, {pid})'
    if t == STRINGS:
        return f'sampleTexts(seed, {pid})'
    raise ValueError(p)


def sample_def(e):
    out = [f'{e.name} sample{e.name}(std::uint64_t seed, bool nulls) {{']
    fields = []
    for name, p in e.members:
        if p is None:
            if e.color == 'argument':
                fields.append('.color = Color(0x80FF0000u + static_cast<std::uint32_t>(seed))')
            continue
        if name == 'id':
            continue
        fields.append(f'.{name} = {sample_expr(p)}')
    out.append('  (void)nulls;')
    out.append(f'  {e.name} e({e.name}::Args{{{", ".join(fields)}}});')
    if e.color == 'drawn':
        out.append('  e.color = Color(0x80FF0000u + static_cast<std::uint32_t>(seed));')
    for p in e.relprops:
        out.append(f'  e.{link_name(p)}.setTargetId(sampleInt(seed, {p["id"]}) + 1000000);')
    out.append('  return e;')
    out.append('}')
    return '\n'.join(out)


def diff_def(e):
    out = [f'std::string diff{e.name}(const {e.name}& a, const {e.name}& b) {{', '  std::string d;']
    for name, p in e.members:
        out.append(f'  if (!(a.{name} == b.{name})) d += "{name} ";')
    for p in e.relprops:
        n = link_name(p)
        out.append(f'  if (a.{n}.targetId() != b.{n}.targetId()) d += "{n} ";')
    out.append('  return d;')
    out.append('}')
    return '\n'.join(out)


def absent_checks(e):
    """Members that must hold their absent-value defaults after reading a table of id and uid only."""
    out = [f'std::string olderTable{e.name}(objectstore::Store& store, const StoreModel& model) {{',
           f'  const auto* binding = model.binding<{e.name}>();',
           '  const auto bytes = idAndUidTable(4242, "older");',
           '  const auto e = binding->readObject(store, bytes);',
           '  std::string d;',
           '  if (e.id != 4242 || e.uid != "older") d += "id/uid ";']
    for name, p in e.members:
        if name in ('id', 'uid'):
            continue
        if p is None:
            out.append('  if (!isParticipantColor(e.color)) d += "color ";')
            continue
        t = p['type']
        if p.get('nullable'):
            cond = f'e.{name}.has_value()'
        elif t == BOOL:
            cond = f'e.{name}'
        elif t == LONG:
            cond = f'e.{name} != 0'
        elif t == STRING:
            cond = f'!e.{name}.empty()'
        elif t in (LONGS, STRINGS):
            cond = f'!e.{name}.empty()'
        elif t == DATE:
            if p.get('default') == 'now':
                cond = f'e.{name} != DateTime::now(defaultClock())'
            else:
                cond = f'e.{name} != DateTime::fromMillisecondsSinceEpoch(0)'
        else:
            raise ValueError(p)
        out.append(f'  if ({cond}) d += "{name} ";')
    for p in e.relprops:
        n = link_name(p)
        out.append(f'  if (e.{n}.targetId() != 0 || !e.{n}.isAttached()) d += "{n} ";')
    out.append('  return d;')
    out.append('}')
    return '\n'.join(out)


def describe_def(e):
    out = [f'std::string describe(const {e.name}& e) {{', f'  std::string s = "{e.name}{{";']
    for name, p in e.members:
        out.append(f'  s += " {name}=" + show(e.{name});')
    for p in e.relprops:
        n = link_name(p)
        out.append(f'  s += " {n}->" + std::to_string(e.{n}.targetId());')
    out.append('  return s + " }";')
    out.append('}')
    return '\n'.join(out)


def testing_files(ents):
    hdr = [HEADER, '#pragma once', '', '#include <cstdint>', '#include <string>', '#include <vector>', '',
           '#include "platform/objectstore/store.h"', '#include "store/schema/entities.h"',
           '#include "store/schema/store_model.h"', '',
           'namespace qv::testing {', '',
           '// One stored entity class as the table-driven tests drive it. A sample holds a non-default value in',
           '// every member, derived from the seed and the property id only, so that entities of one table layout',
           '// get equal stored values from equal seeds; with nulls, its nullable members are null.',
           'struct EntityCase {',
           '  std::uint32_t entityId;',
           '  const char* name;',
           '  // The bytes that the entity\'s binding writes for a sample.',
           '  std::vector<std::uint8_t> (*writeSample)(const StoreModel& model, std::uint64_t seed);',
           '  // Puts a sample, reads it back by id and names the members that differ ("" when none).',
           '  std::string (*roundTrip)(objectstore::Store& store, std::uint64_t seed, bool nulls);',
           '  // Reads a table holding only id and uid and names the members not at their defaults.',
           '  std::string (*readOlderTable)(objectstore::Store& store, const StoreModel& model);',
           '};', '',
           'const std::vector<EntityCase>& entityCases();', '',
           '// Every member and link target of an entity as one line of text, for comparing whole graphs.']
    hdr += [f'std::string describe(const {e.name}& e);' for e in ents]
    hdr += ['',
           '}  // namespace qv::testing']
    chunks = [ents[i:i + CASE_CHUNK] for i in range(0, len(ents), CASE_CHUNK)]
    sources = {}
    for k, chunk in enumerate(chunks, 1):
        src = [HEADER, '#include "store/testing/entity_cases.h"', '',
               '#include "store/schema/entities.h"', '#include "tests/store/entity_case_support.h"', '',
               'namespace qv::testing {', '', 'namespace {', '']
        for e in chunk:
            src.append(sample_def(e))
            src.append('')
            src.append(diff_def(e))
            src.append('')
            src.append(absent_checks(e))
            src.append('')
        src.append('}  // namespace')
        src.append('')
        for e in chunk:
            src.append(describe_def(e))
            src.append('')
        src.append(f'void appendEntityCases{k}(std::vector<EntityCase>& cases) {{')
        for e in chunk:
            n = e.name
            src.append(f'  cases.push_back({{{e.id}, "{n}", &writeSampleOf<{n}, &sample{n}>, '
                       f'&roundTripOf<{n}, &sample{n}, &diff{n}>, &olderTable{n}}});')
        src.append('}')
        src.append('')
        src.append('}  // namespace qv::testing')
        sources[f'store/testing/entity_cases_{k}.cpp'] = '\n'.join(src) + '\n'
    main = [HEADER, '#include "store/testing/entity_cases.h"', '', 'namespace qv::testing {', '']
    main += [f'void appendEntityCases{k}(std::vector<EntityCase>& cases);' for k in range(1, len(chunks) + 1)]
    main += ['', 'const std::vector<EntityCase>& entityCases() {', '  static const std::vector<EntityCase> cases = [] {',
             '    std::vector<EntityCase> all;']
    main += [f'    appendEntityCases{k}(all);' for k in range(1, len(chunks) + 1)]
    main += ['    return all;', '  }();', '  return cases;', '}', '', '}  // namespace qv::testing']
    sources['store/testing/entity_cases.cpp'] = '\n'.join(main) + '\n'
    return '\n'.join(hdr) + '\n', sources


if __name__ == '__main__':
    main()
