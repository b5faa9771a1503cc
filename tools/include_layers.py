#!/usr/bin/env python3
"""Prints the folder-level include graph of src/ and checks that it points one way.

Usage: tools/include_layers.py [SRC_DIR]

Each folder src/X/ and src/X/Y/ is one node. An include from one folder to another is
fine when the other folder lies in a lower layer, or in the same layer as long as the
folders include one another in one direction only. The script fails (exit 1) on an
include from a lower layer to a higher one, on an include between two folders of a layer
whose folders stand apart (the screen families, the front ends), on a cycle between folders, on a folder that
no layer names, and on an include that names no file of src/.
"""

import re
import sys
from pathlib import Path

# The layers from the top down; a folder may include the folders of its own layer and of
# the layers below. A new folder goes into the layer it belongs to.
LAYERS = [
    ("program entry", ["frontends"]),
    ("front ends", ["frontends/desktop", "frontends/headless", "frontends/web"]),
    ("front-end libraries", ["options", "files", "script"]),
    ("backends", ["platform/headless", "platform/sdl", "platform/web"]),
    ("shell", ["app"]),
    ("screens", ["series", "synthesis", "basics", "puzzle", "drawing"]),
    ("shared screen parts", ["screens"]),
    ("state", ["state"]),
    ("display", ["display"]),
    ("platform interface", ["platform"]),
]

# Layers that may include only the layers named here (and themselves): the backends
# implement the platform interface and know nothing else of the program.
ONLY = {
    "backends": ["platform interface"],
}

# Layers whose folders stand side by side and never include one another: a screen family
# takes what it shares with the others from the shared screen parts below it, a front end
# what it shares with the others from the front-end libraries.
APART = {"screens", "front ends"}

# Includes from one folder to a higher layer that are known and still to go, as
# (from, to). Each is reported, but does not fail the check.
TOLERATED = set()

# Headers the build writes beside the generated tables, each counted in the folder of its
# path: the text catalogues' struct (from texts/*.texts).
GENERATED = {"state/catalogue.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(folder):
    for rank, (name, folders) in enumerate(LAYERS):
        if folder in folders:
            return rank, name
    return None


def include_graph(src):
    """{from folder: {to folder: [(file, line)]}} for the includes between folders."""
    graph = {}
    missing = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        folder = path.parent.relative_to(src).as_posix()
        graph.setdefault(folder, {})
        for number, text in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(text)
            if not match:
                continue
            target = src / match.group(1)
            where = f"{path.relative_to(src)}:{number}"
            if not target.is_file() and match.group(1) not in GENERATED:
                missing.append(f"{where}: includes {match.group(1)}, which is no file of src/")
                continue
            to = target.parent.relative_to(src).as_posix()
            if to != folder:
                graph[folder].setdefault(to, []).append(where)
    return graph, missing


def find_cycle(graph):
    """One cycle of folders as a list, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for to in sorted(graph.get(node, {})):
            if state.get(to) == "open":
                return stack[stack.index(to):] + [to]
            if to not in state:
                cycle = visit(to)
                if cycle:
                    return cycle
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            cycle = visit(node)
            if cycle:
                return cycle
    return None


def main():
    src = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "src")
    graph, problems = include_graph(src)
    for folder in sorted(graph):
        if layer_of(folder) is None:
            problems.append(f"src/{folder}/ is in no layer of {Path(__file__).name}")

    tolerated = []
    print("The include graph of src/, folder by folder, from the top layer down:")
    for name, folders in LAYERS:
        for folder in folders:
            if folder not in graph:
                continue
            targets = graph[folder]
            print(f"  {folder:20} ({name}) -> {', '.join(sorted(targets)) or '-'}")
            from_layer = layer_of(folder)
            for to, places in sorted(targets.items()):
                to_layer = layer_of(to)
                if from_layer is None or to_layer is None:
                    continue
                allowed = ONLY.get(from_layer[1])
                upward = to_layer[0] < from_layer[0]
                barred = allowed is not None and to_layer[1] != from_layer[1] and to_layer[1] not in allowed
                barred = barred or (from_layer[1] in APART and to_layer[1] == from_layer[1])
                if not upward and not barred:
                    continue
                message = (f"{folder} ({from_layer[1]}) includes {to} ({to_layer[1]}): "
                           f"{len(places)} include{'s' if len(places) > 1 else ''}, the first at {places[0]}")
                if (folder, to) in TOLERATED:
                    tolerated.append(message)
                else:
                    problems.append(message)

    cycle = find_cycle(graph)
    if cycle:
        problems.append("the folders include one another in a cycle: " + " -> ".join(cycle))
    for message in tolerated:
        print("known, still to go: " + message)
    for message in problems:
        print("wrong: " + message)
    if problems:
        return 1
    print("The includes point one way.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
