#!/usr/bin/env python3
"""The generator's checks: every language against English, failing on a real mismatch."""

import copy
import io
import json
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stderr
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "l10n"))
import l10n_generator  # noqa: E402

ENGLISH = {
    "title": "Title",
    "noGamesFound": {"text": "No {gameType} games found", "parameters": {"gameType": "string"}},
    "inTeam": {"text": "\"{player}\" in \"{team}\"", "parameters": {"player": "string", "team": "string"}},
    "deleteTeams": {"plural": "count", "one": "Delete the team?", "other": "Delete the teams?",
                    "parameters": {"count": "int"}},
}
GERMAN = {
    "title": "Titel",
    "noGamesFound": "Keine {gameType}-Spiele gefunden",
    "inTeam": "\"{player}\" in \"{team}\"",
    "deleteTeams": {"one": "Das Team löschen?", "other": "Die Teams löschen?"},
}


def edited(data, path, value):
    data = copy.deepcopy(data)
    *parents, last = path
    target = data
    for part in parents:
        target = target[part]
    if value is None:
        del target[last]
    else:
        target[last] = value
    return data


# (case, English, German, the problem reported or None)
CASES = [
    ("matching files pass", ENGLISH, GERMAN, None),
    ("a missing key", ENGLISH, edited(GERMAN, ["title"], None), "de.json: missing key title"),
    ("an extra key", ENGLISH, edited(GERMAN, ["subtitle"], "Untertitel"), "de.json: subtitle: not a key of en.json"),
    ("a renamed parameter", ENGLISH, edited(GERMAN, ["noGamesFound"], "Keine {game}-Spiele"), "de.json: noGamesFound: parameters"),
    ("a dropped parameter", ENGLISH, edited(GERMAN, ["inTeam"], "\"{player}\" im Team"), "de.json: inTeam: parameters"),
    ("parameters in another order", ENGLISH, edited(GERMAN, ["inTeam"], "Team \"{team}\": \"{player}\""), None),
    ("the count in the other form", ENGLISH, edited(GERMAN, ["deleteTeams", "other"], "Die {count} Teams löschen?"), None),
    ("the count in the one form", ENGLISH, edited(GERMAN, ["deleteTeams", "one"], "{count} Team löschen?"), None),
    ("another parameter in the one form", ENGLISH, edited(GERMAN, ["deleteTeams", "one"], "{team} löschen?"), "de.json: deleteTeams: the one form"),
    ("another parameter in the other form", ENGLISH, edited(GERMAN, ["deleteTeams", "other"], "{team} löschen?"), "de.json: deleteTeams: the other form"),
    ("a plural key as one text", ENGLISH, edited(GERMAN, ["deleteTeams"], "Löschen?"), "de.json: deleteTeams: a plural key"),
    ("a plain key with forms", ENGLISH, edited(GERMAN, ["title"], {"one": "a", "other": "b"}), "de.json: title: must be a text"),
    ("a stray brace", ENGLISH, edited(GERMAN, ["title"], "Titel {"), "de.json: title: a brace"),
    ("an undeclared parameter in English", edited(ENGLISH, ["title"], "Title {name}"), GERMAN, "en.json: title: undeclared parameters"),
    ("an unused parameter in English", edited(ENGLISH, ["noGamesFound", "text"], "No games found"), edited(GERMAN, ["noGamesFound"], "Keine Spiele"), "en.json: noGamesFound: parameters never used"),
    ("an unknown parameter type", edited(ENGLISH, ["noGamesFound", "parameters", "gameType"], "double"), GERMAN, "unknown type"),
    ("a plural count that is not an int", edited(ENGLISH, ["deleteTeams", "parameters", "count"], "string"), GERMAN, "must be an int parameter"),
    ("a key that is not a C++ name", edited(ENGLISH, ["delete"], "Delete"), edited(GERMAN, ["delete"], "Löschen"), "en.json: delete: not usable"),
]

# The plural forms against the categories the language has: (case, German's categories, German, problem)
TWO_FORMS = {"one": "Das Team löschen?", "other": "Die {count} Teams löschen?"}
CATEGORY_CASES = [
    ("a form per category", ["one", "few", "other"], edited(GERMAN, ["deleteTeams"], dict(TWO_FORMS, few="Die {count} Teams?")), None),
    ("a category left out", ["one", "few", "other"], edited(GERMAN, ["deleteTeams"], TWO_FORMS), "are not the language's categories"),
    ("a category the language lacks", ["one", "other"], edited(GERMAN, ["deleteTeams"], dict(TWO_FORMS, many="Die {count} Teams?")), "are not the language's categories"),
    ("other alone", ["other"], edited(GERMAN, ["deleteTeams"], {"other": "Teams löschen?"}), None),
    ("a one form where only other exists", ["other"], GERMAN, "are not the language's categories"),
    ("an unknown category", ["one", "other"], edited(GERMAN, ["deleteTeams", "several"], "Teams?"), "one text per plural category"),
    ("a few form with another parameter", ["one", "few", "other"], edited(GERMAN, ["deleteTeams"], dict(TWO_FORMS, few="{team}?")), "de.json: deleteTeams: the few form"),
]

# The one form where it also stands for counts other than 1 (0 in French, 21 in Russian), where a
# text without the number would read as a single one: (case, those counts, German, problem)
ONE_BESIDES_1_CASES = [
    ("one for 1 alone without the count", [], GERMAN, None),
    ("one for 21 too without the count", [21, 31, 41, 101], GERMAN,
     "de.json: deleteTeams: the one form is also chosen for 21, 31, 41, so it must name {count}"),
    ("one for 0 too without the count", [0], GERMAN, "de.json: deleteTeams: the one form is also chosen for 0,"),
    ("one for 21 too with the count", [21], edited(GERMAN, ["deleteTeams", "one"], "{count} Team löschen?"), None),
    ("a language with other alone", [], edited(GERMAN, ["deleteTeams"], {"other": "Teams löschen?"}), None),
]


class GeneratorChecksTest(unittest.TestCase):
    def run_generator(self, english, german, german_categories=("one", "other"), one_besides_1=()):
        with tempfile.TemporaryDirectory() as folder:
            for code, data in (("en", english), ("de", german)):
                Path(folder, f"{code}.json").write_text(json.dumps(data, ensure_ascii=False), encoding="utf-8")
            categories = Path(folder, "categories")
            categories.write_text(json.dumps({
                "en": {"categories": ["one", "other"], "oneBesides1": []},
                "de": {"categories": list(german_categories), "oneBesides1": list(one_besides_1)}}))
            errors = io.StringIO()
            with redirect_stderr(errors):
                status = l10n_generator.main(["core", "--data-dir", folder, "--out-dir", folder,
                                              "--plural-categories", str(categories)])
            return status, errors.getvalue()

    def assert_reports(self, outcome, problem):
        status, errors = outcome
        if problem is None:
            self.assertEqual(status, 0, errors)
        else:
            self.assertEqual(status, 1)
            self.assertIn(problem, errors)

    def test_cases(self):
        for case, english, german, problem in CASES:
            with self.subTest(case):
                self.assert_reports(self.run_generator(english, german), problem)

    def test_plural_forms_follow_the_categories(self):
        for case, categories, german, problem in CATEGORY_CASES:
            with self.subTest(case):
                self.assert_reports(self.run_generator(ENGLISH, german, categories), problem)

    def test_a_one_form_that_stands_for_more_than_1_names_the_count(self):
        for case, counts, german, problem in ONE_BESIDES_1_CASES:
            with self.subTest(case):
                categories = german["deleteTeams"].keys()
                self.assert_reports(self.run_generator(ENGLISH, german, categories, counts), problem)

    def test_the_generated_code_fills_exactly_the_categories(self):
        german = edited(GERMAN, ["deleteTeams"], dict(TWO_FORMS, few="Ein paar Teams löschen?"))
        with tempfile.TemporaryDirectory() as folder:
            for code, data in (("en", ENGLISH), ("de", german)):
                Path(folder, f"{code}.json").write_text(json.dumps(data, ensure_ascii=False), encoding="utf-8")
            Path(folder, "categories").write_text(json.dumps({
                "en": {"categories": ["one", "other"], "oneBesides1": []},
                "de": {"categories": ["one", "few", "other"], "oneBesides1": []}}))
            self.assertEqual(l10n_generator.main(["core", "--data-dir", folder, "--out-dir", folder,
                                                  "--plural-categories", str(Path(folder, "categories"))]), 0)
            source = Path(folder, "l10n", "l10n_de.cpp").read_text(encoding="utf-8")
        body = source[source.index("L10nDe::deleteTeams"):]
        body = body[:body.index("\n}")]
        self.assertEqual([line.split("=")[0].strip() for line in body.splitlines() if line.strip().startswith(".")],
                         [".one", ".few", ".other"])
        self.assertIn('"Ein paar Teams löschen?"', body)

    def test_the_committed_texts_pass(self):
        # The categories ICU gives the languages, listed by the build.
        categories = os.environ["QV_PLURAL_CATEGORIES"]
        errors = io.StringIO()
        with redirect_stderr(errors):
            status = l10n_generator.main(["check", "--data-dir", str(ROOT / "l10n" / "data"),
                                          "--plural-categories", categories])
        self.assertEqual(status, 0, errors.getvalue())


if __name__ == "__main__":
    unittest.main()
