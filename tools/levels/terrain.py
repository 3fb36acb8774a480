"""Terrain of the generated segments: columns of ground pieces at the cliff edges of gaps.

A "terrain" object names one of the zone's ground patterns (p, g, s and their inner forms pi, gi, si,
each by its length: "p_3"); the game hangs a column of that pattern's pieces down from the object's
cell, so the column takes the place of the black fill there, and puts a surface tile on top of it. The
pieces are drawn from the current zone's sheet, so the same segment shows each zone's own cliffs.

The edge before a gap gets a plain pattern, the edge after it the inner form, mirrored. Only runs of
ground at least three columns wide get edges, so that no run is all terrain. The ground's "phx" body is
left whole: the hero runs over the column as over the black beside it.
"""

OUTER = ("p", "g", "s")
INNER = ("pi", "gi", "si")
LONGEST = 6  # the patterns exist for lengths 2 to 6 (p also for 1)


def pattern(base, length):
    return f"{base}_{min(length, LONGEST)}"


def place_edges(seg, rng, height):
    """Adds a terrain column at both edges of every gap of the segment (seg.terrain gets
    (col, row, name, flipped) entries)."""
    runs = seg.runs()
    for index, (col, count, row) in enumerate(runs):
        if count < 3:
            continue
        length = height - row
        if length < 2:
            continue
        last = col + count - 1
        if last + 1 < seg.width and seg.surface[last + 1] is None:
            seg.terrain.append((last, row, pattern(rng.choice(OUTER), length), False))
        if col > 0 and seg.surface[col - 1] is None:
            seg.terrain.append((col, row, pattern(rng.choice(INNER), length), True))


def black_runs(seg):
    """The segment's runs of ground without the columns that terrain fills: (col, count, row)."""
    taken = {col for col, _, _, _ in seg.terrain}
    out = []
    for col, count, row in seg.runs():
        start = None
        for c in range(col, col + count + 1):
            inside = c < col + count and c not in taken
            if inside and start is None:
                start = c
            elif not inside and start is not None:
                out.append((start, c - start, row))
                start = None
    return out


def xml(seg, tile):
    """The "terrain" object group of the segment, as lines of the map file."""
    lines = [' <objectgroup name="terrain">']
    for col, row, name, flipped in sorted(seg.terrain):
        lines.append(f'  <object x="{col * tile}" y="{row * tile}" width="{tile}" height="{tile}">')
        lines.append("   <properties>")
        if flipped:
            lines.append('    <property name="flipX" value="1"/>')
        lines.append(f'    <property name="name" value="{name}"/>')
        lines.append("   </properties>")
        lines.append("  </object>")
    lines.append(" </objectgroup>")
    return lines
