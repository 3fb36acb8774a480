"""Obstacles and decorations of the generated segments.

Each zone gets the obstacle kinds the game allows there (by name, or as a placeholder the game fills
with a kind of that size), and goblin workers stand about beside the track. The segments module calls
`place_obstacle` for an obstacle spot and `place_workers` for a stretch of flat ground; `showcase`
builds the test segment that shows every kind of a zone in a row.
"""

# Named kinds and their sizes in tiles, per zone where the game enables them. The static kinds have
# a size of their own; the complex ones take the size they are given.
NAMED = {
    "boulder": (4, 4), "smallboulder": (2, 2), "statue": (3, 5), "barrel": (2, 3), "dragonhead": (4, 2),
    "gallows": (6, 5), "bench": (4, 2), "flowerpot": (4, 2), "brokentree": (6, 3), "cavecarriage": (4, 3),
    "carriage": (5, 3), "cage": (3, 3), "stonehenge": (6, 5),
}
ZONE_NAMES = {
    "city": ("barrel", "bench", "flowerpot", "gallows", "dragonhead", "carriage"),
    "forest": ("brokentree", "boulder", "gallows", "smallboulder", "statue"),
    "cave": ("cavecarriage", "smallboulder", "dragonhead", "gallows"),
    "swamp": ("statue", "boulder", "gallows", "smallboulder"),
}
# Placeholder sizes (w, h) in tiles that always give some kind; 5 high only from rank 2 on.
PLACEHOLDER_SIZES = ((4, 2), (4, 3), (6, 3), (4, 5), (6, 5), (12, 5))
WORKERS = ("worker", "goblinworker")  # the hung worker joins them once the game registers it


def _stand(seg, col, w, h, props):
    seg.put(col, seg.surface[col] - h, w, h, props)


def place_obstacle(seg, col, room, zone, rank, rng):
    """An obstacle at col on flat ground, at most room - 1 tiles wide; the first free column after it."""
    if zone and rng.random() < 0.4:
        names = [n for n in ZONE_NAMES[zone] if NAMED[n][0] <= room - 1 and (NAMED[n][1] < 5 or rank >= 2)]
        if names:
            name = rng.choice(names)
            w, h = NAMED[name]
            props = [("obstacle", name)]
            if name == "gallows":
                props.append(("size", "fixed"))
            _stand(seg, col, w, h, props)
            return col + w
    fits = [s for s in PLACEHOLDER_SIZES if s[0] <= room - 1 and (s[1] < 5 or rank >= 2)]
    w, h = rng.choice(fits) if fits else (2, 2)
    props = [("obstacle", "obstacleplaceholder")]
    if rng.random() < 0.3:
        props.append(("size", "fixed"))
    _stand(seg, col, w, h, props)
    return col + w


def place_workers(seg, col, rng):
    """Now and then a goblin worker (or two) on the ground at col, behind the track's objects."""
    if rng.random() < 0.35:
        seg.put(col, seg.surface[col] - 2, 1, 2, [("decor", rng.choice(WORKERS))])


def showcase(seg_class, zone):
    """A flat segment with every named kind of the zone in a row, a placeholder and workers between."""
    seg = seg_class(8 + sum(NAMED[n][0] + 2 for n in ZONE_NAMES[zone]) + 8)
    col = 6
    for name in ZONE_NAMES[zone]:
        w, h = NAMED[name]
        props = [("obstacle", name)]
        if name == "gallows":
            props.append(("size", "fixed"))
        _stand(seg, col, w, h, props)
        seg.put(col + w, seg.surface[col] - 2, 1, 2, [("decor", "worker")])
        col += w + 2
    _stand(seg, col, 2, 2, [("obstacle", "obstacleplaceholder"), ("size", "fixed")])
    return seg
