#!/usr/bin/env python3
"""Generates the L10n classes from the texts in data/<language>.json.

en.json is the template: every key with its English text, its parameters and their types, and
for plural keys the English forms "one" and "other". The other files hold the same keys with their
own texts: a string, or for a plural key one form per CLDR cardinal category of the language
({"one": ..., "few": ..., "many": ..., "other": ...} in Russian, {"other": ...} in Japanese). The
categories come from ICU through qv_plural_categories (--plural-categories FILE, a JSON object
{code: {"categories": [...], "oneBesides1": [counts]}}, the second the whole counts other than 1 that
take the "one" form: 0 in French, 21, 31, ... in Russian). Every language is checked against English
first; any mismatch is printed and the run fails, so a broken translation fails the build.

  l10n_generator.py core --data-dir DIR --out-dir DIR --plural-categories FILE  # L10n and the languages
  l10n_generator.py qml  --data-dir DIR --out-dir DIR   # L10nQml, the QML face of the texts
  l10n_generator.py check --data-dir DIR --plural-categories FILE               # the checks alone
"""

import argparse
import json
import re
import sys
import unicodedata
from collections import OrderedDict
from pathlib import Path

TEMPLATE_LANGUAGE = "en"
PLACEHOLDER = re.compile(r"\{([A-Za-z_][A-Za-z0-9_]*)\}")
KEY_NAME = re.compile(r"^[a-z][A-Za-z0-9]*$")
LANGUAGE_NAME = re.compile(r"^[a-z]{2,3}$")
CATEGORIES = ("zero", "one", "two", "few", "many", "other")
TYPES = {"string": ("std::string_view", "const QString&"), "int": ("int", "int")}
# Unicode's first strong isolate and its end: what stands between them is laid out as one run in the
# direction of its own first letter, and its neutral ends ("/" of a path, "." of a file name, a
# number's sign) neither take the line's direction nor move the line's words.
FIRST_STRONG_ISOLATE = "\u2068"
POP_DIRECTIONAL_ISOLATE = "\u2069"

CPP_KEYWORDS = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await
co_return co_yield decltype default delete do double dynamic_cast else enum explicit export extern
false float for friend goto if inline int long mutable namespace new noexcept not not_eq nullptr
operator or or_eq private protected public register reinterpret_cast requires return short signed
sizeof static static_assert static_cast struct switch template this thread_local throw true try
typedef typeid typename union unsigned using virtual void volatile wchar_t while xor xor_eq
""".split())
# Names the generated classes, QObject or QML already use.
RESERVED_NAMES = set("""
localeName supportedLocales delegate texts setLocale textsChanged scoreWinsLabel scoreWinsLabelText
inTextDirection inTextDirectionText isolated isolatedText rightToLeft formatDate formatDateText
function objectName parent children thread event eventFilter destroyed deleteLater connect
disconnect tr metaObject property setProperty inherits sender receivers findChild findChildren
startTimer killTimer blockSignals signalsBlocked isWidgetType isWindowType installEventFilter
dumpObjectInfo dumpObjectTree dynamicPropertyNames setParent moveToThread toString valueOf
constructor
""".split())


class CheckError(Exception):
    pass


class Key:
    """One key of the template: its parameters (ordered) and, for a plural key, its count."""

    def __init__(self, name, parameters, plural):
        self.name = name
        self.parameters = parameters
        self.plural = plural


def placeholders(text):
    return set(PLACEHOLDER.findall(text))


def stray_braces(text):
    return "{" in PLACEHOLDER.sub("", text) or "}" in PLACEHOLDER.sub("", text)


def load_json(path):
    try:
        with open(path, encoding="utf-8") as handle:
            return json.load(handle, object_pairs_hook=OrderedDict)
    except json.JSONDecodeError as error:
        raise CheckError(f"{path.name}: not valid JSON: {error}")


def read_template(path, problems):
    data = load_json(path)
    keys = OrderedDict()
    for name, value in data.items():
        where = f"{path.name}: {name}"
        if not KEY_NAME.match(name) or name in CPP_KEYWORDS or name in RESERVED_NAMES:
            problems.append(f"{where}: not usable as a key name")
            continue
        if isinstance(value, str):
            forms = {"text": value}
            parameters = OrderedDict()
            plural = None
        elif isinstance(value, dict):
            parameters = value.get("parameters", OrderedDict())
            plural = value.get("plural")
            expected = {"plural", "one", "other", "parameters"} if plural else {"text", "parameters"}
            if set(value) != expected:
                problems.append(f"{where}: needs exactly the fields {sorted(expected)}")
                continue
            forms = {form: value[form] for form in ("one", "other", "text") if form in value}
        else:
            problems.append(f"{where}: must be a text or an object")
            continue
        if not all(isinstance(text, str) for text in forms.values()):
            problems.append(f"{where}: texts must be strings")
            continue
        for parameter, kind in parameters.items():
            if kind not in TYPES:
                problems.append(f"{where}: parameter {parameter} has unknown type {kind!r}")
            if not KEY_NAME.match(parameter) or parameter in CPP_KEYWORDS:
                problems.append(f"{where}: parameter {parameter} is not usable as a name")
        if plural is not None and parameters.get(plural) != "int":
            problems.append(f"{where}: the plural count {plural!r} must be an int parameter")
        used = set().union(*(placeholders(text) for text in forms.values()))
        if any(stray_braces(text) for text in forms.values()):
            problems.append(f"{where}: a brace that is not part of a {{parameter}}")
        if used - set(parameters):
            problems.append(f"{where}: undeclared parameters {sorted(used - set(parameters))}")
        unused = set(parameters) - used - {plural}
        if unused:
            problems.append(f"{where}: parameters never used {sorted(unused)}")
        if parameters and f"{name}Text" in data:
            problems.append(f"{where}: clashes with the key {name}Text")
        keys[name] = (Key(name, parameters, plural), forms)
    return keys


def check_language(path, template, rules, problems):
    """Returns the language's forms per key; records every mismatch against English.

    rules: the language's PluralRules, or None to take the forms as they come."""
    data = load_json(path)
    language = {}
    for name in template:
        if name not in data:
            problems.append(f"{path.name}: missing key {name}")
    for name, value in data.items():
        where = f"{path.name}: {name}"
        if name not in template:
            problems.append(f"{where}: not a key of {TEMPLATE_LANGUAGE}.json")
            continue
        key, english = template[name]
        if key.plural:
            if not isinstance(value, dict) or not value or not set(value) <= set(CATEGORIES) or \
                    not all(isinstance(text, str) for text in value.values()):
                problems.append(f"{where}: a plural key needs one text per plural category "
                                f"{{\"one\": ..., \"other\": ...}}")
                continue
            if rules is not None and set(value) != set(rules.categories):
                problems.append(f"{where}: the plural forms {sorted(value, key=CATEGORIES.index)} are not "
                                f"the language's categories {list(rules.categories)}")
                continue
            forms = dict(value)
            for category, text in forms.items():
                # Any form may name the count even where English leaves it out.
                like = english["one"] if category == "one" else english["other"]
                if placeholders(text) - {key.plural} != placeholders(like) - {key.plural} or \
                        placeholders(like) - placeholders(text):
                    problems.append(f"{where}: the {category} form's parameters differ from English")
                # English's one form may leave the count out as it stands for 1 alone; where the
                # language's one form also stands for 0 or 21, a text without the number is wrong.
                elif category == "one" and rules is not None and rules.one_besides_1 and \
                        key.plural not in placeholders(text):
                    counts = ", ".join(str(count) for count in rules.one_besides_1[:3])
                    problems.append(f"{where}: the one form is also chosen for {counts}, so it must name "
                                    f"{{{key.plural}}}")
        else:
            if not isinstance(value, str):
                problems.append(f"{where}: must be a text")
                continue
            forms = {"text": value}
            if placeholders(value) != placeholders(english["text"]):
                problems.append(f"{where}: parameters {sorted(placeholders(value))} differ from "
                                f"English {sorted(placeholders(english['text']))}")
        if any(stray_braces(text) for text in forms.values()):
            problems.append(f"{where}: a brace that is not part of a {{parameter}}")
        language[name] = forms
    return language


class PluralRules:
    """A language's plural categories and the whole counts other than 1 its "one" form stands for."""

    def __init__(self, categories, one_besides_1):
        self.categories = tuple(categories)
        self.one_besides_1 = list(one_besides_1)


def read_categories(path, codes):
    """{code: PluralRules} from the file qv_plural_categories wrote, or None without a file."""
    if path is None:
        return None
    data = load_json(Path(path))
    missing = [code for code in codes if code not in data]
    if missing:
        raise CheckError(f"{Path(path).name}: no plural categories for {missing}")
    malformed = [code for code in codes if not isinstance(data[code], dict) or
                 set(data[code]) != {"categories", "oneBesides1"}]
    if malformed:
        raise CheckError(f"{Path(path).name}: not categories and oneBesides1 for {malformed}")
    return {code: PluralRules(data[code]["categories"], data[code]["oneBesides1"]) for code in codes}


def read_all(data_dir, categories_file=None):
    data_dir = Path(data_dir)
    files = sorted(data_dir.glob("*.json"))
    problems = []
    codes = [path.stem for path in files]
    for code in codes:
        if not LANGUAGE_NAME.match(code):
            problems.append(f"{code}.json: the file name must be a language code")
    if TEMPLATE_LANGUAGE not in codes:
        raise CheckError(f"{data_dir}: no {TEMPLATE_LANGUAGE}.json")
    template = read_template(data_dir / f"{TEMPLATE_LANGUAGE}.json", problems)
    categories = read_categories(categories_file, codes)
    if categories is not None and set(categories[TEMPLATE_LANGUAGE].categories) != {"one", "other"}:
        problems.append(f"{TEMPLATE_LANGUAGE}.json: the plural categories of English are not one and other")
    languages = OrderedDict()
    for path in files:
        if path.stem == TEMPLATE_LANGUAGE:
            languages[path.stem] = {name: forms for name, (_, forms) in template.items()}
        else:
            languages[path.stem] = check_language(
                path, template, None if categories is None else categories[path.stem], problems)
    if problems:
        raise CheckError("\n".join(problems))
    return template, languages


# --- C++ output -------------------------------------------------------------------------------

def cpp_literal(text):
    out = []
    for char in text:
        if char == "\\":
            out.append("\\\\")
        elif char == '"':
            out.append('\\"')
        elif char == "\n":
            out.append("\\n")
        elif char == "\t":
            out.append("\\t")
        elif ord(char) < 0x20:
            out.append(f"\\{ord(char):03o}")
        elif unicodedata.bidirectional(char) in ("LRE", "RLE", "LRO", "RLO", "PDF", "LRI", "RLI", "FSI", "PDI"):
            # Written as escapes: the compiler refuses a bidirectional control left open on its line.
            out.append(f"\\u{ord(char):04x}")
        else:
            out.append(char)
    return '"' + "".join(out) + '"'


def right_to_left(forms):
    """Whether a language's texts read from the right: most of their letters are right-to-left ones.

    The one definition: the generated class says it (L10n::rightToLeft), the window mirrors with it and
    its lines isolate their arguments."""
    directions = [unicodedata.bidirectional(char) for texts in forms.values() for text in texts.values()
                  for char in text]
    return sum(d in ("R", "AL") for d in directions) > sum(d == "L" for d in directions)


def cpp_expression(text, parameters, isolate=False):
    """An expression of type std::string that joins the fixed pieces with the arguments.

    isolate: each argument between a first strong isolate and its end, for a line that reads from the
    right: a path, a name or a number in it keeps its own order."""
    pieces = []
    position = 0
    for match in PLACEHOLDER.finditer(text):
        if match.start() > position:
            pieces.append(("text", text[position:match.start()]))
        pieces.append(("parameter", match.group(1)))
        position = match.end()
    if position < len(text):
        pieces.append(("text", text[position:]))
    if not pieces:
        return "std::string()"

    if isolate:
        pieces = [isolated for kind, value in pieces
                  for isolated in ([("text", FIRST_STRONG_ISOLATE), (kind, value), ("text", POP_DIRECTIONAL_ISOLATE)]
                                   if kind == "parameter" else [(kind, value)])]
        # Neighbouring fixed pieces as one literal.
        joined = []
        for kind, value in pieces:
            if kind == "text" and joined and joined[-1][0] == "text":
                joined[-1] = ("text", joined[-1][1] + value)
            else:
                joined.append((kind, value))
        pieces = joined

    def piece(kind, value):
        if kind == "text":
            return cpp_literal(value)
        return f"std::to_string({value})" if parameters[value] == "int" else value

    kind, value = pieces[0]
    out = f"std::string({piece(kind, value)})"
    for kind, value in pieces[1:]:
        out += f".append({piece(kind, value)})"
    return out


def cpp_signature(key):
    return ", ".join(f"{TYPES[kind][0]} {name}" for name, kind in key.parameters.items())


def class_name(code):
    return "L10n" + code[:1].upper() + code[1:]


def banner(source):
    return f"// Generated by l10n/l10n_generator.py from {source}. Do not edit.\n"


def core_header(template, codes):
    lines = [banner(f"l10n/data/{TEMPLATE_LANGUAGE}.json"), "#pragma once", "",
             "#include <memory>", "#include <string>", "#include <string_view>", "#include <utility>",
             "#include <vector>", "",
             '#include "l10n/locale.h"', "", "namespace qv {", "", "class L10nDelegate;", "",
             "// The texts of one language: one getter per key and one operation per parameterised key.",
             "// Immutable, so any thread may read it; lookupL10n makes the object of a language.",
             "class L10n {", " public:", "  virtual ~L10n() = default;",
             "  L10n(const L10n&) = delete;", "  L10n& operator=(const L10n&) = delete;", "",
             "  // The language code of this object, one of supportedLocales().",
             "  const std::string& localeName() const { return localeName_; }",
             "  // Whether its texts read from the right: the window mirrors with it, and its lines keep each",
             "  // argument between a first strong isolate and its end.",
             "  bool rightToLeft() const { return rightToLeft_; }", "",
             f"  // The {len(codes)} languages, codes alone, in lookup order; the first is the fallback.",
             "  static const std::vector<Locale>& supportedLocales();",
             "  static const L10nDelegate& delegate();", ""]
    for key, _ in template.values():
        lines.append(f"  virtual std::string {key.name}({cpp_signature(key)}) const = 0;")
    lines += ["", " protected:",
              "  L10n(std::string localeName, bool rightToLeft)",
              "      : localeName_(std::move(localeName)), rightToLeft_(rightToLeft) {}", "",
              " private:", "  std::string localeName_;", "  bool rightToLeft_;", "};", "",
              "// The texts of the locale's language; script and country play no part.",
              "// Throws UnsupportedLocaleError for a language without texts.",
              "std::unique_ptr<L10n> lookupL10n(const Locale& locale);", "", "}  // namespace qv", ""]
    return "\n".join(lines)


def core_source(codes):
    lines = [banner("the file names in l10n/data"), '#include "l10n/l10n.h"', ""]
    lines += [f'#include "l10n/l10n_{code}.h"' for code in codes]
    lines += ['#include "l10n/unsupported_locale_error.h"', "", "namespace qv {", "",
              "const std::vector<Locale>& L10n::supportedLocales() {",
              "  static const std::vector<Locale> locales{"]
    lines += [f'      Locale("{code}"),' for code in codes]
    lines += ["  };", "  return locales;", "}", "",
              "std::unique_ptr<L10n> lookupL10n(const Locale& locale) {",
              "  const std::string& code = locale.languageCode();"]
    for code in codes:
        lines.append(f'  if (code == "{code}") return std::make_unique<{class_name(code)}>();')
    lines += ["  throw UnsupportedLocaleError(locale);", "}", "", "}  // namespace qv", ""]
    return "\n".join(lines)


def language_header(code, template):
    name = class_name(code)
    lines = [banner(f"l10n/data/{code}.json"), "#pragma once", "", '#include "l10n/l10n.h"', "",
             "namespace qv {", "", f'// The texts of the language "{code}".',
             f"class {name} final : public L10n {{", " public:", f"  {name}();", ""]
    for key, _ in template.values():
        lines.append(f"  std::string {key.name}({cpp_signature(key)}) const override;")
    lines += ["};", "", "}  // namespace qv", ""]
    return "\n".join(lines)


def language_source(code, template, language):
    name = class_name(code)
    plural = any(key.plural for key, _ in template.values())
    isolate = right_to_left(language)
    lines = [banner(f"l10n/data/{code}.json"), f'#include "l10n/l10n_{code}.h"', "", "#include <string>", ""]
    if plural:
        lines += ['#include "l10n/select_plural_form.h"', ""]
    lines += ["namespace qv {", "", f'{name}::{name}() : L10n("{code}", {"true" if isolate else "false"}) {{}}', ""]
    for key, _ in template.values():
        forms = language[key.name]
        lines.append(f"std::string {name}::{key.name}({cpp_signature(key)}) const {{")
        if key.plural:
            lines.append(f"  return selectPluralForm({key.plural}, localeName(), {{")
            for category in CATEGORIES:
                if category in forms:
                    lines.append(f"      .{category} = {cpp_expression(forms[category], key.parameters, isolate)},")
            lines.append("  });")
        else:
            lines.append(f"  return {cpp_expression(forms['text'], key.parameters, isolate)};")
        lines += ["}", ""]
    lines += ["}  // namespace qv", ""]
    return "\n".join(lines)


# --- QML face ---------------------------------------------------------------------------------

def qml_header(template):
    lines = [banner(f"l10n/data/{TEMPLATE_LANGUAGE}.json"), "#pragma once", "", "#include <memory>", "",
             "#include <QDateTime>", "#include <QJSValue>", "#include <QObject>", "#include <QString>", "",
             '#include "l10n/l10n.h"', "", "namespace qv {", "",
             "// The texts of the current language for QML: a property per key and a function-valued",
             "// property per parameterised key (L10n.noGamesFound(name)). All of them notify",
             "// textsChanged, so every binding that reads one is re-evaluated when the language",
             "// changes. UI thread only; the app registers one instance as a singleton.",
             "class L10nQml : public QObject {", "  Q_OBJECT",
             "  Q_PROPERTY(QString localeName READ localeName NOTIFY textsChanged)",
             "  // Whether the language reads from the right: the window mirrors with it.",
             "  Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY textsChanged)",
             "  Q_PROPERTY(QJSValue scoreWinsLabel READ scoreWinsLabelFunction NOTIFY textsChanged)",
             "  Q_PROPERTY(QJSValue inTextDirection READ inTextDirectionFunction NOTIFY textsChanged)",
             "  Q_PROPERTY(QJSValue isolated READ isolatedFunction NOTIFY textsChanged)",
             "  Q_PROPERTY(QJSValue formatDate READ formatDateFunction NOTIFY textsChanged)"]
    for key, _ in template.values():
        if key.parameters:
            lines.append(f"  Q_PROPERTY(QJSValue {key.name} READ {key.name}Function NOTIFY textsChanged)")
        else:
            lines.append(f"  Q_PROPERTY(QString {key.name} READ {key.name} NOTIFY textsChanged)")
    lines += ["", " public:", "  // Starts in English, the language shown until the settings are loaded.",
              "  explicit L10nQml(QObject* parent = nullptr);", "  ~L10nQml() override;", "",
              "  const L10n& texts() const { return *texts_; }", "  QString localeName() const;",
              "  bool rightToLeft() const;", "",
              "  // Resolves the locale against the supported ones, falling back to the first, and loads",
              "  // that language's texts.",
              "  void setLocale(const Locale& locale);", "",
              "  // The targets of the function-valued properties; QML calls them through those.",
              "  Q_INVOKABLE QString scoreWinsLabelText(int groupIndex) const;",
              "  // A text put together from a name or a Latin word and a translated rest, laid out in the",
              "  // language's direction: without the mark a right-to-left line that opens with a Latin",
              "  // letter would be laid out left to right (L10n.inTextDirection(name + \" \" + rest)).",
              "  Q_INVOKABLE QString inTextDirectionText(const QString& text) const;",
              "  // A name, a path or a number in a line put together in QML, kept in its own order as a",
              "  // translated line keeps its arguments: a Latin name beside a day, or a path's leading \"/\",",
              "  // would otherwise move in a right-to-left line (L10n.isolated(name) + \": \" + day).",
              "  Q_INVOKABLE QString isolatedText(const QString& text) const;",
              "  // A date or a time from an ICU skeleton in the language's own form, never the system's, as",
              "  // dateText writes it (L10n.formatDate(date, \"yMMMd\")).",
              "  Q_INVOKABLE QString formatDateText(const QDateTime& at, const QString& skeleton) const;"]
    for key, _ in template.values():
        if key.parameters:
            signature = ", ".join(f"{TYPES[kind][1]} {name}" for name, kind in key.parameters.items())
            lines.append(f"  Q_INVOKABLE QString {key.name}Text({signature}) const;")
    lines.append("")
    for key, _ in template.values():
        if not key.parameters:
            lines.append(f"  QString {key.name}() const;")
    lines += ["", " signals:", "  void textsChanged();", "", " private:",
              "  QJSValue function(const char* method) const;", "  QJSValue scoreWinsLabelFunction() const;",
              "  QJSValue inTextDirectionFunction() const;", "  QJSValue isolatedFunction() const;",
              "  QJSValue formatDateFunction() const;"]
    for key, _ in template.values():
        if key.parameters:
            lines.append(f"  QJSValue {key.name}Function() const;")
    lines += ["", "  std::unique_ptr<L10n> texts_;", "};", "", "}  // namespace qv", ""]
    return "\n".join(lines)


def qml_source(template):
    lines = [banner(f"l10n/data/{TEMPLATE_LANGUAGE}.json"), '#include "l10n/qml/l10n_qml.h"', "",
             "#include <cstddef>", "", "#include <QJSEngine>", "",
             '#include "l10n/qml/date_text.h"', '#include "l10n/resolve_app_locale.h"',
             '#include "l10n/score_wins_label.h"', "",
             "namespace qv {", "", "L10nQml::L10nQml(QObject* parent)",
             '    : QObject(parent), texts_(lookupL10n(Locale("en"))) {',
             "  // The engine must never collect the singleton that the app owns.",
             "  QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);", "}", "",
             "L10nQml::~L10nQml() = default;", "",
             "QString L10nQml::localeName() const { return QString::fromStdString(texts_->localeName()); }", "",
             "bool L10nQml::rightToLeft() const { return texts_->rightToLeft(); }",
             "",
             "void L10nQml::setLocale(const Locale& locale) {",
             "  const Locale resolved = resolveAppLocale({locale});",
             "  if (resolved.languageCode() == texts_->localeName()) return;",
             "  texts_ = lookupL10n(resolved);", "  Q_EMIT textsChanged();", "}", "",
             "QJSValue L10nQml::function(const char* method) const {",
             "  // Reading the property is what ties a binding to textsChanged; the call itself is",
             "  // not tracked, so the function is handed out through a property.",
             "  QJSEngine* engine = qjsEngine(this);",
             "  if (engine == nullptr) return {};",
             "  return engine->newQObject(const_cast<L10nQml*>(this)).property(QString::fromLatin1(method));",
             "}", "",
             "QJSValue L10nQml::scoreWinsLabelFunction() const { return function(\"scoreWinsLabelText\"); }", "",
             "QString L10nQml::scoreWinsLabelText(int groupIndex) const {",
             "  return QString::fromStdString(",
             "      scoreWinsLabel(static_cast<std::size_t>(groupIndex < 0 ? 1 : groupIndex), *texts_));",
             "}", "",
             "QJSValue L10nQml::inTextDirectionFunction() const { return function(\"inTextDirectionText\"); }", "",
             "QString L10nQml::inTextDirectionText(const QString& text) const {",
             "  // The right-to-left mark is a strong right-to-left letter of no width: it decides the",
             "  // line's direction before the first letter of the text does.",
             "  if (!rightToLeft()) return text;",
             "  return QChar(0x200F) + text;",
             "}", "",
             "QJSValue L10nQml::isolatedFunction() const { return function(\"isolatedText\"); }", "",
             "QString L10nQml::isolatedText(const QString& text) const {",
             "  if (!rightToLeft()) return text;",
             f"  return QChar(0x{ord(FIRST_STRONG_ISOLATE):04x}) + text + QChar(0x{ord(POP_DIRECTIONAL_ISOLATE):04x});",
             "}", "",
             "QJSValue L10nQml::formatDateFunction() const { return function(\"formatDateText\"); }", "",
             "QString L10nQml::formatDateText(const QDateTime& at, const QString& skeleton) const {",
             "  return dateText(at, skeleton, localeName());",
             "}", ""]
    for key, _ in template.values():
        if key.parameters:
            signature = ", ".join(f"{TYPES[kind][1]} {name}" for name, kind in key.parameters.items())
            arguments = ", ".join(name if kind == "int" else f"{name}.toStdString()"
                                  for name, kind in key.parameters.items())
            lines += [f'QJSValue L10nQml::{key.name}Function() const {{ return function("{key.name}Text"); }}', "",
                      f"QString L10nQml::{key.name}Text({signature}) const {{",
                      f"  return QString::fromStdString(texts_->{key.name}({arguments}));", "}", ""]
        else:
            lines += [f"QString L10nQml::{key.name}() const {{ return QString::fromStdString(texts_->{key.name}()); }}",
                      ""]
    lines += ["}  // namespace qv", ""]
    return "\n".join(lines)


def write(path, content):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(content, encoding="utf-8")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("what", choices=["core", "qml", "check"])
    parser.add_argument("--data-dir", required=True)
    parser.add_argument("--out-dir")
    parser.add_argument("--plural-categories")
    args = parser.parse_args(argv)
    if args.what != "qml" and args.plural_categories is None:
        parser.error("core and check need --plural-categories")
    try:
        template, languages = read_all(args.data_dir, args.plural_categories)
    except CheckError as error:
        print(f"l10n: the texts do not match English:\n{error}", file=sys.stderr)
        return 1
    if args.what == "check":
        return 0
    out = Path(args.out_dir) / "l10n"
    codes = list(languages)
    if args.what == "core":
        write(out / "l10n.h", core_header(template, codes))
        write(out / "l10n.cpp", core_source(codes))
        for code in codes:
            write(out / f"l10n_{code}.h", language_header(code, template))
            write(out / f"l10n_{code}.cpp", language_source(code, template, languages[code]))
    else:
        write(out / "qml" / "l10n_qml.h", qml_header(template))
        write(out / "qml" / "l10n_qml.cpp", qml_source(template))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
