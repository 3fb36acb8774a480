"""Enemy placement of the generated segments.

- Tag lists of the "enemy" objects by difficulty rank: every list names a ground group of kinds, so a
  spot always has a kind to place whatever the zone and run distance, and the lists of every rank
  together name every kind, flyers included, so that a few minutes in any zone meet all of its kinds;
  the first list of the low ranks keeps to the weakest group. The enemies that wait among crystals draw
  from the kinds beyond that group, at every rank. The spawner keeps each kind to the zones
  and distances it belongs to.
- Adventure: each world's levels bring the kinds of its zone in turn (a new kind arrives with a later
  level, and a kind that keeps away from the start of a survival run keeps as far from the start of an
  adventure level). A spot names its kind, so every player meets the same ones: a spot takes the
  first kind of the world not yet met, else one of those met, drawn by a generator of its own; a spot
  an enemy shares with a trap in a "switch" takes one of those met, and one on ground that ends in a
  gap the goblin archer, who keeps his distance.
- Movement zones: every placed enemy gets an "enemy" object with an empty value over the flat stretch of
  ground it stands on (at most five tiles to each side, four tiles high). An enemy outside every zone is
  taken out of the level again, and a zone keeps its enemy from walking into a gap or off a platform.
"""

import random
import zlib

ZONE_REACH = 5    # tiles to each side of the enemy
ZONE_HEIGHT = 4   # tiles above the ground

# Per rank, the tag lists an enemy spot draws from (";" separates the tags of one list). Each rank has
# as many lists as the segment layouts were first made with (2, 2, 2, 3, 3, 4; adventure 2), so that
# drawing one takes the layout's random generator through the same steps and the layouts stay as
# they were.
SURVIVAL_TAGS = (
    ("level1", "melee;small;ranged;air"),
    ("level1", "levelair1;level1;level2;level3;air"),
    ("level1;level2", "levelair1;ranged;level1;level3;air"),
    ("level2;level1", "air;level1", "ranged;large;level1"),
    ("level2;level3;level1", "air;level2", "large;melee"),
    ("level3;level2", "air;level2", "large;ranged", "levelair3;levelair2;level2;level1"),
)
# The enemies waiting among the crystals of survival segments: every kind but the weakest group's
# melee fighters, which the first lists of the low ranks already place often.
FOES_AMONG_CRYSTALS_TAGS = "level2;level3;air;ranged"
# An adventure spot still draws one of two lists from the layout's generator, as the layouts were
# made with, though its kind comes from the world's roster.
ADVENTURE_LISTS = 2

# Per world (city, forest, cave, swamp), the kinds its zone allows with the level each arrives in:
# the first world brings the weakest group first and the large kinds later; the forest and the
# swamp add their flyers and the dark eldar, the cave its yeti.
COMMON_KINDS = ("orc", "goblin", "skeleton", "zombie", "troll", "gargoyle", "ogre", "skeletalogre")
ADVENTURE_ARRIVALS = {
    1: (("orc", 1), ("goblin", 1), ("skeleton", 2), ("zombie", 3), ("troll", 4), ("gargoyle", 4), ("ogre", 5),
        ("skeletalogre", 6), ("darkknight", 7)),
    2: tuple((kind, 1) for kind in COMMON_KINDS) + (("rangedwasp", 2), ("darkeldar", 4), ("meleewasp", 6)),
    3: tuple((kind, 1) for kind in COMMON_KINDS) + (("yeti", 4),),
    4: tuple((kind, 1) for kind in COMMON_KINDS) + (("rangedwasp", 1), ("darkeldar", 1), ("meleewasp", 2)),
}
# The run distance (metres) before which the kind does not come.
MINIMUM_DISTANCE = {"yeti": 100, "darkknight": 100, "meleewasp": 50}
METRES_PER_TILE = 36 / 100  # a tile is 36 design points; the run's distance counts 100 points a metre


def tag_lists(rank, survival):
    """The tag lists an enemy spot of a survival segment of that rank may carry."""
    if not survival:
        return [""] * ADVENTURE_LISTS
    return list(SURVIVAL_TAGS[max(0, min(rank, len(SURVIVAL_TAGS) - 1))])


# The marks of the adventure spots until the roster names them: one of its own, one shared with a trap.
OWN_SPOT, SHARED_SPOT = "?", "?shared"
# An enemy on ground that ends in a gap is the goblin archer, who keeps his distance: a melee fight
# there ends at the edge, with the foe in the runner's way as he jumps, and the heavy throws of the
# troll and the dark eldar knock him into the gap.
KEEP_THEIR_DISTANCE = ("goblin",)


def at_gap(seg, col, w):
    """Whether the ground of an enemy at col (w tiles wide) ends in a gap within its zone's reach."""
    ground = seg.surface[col]
    right = col + w
    while right < seg.width and right - (col + w) < ZONE_REACH and seg.surface[right] == ground:
        right += 1
    return right < seg.width and right - (col + w) < ZONE_REACH and seg.surface[right] is None


class AdventureRoster:
    """The kinds of one world's enemy spots, handed out in the order its levels are played."""

    def __init__(self, world):
        self.arrivals = ADVENTURE_ARRIVALS[world]
        self.met = []
        self.level = 1
        self.start = 0  # tiles of the level run before the segment
        self.draw = random.Random(0)

    def enter_segment(self, path, level, start):
        """The segment at path of the level begins `start` tiles into it (its pieces before it)."""
        self.level, self.start = level, start
        self.draw = random.Random(zlib.crc32((path + "#kinds").encode()))

    def kinds_at(self, col):
        """The kinds that may come at column col of the segment."""
        metres = (self.start + col) * METRES_PER_TILE
        return [kind for kind, level in self.arrivals
                if level <= self.level and MINIMUM_DISTANCE.get(kind, 0) <= metres]

    def name_spots(self, seg):
        """Names the kinds of the segment's marked spots, from left to right."""
        for col, _, w, _, props in sorted(seg.objects, key=lambda o: o[0]):
            for i, (k, v) in enumerate(props):
                if k == "enemy" and v in (OWN_SPOT, SHARED_SPOT):
                    props[i] = (k, self.kind_at(col, v == SHARED_SPOT, at_gap(seg, col, w)))

    def kind_at(self, col, shared=False, at_edge=False):
        """The kind of a spot at column col; `shared` for a spot an enemy shares with a trap, `at_edge`
        for one whose ground ends in a gap."""
        kinds = self.kinds_at(col)
        if at_edge:
            kinds = [kind for kind in kinds if kind in KEEP_THEIR_DISTANCE] or kinds
        if not shared:
            for kind in kinds:
                if kind not in self.met:
                    self.met.append(kind)
                    return kind
        known = [kind for kind in kinds if kind in self.met] or kinds
        return self.draw.choice(known)


def add_zones(seg):
    """A movement zone over the ground of every enemy of the segment (boss spots excepted)."""
    zones = []
    for col, row, w, h, props in seg.objects:
        value = dict(props).get("enemy")
        if value is None or value in ("", "boss"):
            continue
        ground = row + h
        left = col
        while left > 0 and col - left < ZONE_REACH and seg.surface[left - 1] == ground:
            left -= 1
        right = col + w
        while right < seg.width and right - (col + w) < ZONE_REACH and seg.surface[right] == ground:
            right += 1
        zones.append((left, max(0, ground - ZONE_HEIGHT), right - left, min(ZONE_HEIGHT, ground), [("enemy", "")]))
    for zone in zones:
        if zone not in seg.objects:
            seg.objects.append(zone)
