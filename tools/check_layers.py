#!/usr/bin/env python3
"""Checks the include rules of the source tree: the order of Game/'s folders written in
Game/LAYERS.md (and of the subfolders of a folder that is grouped in subfolders), and what Engine/,
Platform/ and Game/ may include beyond Game/. Also that game code
pushes no body by a force: the game's world does not clear forces after each step.

Usage: check_layers.py [ROOT]   (ROOT defaults to the repository this script is in)
Prints one `path:line: message` per broken rule and exits with 1 if there is any.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
LEVEL = re.compile(r'^(\d+)\.\s+(.*)$')
PEER_EXCEPTION = re.compile(r'^-\s+`(\w+)`\s+may include\s+`(\w+)`')
# "## Inside `Level`" opens the order of Game/Level's subfolders, up to the next heading.
INSIDE = re.compile(r'^##\s+Inside\s+`(\w+)`')
HEADING = re.compile(r'^#')
ENGINE_ALLOWED = re.compile(r'^\s+-\s+`(Engine/[^`]*)`')
NAME = re.compile(r'`(\w+)`')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.c')
# System headers game code must reach through Engine/ or Platform/.
FORBIDDEN_SYSTEM = ('SDL', 'GL/', 'GLES', 'EGL/', 'AL/', 'curl/', 'sqlite3')
# Box2D calls that leave a force on a body until the world clears it, which the game's world never
# does (PhysicsWorld): bodies are moved by impulses and velocities.
FORCE_CALL = re.compile(r'\b(ApplyForce|ApplyForceToCenter|ApplyTorque)\s*\(')


class Rules:
    def __init__(self, layers_md):
        self.rank = {}
        # Folder -> {subfolder: rank} for the folders grouped in subfolders.
        self.sub_rank = {}
        # (includer, included) pairs allowed beside the order, as "Bosses" or "Level/Streaming".
        self.exceptions = set()
        self.engine_allowed = ['Engine/engine.h']
        inside = None
        with open(layers_md, encoding='utf-8') as f:
            for line in f:
                if HEADING.match(line):
                    heading = INSIDE.match(line)
                    inside = heading.group(1) if heading else None
                    continue
                level = LEVEL.match(line)
                if level:
                    names = line.split(' — ')[0]
                    ranks = self.sub_rank.setdefault(inside, {}) if inside else self.rank
                    for name in NAME.findall(names):
                        ranks[name] = int(level.group(1))
                    continue
                exception = PEER_EXCEPTION.match(line)
                if exception:
                    prefix = f'{inside}/' if inside else ''
                    self.exceptions.add((prefix + exception.group(1), prefix + exception.group(2)))
                    continue
                allowed = ENGINE_ALLOWED.match(line)
                if allowed:
                    self.engine_allowed.append(allowed.group(1))

    def engine_include_allowed(self, path):
        return any(path == a or (a.endswith('/') and path.startswith(a)) for a in self.engine_allowed)


def source_files(root, top):
    base = os.path.join(root, top)
    for folder, dirs, files in os.walk(base):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(folder, name)


def includes(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1) == '<', m.group(2)


def force_calls(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        for number, line in enumerate(f, 1):
            code = line.split('//')[0]
            m = FORCE_CALL.search(code)
            if m:
                yield number, m.group(1)


def resolve(root, path, target):
    """A quoted include as a path from the root: "Game/X/Y.h" as it stands, "Y.h" or "../X/Y.h"
    next to the including file."""
    if '/' in target and not target.startswith('.'):
        return target
    local = os.path.normpath(os.path.join(os.path.dirname(path), target))
    return os.path.relpath(local, root)


def judge(where, target, mine, other, rank, exceptions, errors):
    """One include of folder `other` from folder `mine`, both ranked in `rank` (names as in the
    messages: "Menus" or "Level/Scene")."""
    if other == mine or (mine, other) in exceptions:
        return
    mine_rank = rank[mine.split('/')[-1]]
    other_rank = rank[other.split('/')[-1]]
    if other_rank > mine_rank:
        errors.append(f'{where}: "{target}": Game/{mine} may not include Game/{other}, which is above it')
    elif other_rank == mine_rank:
        errors.append(f'{where}: "{target}": Game/{mine} and Game/{other} are peers: '
                      f'they meet through an interface below them')


def check_game(root, rules, errors):

    for path in source_files(root, 'Game'):
        rel = os.path.relpath(path, root)
        parts = rel.split(os.sep)
        if len(parts) < 3:
            continue
        folder = parts[1]
        for number, call in force_calls(path):
            errors.append(f'{rel}:{number}: {call}: the world does not clear forces; push bodies by impulses or velocities')
        if folder not in rules.rank:
            errors.append(f'{rel}:1: folder Game/{folder} is not in Game/LAYERS.md')
            continue
        subs = rules.sub_rank.get(folder)
        mine = folder
        if subs is not None:
            if len(parts) < 4:
                errors.append(f'{rel}:1: Game/{folder} is grouped in subfolders: this file belongs in one of them')
                continue
            if parts[2] not in subs:
                errors.append(f'{rel}:1: folder Game/{folder}/{parts[2]} is not in Game/LAYERS.md')
                continue
            mine = f'{folder}/{parts[2]}'
        for number, system, target in includes(path):
            where = f'{rel}:{number}'
            if system:
                if target.startswith(FORBIDDEN_SYSTEM):
                    errors.append(f'{where}: <{target}>: game code reaches this through Engine/ or Platform/')
                continue
            target = resolve(root, path, target)
            top = target.split('/')[0]
            if top == 'Engine' and not rules.engine_include_allowed(target):
                errors.append(f'{where}: "{target}": game code includes the engine through Engine/engine.h')
            elif top == 'Platform' and target.startswith('Platform/Desktop/'):
                errors.append(f'{where}: "{target}": desktop forms are chosen in App/, game code uses the interfaces')
            elif top == 'App':
                errors.append(f'{where}: "{target}": App/ is above the game')
            elif top == 'Game':
                steps = target.split('/')
                other = steps[1] if len(steps) >= 3 else None
                if other is None:
                    continue
                if other not in rules.rank:
                    errors.append(f'{where}: "{target}": folder Game/{other} is not in Game/LAYERS.md')
                elif other != folder:
                    judge(where, target, folder, other, rules.rank, rules.exceptions, errors)
                elif subs is not None:
                    inner = steps[2] if len(steps) >= 4 else None
                    if inner is None:
                        errors.append(f'{where}: "{target}": Game/{folder} is grouped in subfolders: no file lies outside them')
                    elif inner not in subs:
                        errors.append(f'{where}: "{target}": folder Game/{folder}/{inner} is not in Game/LAYERS.md')
                    else:
                        judge(where, target, mine, f'{folder}/{inner}', subs, rules.exceptions, errors)


def check_lower_layer(root, top, allowed, errors):
    for path in source_files(root, top):
        rel = os.path.relpath(path, root)
        for number, system, target in includes(path):
            if system:
                continue
            first = resolve(root, path, target).split('/')[0]
            if first in ('Engine', 'Platform', 'Game', 'App') and first not in allowed:
                errors.append(f'{rel}:{number}: "{target}": {top}/ may include only {", ".join(allowed)}')


def check(root):
    errors = []
    layers_md = os.path.join(root, 'Game', 'LAYERS.md')
    if not os.path.isfile(layers_md):
        return [f'Game/LAYERS.md:1: missing: it holds the order of the game\'s folders']
    rules = Rules(layers_md)
    if not rules.rank:
        return ['Game/LAYERS.md:1: no numbered list of folders found']
    check_game(root, rules, errors)
    check_lower_layer(root, 'Engine', ('Engine',), errors)
    check_lower_layer(root, 'Platform', ('Engine', 'Platform'), errors)
    return errors


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    errors = check(root)
    for error in errors:
        print(error)
    if errors:
        print(f'{len(errors)} include(s) break the layers (see Game/LAYERS.md)', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
