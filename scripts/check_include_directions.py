#!/usr/bin/env python3
"""Fails when a source file includes a folder above its own, or a QML file imports one.

The layers come from include_directions.txt beside this script (see its header). Only quoted
includes with a folder ("domain/enums.h") are checked; a quoted include of a folder that no row
names fails too, so that a new folder cannot slip past the table. A QML import of one of our
modules ("import Quorvel.Ui") counts as an include of the folder whose CMakeLists.txt makes the
module; an import of a module of ours that no CMakeLists.txt makes fails.

    check_include_directions.py [--root DIR] [--table FILE]
"""

import argparse
import re
import sys
from dataclasses import dataclass
from pathlib import Path

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".qml"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
QML_IMPORT = re.compile(r'^\s*import\s+(Quorvel(?:\.\w+)*)\b')
MODULE_URI = re.compile(r'qt_add_qml_module\(\s*\S+\s+URI\s+([\w.]+)|quorvel_add_qml_module\(\s*\S+\s+URI\s+([\w.]+)')


@dataclass(frozen=True)
class Row:
    layer: int
    folder: str


def read_table(path):
    rows = []
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        fields = line.split()
        if len(fields) < 2 or not fields[0].isdigit():
            raise ValueError(f"{path}:{number}: expected a layer number and a folder")
        rows.append(Row(int(fields[0]), fields[1].strip("/")))
    folders = [row.folder for row in rows]
    if len(set(folders)) != len(folders):
        raise ValueError(f"{path}: a folder has more than one row")
    return rows


def row_of(path, rows):
    best = None
    for row in rows:
        if (path == row.folder or path.startswith(row.folder + "/")) and (
                best is None or len(row.folder) > len(best.folder)):
            best = row
    return best


def source_files(root, rows):
    for top in sorted({row.folder.split("/")[0] for row in rows}):
        base = root / top
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                yield path


def module_folders(root, rows):
    """Each QML module of ours by URI, and the folder whose CMakeLists.txt makes it."""
    modules = {}
    for top in sorted({row.folder.split("/")[0] for row in rows}):
        base = root / top
        if base.is_dir():
            for cmake in sorted(base.rglob("CMakeLists.txt")):
                for match in MODULE_URI.finditer(cmake.read_text(encoding="utf-8")):
                    modules[match.group(1) or match.group(2)] = cmake.parent.relative_to(root).as_posix()
    return modules


def uses(path, modules):
    """(line number, what the line names, the folder it reaches or None) for each include or import."""
    qml = path.suffix == ".qml"
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        if qml:
            match = QML_IMPORT.match(line)
            if match:
                yield number, f"imports {match.group(1)}", modules.get(match.group(1))
        else:
            match = INCLUDE.match(line)
            if match and "/" in match.group(1):
                yield number, f"includes \"{match.group(1)}\"", match.group(1)


def check(root, rows):
    problems = []
    modules = module_folders(root, rows)
    for path in source_files(root, rows):
        relative = path.relative_to(root).as_posix()
        own = row_of(relative, rows)
        for number, what, reached in uses(path, modules):
            target = row_of(reached, rows) if reached is not None else None
            where = f"{relative}:{number}: {what}"
            if reached is None:
                problems.append(f"{where}, a module no CMakeLists.txt makes")
            elif target is None:
                problems.append(f"{where}, a folder without a row in the table")
            elif target != own and target.layer >= own.layer:
                problems.append(f"{where} of {target.folder} (layer {target.layer}) "
                                f"from {own.folder} (layer {own.layer})")
    return problems


def main(argv):
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=here.parent)
    parser.add_argument("--table", type=Path, default=here / "include_directions.txt")
    args = parser.parse_args(argv)
    problems = check(args.root.resolve(), read_table(args.table))
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
