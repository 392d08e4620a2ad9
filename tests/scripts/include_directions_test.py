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
                problems = checker.check(root, checker.read_table(root / "table.txt"))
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


if __name__ == "__main__":
    unittest.main()
