#!/usr/bin/env python3
"""Writes the game's level segments into resources/tilesets/ (run by hand after changing a
template here; the files are committed and copied into the resource pack by the build).

Every segment is a TMX map of 256-pixel tiles, 10 rows high, with the map properties the level
reads ("firstTile" and "lastTile": the rows, counted from the top, whose tops are the ground at the
left and right end; "category" and "rank" for the streamer) and the object groups it builds:
"black" (fill under the ground), "phx" (convex ground outlines, 3 to 8 points) and "triggers"
(level objects). The output is deterministic: the same templates give the same bytes.

Templates:
- flat: one ground run at one height.
- step: a run that climbs or drops by whole rows in the middle.
- gap: two runs with a pit between them, narrow enough to jump.
"""
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "tilesets"))
TILE = 256
ROWS = 10


class Segment:
    def __init__(self, width, first_row, last_row, category=None, rank=None):
        self.width = width
        self.first_row = first_row
        self.last_row = last_row
        self.category = category
        self.rank = rank
        self.black = []     # (col, row, cols, rows): cells, row of the top-left cell from the top
        self.phx = []       # (col, row, cols, rows)
        self.triggers = []  # (col, row, {props})

    def ground(self, col, cols, row):
        """A ground run whose surface is the top of `row`, filled down to the map's bottom."""
        self.black.append((col, row, cols, ROWS - row))
        self.phx.append((col, row, cols, ROWS - row))

    def add(self, col, row, **props):
        """A level object standing on the surface at `row` (the object's cell is the one above)."""
        self.triggers.append((col, row - 1, props))

    def write(self, path):
        lines = ['<?xml version="1.0" encoding="UTF-8"?>',
                 f'<map version="1.0" orientation="orthogonal" width="{self.width}" height="{ROWS}" '
                 f'tilewidth="{TILE}" tileheight="{TILE}">',
                 " <properties>",
                 f'  <property name="firstTile" value="{self.first_row}"/>',
                 f'  <property name="lastTile" value="{self.last_row}"/>']
        if self.category:
            lines.append(f'  <property name="category" value="{self.category}"/>')
        if self.rank is not None:
            lines.append(f'  <property name="rank" value="{self.rank}"/>')
        lines.append(" </properties>")

        def rect(col, row, cols, rows):
            return f'x="{col * TILE}" y="{row * TILE}" width="{cols * TILE}" height="{rows * TILE}"'

        lines.append(' <objectgroup name="black">')
        lines += [f"  <object {rect(*b)}/>" for b in self.black]
        lines.append(" </objectgroup>")
        lines.append(' <objectgroup name="phx">')
        lines += [f"  <object {rect(*p)}/>" for p in self.phx]
        lines.append(" </objectgroup>")
        lines.append(' <objectgroup name="triggers">')
        for col, row, props in self.triggers:
            lines.append(f"  <object {rect(col, row, 1, 1)}>")
            lines.append("   <properties>")
            for name, value in props.items():
                lines.append(f'    <property name="{name}" value="{value}"/>')
            lines.append("   </properties>")
            lines.append("  </object>")
        lines.append(" </objectgroup>")
        lines.append("</map>")
        full = os.path.join(OUT, path + ".tmx")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(lines) + "\n")


def flat(width, row, **kw):
    s = Segment(width, row, row, **kw)
    s.ground(0, width, row)
    return s


def step(width, row, rise, **kw):
    half = width // 2
    s = Segment(width, row, row - rise, **kw)
    s.ground(0, half, row)
    s.ground(half, width - half, row - rise)
    return s


def gap(width, row, pit, **kw):
    left = (width - pit) // 2
    s = Segment(width, row, row, **kw)
    s.ground(0, left, row)
    s.ground(left + pit, width - left - pit, row)
    return s


def crystals(s, rng, row, first, last, count):
    for col in sorted(rng.sample(range(first, last), min(count, last - first))):
        s.add(col, row, pick="crystal", prob="75")


def main():
    rng = random.Random(20261231)
    ground = 7  # the surface row every joining end uses

    flat(12, ground).write("release/R000")
    flat(4, ground, category="special").write("special/connection")
    end = flat(12, ground, category="endlevel")
    end.add(8, ground, obstacle="endtotem")  # the level ends at the totem
    end.write("release/E001")

    # Tutorial: one lesson per segment (run, jump, slide, climb, fight, block).
    lessons = ["run", "jump", "slide", "climb", "attack", "block"]
    for n, lesson in enumerate(lessons, 1):
        s = gap(16, ground, 2) if lesson == "jump" else flat(16, ground)
        s.add(3, ground, character="tutorialstart", code=lesson)
        s.add(13, ground, character="tutorialfinish", code=lesson)
        if lesson in ("attack", "block"):
            s.add(8, ground, enemy="orc")  # the lesson's opponent
        s.write(f"release/T{n:03d}")

    # Survival: relax and complex pieces of rising rank, every one joining at the ground row.
    number = 1
    for rank in range(6):
        for kind in ("relax", "complex"):
            for variant in range(2):
                width = 12 + 4 * variant
                if kind == "relax":
                    s = flat(width, ground, category=kind, rank=rank)
                elif variant == 0:
                    s = gap(width, ground, 2 + rank // 3, category=kind, rank=rank)
                else:
                    s = Segment(width, ground, ground, category=kind, rank=rank)
                    third = width // 3
                    s.ground(0, third, ground)
                    s.ground(third, third, ground - 1)
                    s.ground(2 * third, width - 2 * third, ground)
                crystals(s, rng, ground - 2, 1, width - 1, 3)
                s.write(f"release/R{number:03d}")
                number += 1


if __name__ == "__main__":
    main()
