#!/usr/bin/env python3
"""Fails when a source file includes a folder above its own, or a QML file imports one.

The layers come from include_directions.txt beside this script (see its header). Only quoted
includes with a folder ("domain/enums.h") are checked; a quoted include of a folder that no row
names fails too, so that a new folder cannot slip past the table. A QML import of one of our
modules ("import Quorvel.Ui") counts as an include of the folder whose CMakeLists.txt makes the
module; an import of a module of ours that no CMakeLists.txt makes fails. A fence line of the table
("! FROM... -/-> TO...") fails a header under a FROM folder that reaches a file under a TO folder
through quoted includes, however many steps away.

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


HEADER_SUFFIXES = {".h", ".hpp"}
FENCE_ARROW = "-/->"


@dataclass(frozen=True)
class Row:
    layer: int
    folder: str


@dataclass(frozen=True)
class Fence:
    sources: tuple
    targets: tuple


def table_lines(path):
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if line:
            yield number, line


def read_table(path):
    rows = []
    for number, line in table_lines(path):
        if line.startswith("!"):
            continue
        fields = line.split()
        if len(fields) < 2 or not fields[0].isdigit():
            raise ValueError(f"{path}:{number}: expected a layer number and a folder")
        rows.append(Row(int(fields[0]), fields[1].strip("/")))
    folders = [row.folder for row in rows]
    if len(set(folders)) != len(folders):
        raise ValueError(f"{path}: a folder has more than one row")
    return rows


def read_fences(path):
    fences = []
    for number, line in table_lines(path):
        if not line.startswith("!"):
            continue
        fields = line[1:].split()
        if fields.count(FENCE_ARROW) != 1 or fields[0] == FENCE_ARROW or fields[-1] == FENCE_ARROW:
            raise ValueError(f"{path}:{number}: expected '! FROM... {FENCE_ARROW} TO...'")
        arrow = fields.index(FENCE_ARROW)
        fences.append(Fence(tuple(f.strip("/") for f in fields[:arrow]),
                            tuple(f.strip("/") for f in fields[arrow + 1:])))
    return fences


def inside(path, folders):
    return any(path == folder or path.startswith(folder + "/") for folder in folders)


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


def included_files(root, relative, cache):
    """The files a source's quoted includes name, beside it first, else from the root."""
    if relative not in cache:
        found = []
        path = root / relative
        for line in path.read_text(encoding="utf-8", errors="replace").splitlines():
            match = INCLUDE.match(line)
            if not match:
                continue
            for candidate in (path.parent / match.group(1), root / match.group(1)):
                if candidate.is_file():
                    # A file outside the tree (a system header found by a relative path) is no concern.
                    if candidate.resolve().is_relative_to(root):
                        found.append(candidate.resolve().relative_to(root).as_posix())
                    break
        cache[relative] = found
    return cache[relative]


def fence_problems(root, fences):
    """One problem per fenced header that reaches a forbidden folder, with the shortest chain."""
    problems = []
    cache = {}
    root = root.resolve()
    for fence in fences:
        for source in sorted(p for folder in fence.sources if (root / folder).is_dir()
                             for p in (root / folder).rglob("*")):
            if source.suffix not in HEADER_SUFFIXES or not source.is_file():
                continue
            start = source.resolve().relative_to(root).as_posix()
            came_from = {start: None}
            queue = [start]
            reached = None
            while queue and reached is None:
                current = queue.pop(0)
                for target in included_files(root, current, cache):
                    if target in came_from:
                        continue
                    came_from[target] = current
                    if inside(target, fence.targets):
                        reached = target
                        break
                    queue.append(target)
            if reached is not None:
                chain = [reached]
                while came_from[chain[-1]] is not None:
                    chain.append(came_from[chain[-1]])
                problems.append(f"{start}: reaches {reached} ({' -> '.join(reversed(chain))}), "
                                f"behind the fence {' '.join(fence.sources)} {FENCE_ARROW} "
                                f"{' '.join(fence.targets)}")
    return problems


def check(root, rows, fences=()):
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
    for fence in fences:
        for folder in fence.sources + fence.targets:
            if row_of(folder, rows) is None:
                problems.append(f"the fence names {folder}, a folder without a row in the table")
    return problems + fence_problems(root, fences)


def main(argv):
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=here.parent)
    parser.add_argument("--table", type=Path, default=here / "include_directions.txt")
    args = parser.parse_args(argv)
    problems = check(args.root.resolve(), read_table(args.table), read_fences(args.table))
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
