#!/usr/bin/env python3
"""The include-direction check on small planted trees."""

import io
import sys
import tempfile
import unittest
from contextlib import redirect_stderr
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts"))
import check_include_directions as checker  # noqa: E402

TABLE = """\
# layer folder
0 platform
1 domain
2 store
2 l10n
3 engines
4 repositories
5 engines/controllers
6 screens
! screens -/-> store platform/objectstore
"""

# (case, files of the tree, the problem reported or None)
CASES = [
    ("downward, own-folder and local includes pass",
     {"engines/x01/rules.cpp": '#include "engines/x01/rules.h"\n#include "domain/game.h"\n#include "local.h"\n',
      "domain/game.h": '#include "platform/log/log.h"\n#include <vector>\n'}, None),
    ("an upward include fails",
     {"repositories/games.cpp": '#include "domain/game.h"\n  #  include "engines/controllers/game_controller.h"\n'},
     'repositories/games.cpp:2: includes "engines/controllers/game_controller.h" of engines/controllers'),
    ("a folder on the same layer fails",
     {"store/schema/model.h": '#include "l10n/texts.h"\n'}, 'store/schema/model.h:1: includes "l10n/texts.h" of l10n'),
    ("a subfolder's own row lifts it above its parent",
     {"engines/controllers/game_controller.h": '#include "repositories/games.h"\n'}, None),
    ("the parent's row holds for its other subfolders",
     {"engines/x01/rules.h": '#include "repositories/games.h"\n'}, 'engines/x01/rules.h:1: includes "repositories/games.h"'),
    ("a folder the table does not name fails",
     {"domain/game.h": '#include "gadgets/widget.h"\n'}, '"gadgets/widget.h", a folder without a row'),
    ("a QML import of a lower module and of Qt's own passes",
     {"engines/controllers/CMakeLists.txt": "quorvel_add_qml_module(qv_game URI Quorvel.Game QML_FILES Page.qml)\n",
      "engines/controllers/Page.qml": "import QtQuick\nimport Quorvel.L10n\n",
      "l10n/CMakeLists.txt": "quorvel_add_qml_module(qv_texts\n  URI Quorvel.L10n SOURCES texts.h)\n"}, None),
    ("a QML import of a module on a higher layer fails",
     {"engines/controllers/CMakeLists.txt": "quorvel_add_qml_module(qv_game URI Quorvel.Game)\n",
      "repositories/Row.qml": "import QtQuick\nimport Quorvel.Game\n"},
     "repositories/Row.qml:2: imports Quorvel.Game of engines/controllers"),
    ("a QML import of a module no folder makes fails",
     {"engines/Page.qml": "import Quorvel.Gadgets\n"}, "imports Quorvel.Gadgets, a module no CMakeLists.txt makes"),
    ("a fenced header that reaches the store through others fails, naming the chain",
     {"screens/face.h": '#include "engines/controllers/game_controller.h"\n',
      "engines/controllers/game_controller.h": '#include "repositories/games.h"\n',
      "repositories/games.h": '#include "games_store.h"\n',
      "repositories/games_store.h": '#include "store/schema/query.h"\n',
      "store/schema/query.h": ""},
     "screens/face.h: reaches store/schema/query.h (screens/face.h -> engines/controllers/game_controller.h"
     " -> repositories/games.h -> repositories/games_store.h -> store/schema/query.h)"),
    ("a fenced header that reaches a fenced subfolder fails",
     {"screens/face.h": '#include "repositories/games.h"\n',
      "repositories/games.h": '#include "platform/objectstore/store.h"\n',
      "platform/objectstore/store.h": ""}, "screens/face.h: reaches platform/objectstore/store.h"),
    ("a fenced header over interfaces only, the fence's other folders and its sources passes",
     {"screens/face.h": '#include "repositories/games.h"\n#include "platform/log/log.h"\n',
      "repositories/games.h": '#include "domain/game.h"\n',
      "repositories/games_store.h": '#include "store/schema/query.h"\n',
      "screens/face.cpp": '#include "repositories/games_store.h"\n',
      "platform/log/log.h": "", "domain/game.h": "", "store/schema/query.h": ""}, None),
    ("an include cycle ends the search",
     {"screens/a.h": '#include "b.h"\n', "screens/b.h": '#include "a.h"\n'}, None),
]


class IncludeDirectionsTest(unittest.TestCase):
    def test_cases(self):
        for name, files, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as directory:
                root = Path(directory)
                (root / "table.txt").write_text(TABLE, encoding="utf-8")
                for path, text in files.items():
                    (root / path).parent.mkdir(parents=True, exist_ok=True)
                    (root / path).write_text(text, encoding="utf-8")
                with redirect_stderr(io.StringIO()):
                    code = checker.main(["--root", str(root), "--table", str(root / "table.txt")])
                table = root / "table.txt"
                problems = checker.check(root, checker.read_table(table), checker.read_fences(table))
                if expected is None:
                    self.assertEqual(problems, [])
                    self.assertEqual(code, 0)
                else:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertIn(expected, problems[0])
                    self.assertEqual(code, 1)

    def test_a_folder_with_two_rows_is_refused(self):
        with tempfile.TemporaryDirectory() as directory:
            table = Path(directory) / "table.txt"
            table.write_text("1 domain\n2 domain/\n", encoding="utf-8")
            with self.assertRaisesRegex(ValueError, "more than one row"):
                checker.read_table(table)

    def test_a_fence_line_out_of_form_is_refused(self):
        for line in ("! screens store", "! -/-> store", "! screens -/->", "! a -/-> b -/-> c"):
            with self.subTest(line), tempfile.TemporaryDirectory() as directory:
                table = Path(directory) / "table.txt"
                table.write_text(f"1 screens\n2 store\n{line}\n", encoding="utf-8")
                with self.assertRaisesRegex(ValueError, "expected"):
                    checker.read_fences(table)

    def test_a_fence_naming_a_folder_without_a_row_fails(self):
        with tempfile.TemporaryDirectory() as directory:
            root = Path(directory)
            (root / "table.txt").write_text("1 store\n2 screens\n! screns -/-> store\n", encoding="utf-8")
            table = root / "table.txt"
            problems = checker.check(root, checker.read_table(table), checker.read_fences(table))
            self.assertEqual(problems, ["the fence names screns, a folder without a row in the table"])


if __name__ == "__main__":
    unittest.main()
