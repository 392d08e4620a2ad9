#!/usr/bin/env python3
"""The generator's checks: every language against English, failing on a real mismatch."""

import copy
import io
import json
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
    ("the count in the one form", ENGLISH, edited(GERMAN, ["deleteTeams", "one"], "{count} Team löschen?"), "de.json: deleteTeams: the one form"),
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


class GeneratorChecksTest(unittest.TestCase):
    def run_generator(self, english, german):
        with tempfile.TemporaryDirectory() as folder:
            for code, data in (("en", english), ("de", german)):
                Path(folder, f"{code}.json").write_text(json.dumps(data, ensure_ascii=False), encoding="utf-8")
            errors = io.StringIO()
            with redirect_stderr(errors):
                status = l10n_generator.main(["core", "--data-dir", folder, "--out-dir", folder])
            return status, errors.getvalue()

    def test_cases(self):
        for case, english, german, problem in CASES:
            with self.subTest(case):
                status, errors = self.run_generator(english, german)
                if problem is None:
                    self.assertEqual(status, 0, errors)
                else:
                    self.assertEqual(status, 1)
                    self.assertIn(problem, errors)

    def test_the_committed_texts_pass(self):
        errors = io.StringIO()
        with redirect_stderr(errors):
            status = l10n_generator.main(["check", "--data-dir", str(ROOT / "l10n" / "data")])
        self.assertEqual(status, 0, errors.getvalue())


if __name__ == "__main__":
    unittest.main()
