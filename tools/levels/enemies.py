"""Enemy placement of the generated segments.

- Tag lists of the "enemy" objects by difficulty rank: every list names a ground group of kinds, so a
  spot always has a kind to place whatever the zone and run distance, and the lists of every rank
  together name every kind, flyers included, so that a few minutes in any zone meet all of its kinds;
  the first list of the low ranks keeps to the weakest group. The enemies that wait among crystals draw
  from the kinds beyond that group, at every rank. The spawner keeps each kind to the zones
  and distances it belongs to.
- Movement zones: every placed enemy gets an "enemy" object with an empty value over the flat stretch of
  ground it stands on (at most five tiles to each side, four tiles high). An enemy outside every zone is
  taken out of the level again, and a zone keeps its enemy from walking into a gap or off a platform.
"""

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
ADVENTURE_TAGS = ("orc;level1", "level1;small;ranged")


def tag_lists(rank, survival):
    """The tag lists an enemy spot of a segment of that rank may carry."""
    if not survival:
        return list(ADVENTURE_TAGS)
    return list(SURVIVAL_TAGS[max(0, min(rank, len(SURVIVAL_TAGS) - 1))])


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
