"""Obstacles and decorations of the generated segments.

Each zone gets the obstacle kinds the game allows there (by name, or as a placeholder the game fills
with a kind of that size), and goblin workers stand about beside the track. The segments module calls
`place_obstacle` for an obstacle spot, `place_bridge` for a gap too wide to jump and `place_workers`
for a stretch of flat ground; `showcase` builds the test segment that shows every kind of a zone in a
row.
"""
import random

# Named kinds and their sizes in tiles, per zone where the game enables them. The static kinds have
# a size of their own; the complex ones take the size they are given.
NAMED = {
    "boulder": (4, 4), "smallboulder": (2, 2), "statue": (3, 5), "barrel": (2, 3), "dragonhead": (4, 2),
    "gallows": (6, 5), "bench": (4, 2), "flowerpot": (4, 2), "brokentree": (6, 3), "cavecarriage": (4, 3),
    "carriage": (5, 3), "cage": (3, 3), "stonehenge": (6, 5), "house": (11, 5),
}
# "house" is the broken house in the city and the forest, the simple one in the cave, either in the swamp.
ZONE_NAMES = {
    "city": ("house", "bench", "cage", "flowerpot", "carriage", "stonehenge", "barrel", "gallows", "dragonhead"),
    "forest": ("brokentree", "house", "cage", "carriage", "stonehenge", "boulder", "gallows", "smallboulder", "statue"),
    "cave": ("cavecarriage", "house", "cage", "stonehenge", "flowerpot", "smallboulder", "dragonhead", "gallows"),
    "swamp": ("house", "cage", "stonehenge", "statue", "boulder", "gallows", "smallboulder"),
}
# Placeholder sizes (w, h) in tiles that always give some kind; 5 high only from rank 2 on.
PLACEHOLDER_SIZES = ((4, 2), (4, 3), (6, 3), (4, 5), (6, 5), (12, 5))
WORKERS = ("worker", "goblinworker", "hungworker")


# Bridges: their deck is level with the banks and rests one tile on each, over a gap too wide to
# jump. The widths fit every kind's parts (ends of 2 or 4 tiles, middles of 4 or 1). A broken
# bridge misses one 4-tile part at an end (a 2-tile one in the swamp), which leaves a gap the hero
# can jump; it is named by kind, since the game draws "bridge" among kinds of different parts.
BRIDGE_WIDTHS = (8, 12)
BROKEN_BRIDGES = {"city": (("steelbridge", 4), ("stonebridge", 4)), "forest": (("stonebridge", 4), ("woodenbridge", 4)),
                  "cave": (("stonebridge", 4), ("woodenbridge", 4)), "swamp": (("swampwoodenbridge", 2),)}


def _stand(seg, col, w, h, props):
    seg.put(col, seg.surface[col] - h, w, h, props)


def fits(name, room, rank):
    """The named kind fits in room - 1 tiles; the five-tile-high kinds wait for rank 2."""
    return NAMED[name][0] <= room - 1 and (NAMED[name][1] < 5 or rank >= 2)


def preferred(zone, prefer):
    """The zone's kind that the index prefers, or None."""
    return ZONE_NAMES[zone][prefer % len(ZONE_NAMES[zone])] if zone and prefer is not None else None


def place_obstacle(seg, col, room, zone, rank, rng, prefer=None):
    """An obstacle at col on flat ground, at most room - 1 tiles wide; the first free column after it.

    prefer: an index into the zone's kinds, whose kind is placed when it fits, so that the segments of
    a zone taking turns through the indices meet every kind."""
    kind = preferred(zone, prefer)
    if kind and fits(kind, room, rank) or zone and rng.random() < 0.4:
        names = [kind] if kind and fits(kind, room, rank) else [n for n in ZONE_NAMES[zone] if fits(n, room, rank)]
        if names:
            name = rng.choice(names)
            w, h = NAMED[name]
            props = [("obstacle", name)]
            if name == "gallows":
                props.append(("size", "fixed"))
            _stand(seg, col, w, h, props)
            return col + w
    sizes = [s for s in PLACEHOLDER_SIZES if s[0] <= room - 1 and (s[1] < 5 or rank >= 2)]
    w, h = rng.choice(sizes) if sizes else (2, 2)
    props = [("obstacle", "obstacleplaceholder")]
    if rng.random() < 0.3:
        props.append(("size", "fixed"))
    _stand(seg, col, w, h, props)
    return col + w


def place_bridge(seg, col, room, zone, rng, height, broken=None, whole="bridge"):
    """A bridge from col (a bank tile) over a gap, when room allows one; the first free column after it.

    broken: None to let rng decide, False for a whole bridge, or "brokenleft"/"brokenright".
    whole: the name a whole bridge is placed by."""
    widths = [w for w in BRIDGE_WIDTHS if w <= room]
    if not widths or seg.surface[col] is None:
        return col
    w = rng.choice(widths)
    if broken is None:
        broken = rng.random() < 0.3 and rng.choice(("brokenleft", "brokenright"))
    for c in range(col + 1, col + w - 1):
        seg.surface[c] = None
    seg.put(col + 1, height - 1, w - 2, 1, [("character", "deadzone")])
    name, props = whole, []
    if broken:
        name, missing = rng.choice(BROKEN_BRIDGES[zone]) if zone else ("skeletalbridge", 4)
        props.append(("props", f"{broken}:{missing}" + (";support" if name == "steelbridge" and rng.random() < 0.5 else "")))
    elif zone == "city" and rng.random() < 0.5:
        props.append(("props", "support"))  # read by the steel bridge only
    # Flush with the ground: nothing to climb, but the face a short jump falls against.
    if broken != "brokenleft":
        props.append(("triggers", "none"))
    seg.put(col, seg.surface[col], w, 1, [("obstacle", name)] + props)
    return col + w


def place_workers(seg, col, rng):
    """Now and then a goblin worker (or two) on the ground at col, behind the track's objects."""
    if rng.random() < 0.35:
        seg.put(col, seg.surface[col] - 2, 1, 2, [("decor", rng.choice(WORKERS))])


# The whole bridge of each zone's showcase: with the broken ones (BROKEN_BRIDGES) every bridge kind
# shows in one of them, and "bridge" draws among the kinds the zone allows.
SHOWCASE_BRIDGES = {"city": "bridge", "forest": "woodenbridge", "cave": "skeletalbridge", "swamp": "bridge"}


def showcase(seg_class, zone, height=10):
    """A segment with every named kind of the zone in a row, a placeholder and workers between, then
    a whole and a broken bridge. The narrow kinds come first, so that the first screen of the row
    shows several of them."""
    seg = seg_class(8 + 12 + 2 + 12 + 2 + sum(NAMED[n][0] + 2 for n in ZONE_NAMES[zone]) + 8)
    col = 6
    for name in sorted(ZONE_NAMES[zone], key=lambda n: NAMED[n][0]):
        w, h = NAMED[name]
        props = [("obstacle", name)]
        if name == "gallows":
            props.append(("size", "fixed"))
        _stand(seg, col, w, h, props)
        seg.put(col + w, seg.surface[col] - 2, 1, 2, [("decor", "worker")])
        col += w + 2
    _stand(seg, col, 2, 2, [("obstacle", "obstacleplaceholder"), ("size", "fixed")])
    rng = random.Random(zone)
    col = place_bridge(seg, col + 4, 12, zone, rng, height, broken=False, whole=SHOWCASE_BRIDGES[zone]) + 2
    place_bridge(seg, col, 12, zone, rng, height, broken="brokenright")
    return seg
