#!/usr/bin/env python3
"""Fails when folders of the repo include each other in a circle.

Reads every #include "..." of the C++ sources (paths from the repo's root, as the build sees
them), makes a graph of folder -> folder, and names each cycle with one include per step, so
that the layers (common, engine, the game, the front end) keep pointing one way.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SKIP = {".git", "android", "contact_sheets"}  # android/ holds fetched third-party sources
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def sources(root):
    for here, dirs, files in os.walk(root):
        rel = os.path.relpath(here, root)
        top = rel == "."
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and
                         (not top or (d not in SKIP and not d.startswith("build"))))
        for f in sorted(files):
            if f.endswith((".h", ".hpp", ".cpp", ".cc")):
                yield os.path.join(here, f)


def folder_graph(root):
    """{folder: {included folder: (file, include)}}, one example include per edge."""
    graph = {}
    for path in sources(root):
        rel = os.path.relpath(path, root).replace(os.sep, "/")
        here = os.path.dirname(rel)
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for inc in INCLUDE.findall(text):
            there = os.path.dirname(inc)
            if not there or there == here or not os.path.isfile(os.path.join(root, inc)):
                continue  # same folder, or a header beside the source
            graph.setdefault(here, {}).setdefault(there, (rel, inc))
            graph.setdefault(there, {})
    return graph


def cycles(graph):
    """One cycle through each group of folders that reach each other (Tarjan's components)."""
    index, low, stack, on, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    found = []
    for group in groups:
        inside = set(group)
        # The shortest way back to the group's first folder, breadth first.
        start = group[0]
        paths = {start: [start]}
        queue = [start]
        loop = None
        while queue and not loop:
            v = queue.pop(0)
            for w in sorted(graph[v]):
                if w not in inside:
                    continue
                if w == start:
                    loop = paths[v] + [start]
                    break
                if w not in paths:
                    paths[w] = paths[v] + [w]
                    queue.append(w)
        found.append((group, loop))
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else ROOT
    graph = folder_graph(root)
    found = cycles(graph)
    for group, loop in found:
        print("include cycle between folders: " + " -> ".join(loop))
        for a, b in zip(loop, loop[1:]):
            file, inc = graph[a][b]
            print(f"    {file} includes \"{inc}\"")
        if len(group) > len(loop) - 1:
            print("    (the same circle also takes in: " +
                  ", ".join(g for g in group if g not in loop) + ")")
    if found:
        return 1
    print(f"no include cycle between the {len(graph)} folders")
    return 0


if __name__ == "__main__":
    sys.exit(main())
