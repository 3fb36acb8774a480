#!/usr/bin/env python3
"""Writes the game's level segments (TMX maps) into the resource pack, deterministically.

Every segment is built from a template of its family (start, connection, shop preview, tutorial steps,
survival by category and rank, per-zone survival, boss, end, adventure) with a random generator seeded by
the segment's own path, so the same build always writes the same bytes.

Map conventions shared by every segment (they let any two segments chain):
- tiles are 256 x 256 art pixels (36 design points), maps are 10 tiles high;
- "firstTile" = "lastTile" = 7: the ground at both ends has its surface on top of row 7 (3 tiles high);
- ground is "black" fill (extruded below the map) plus a matching "phx" rectangle per run of columns;
- gaps are at most 3 tiles wide with a "deadzone" over their bottom row (a fall ends the run lost, with
  the blackout and the revive at the segment's restart point); steps rise at most 2 tiles, and every
  step up (a wall the hero cannot run over) carries a "climb" sensor in the cell before the wall at the
  step's top row: the sensor's box straddles the wall face, where the running hero's body meets it;
- level objects are "triggers" objects standing on the ground (pickables float a tile above it);
- some spots of the survival and adventure runs are decided when the segment is spawned: a row of
  crystals may be a "set" (all or none, by the chance of its first crystal), and a trap may share its
  place with an enemy in a "switch" (exactly one of the two).

Segments found in the --authored folder (hand-made versions) are not generated, and the common
survival numbers continue after the highest one found there.

Usage: segments.py --out <pack folder holding ipad/ and ipadhd/> [--authored <folder>] [--stamp file]
"""
import argparse
import os
import random
import sys
import time
import zlib
from xml.sax.saxutils import quoteattr

import enemies
import obstacles
import pickables
import terrain

TILE = 256
HEIGHT = 10
GROUND_ROW = 7
RESOLUTIONS = ("ipad", "ipadhd")
ZONES = ("city", "forest", "cave", "swamp")          # world 1..4 of the adventure
CATEGORIES = ("relax", "complex", "rare", "unique")
RANKS = range(6)
BOSSES = (("BEE001", "electriceye"), ("BEE002", "electriceye"), ("BEE003", "electriceye"),
          ("BEE004", "electriceye"), ("BGC001", "goblincarriage"), ("BM001", "minotaurus"),
          ("BS001", "scorpion"))
# Adventure levels: segments per level (world, level) -> count; level 10 of each world is a boss level
# that plays the boss segments instead of its own.
ADVENTURE_SEGMENTS = {(w, l): (13 if (w, l) == (1, 8) else 11) for w in range(1, 5) for l in range(1, 11)}
SURVIVAL_COMMON_PER_CELL = 2      # release/: two segments per (category, rank) -> 48
SURVIVAL_ZONE_PER_CELL = 1        # release/<zone>/: one per (category, rank) -> 24 per zone

class Segment:
    def __init__(self, width, props=None):
        self.width = width
        self.surface = [GROUND_ROW] * width      # per column: row whose top is the ground, None = gap
        self.props = dict(props or {})
        self.objects = []                        # (x, y, w, h, [(name, value)]) in tiles, y = top row
        self.climbs = []                         # (col, row) of the cells before ledge walls
        self.terrain = []                        # (col, row, pattern, flipped): ground piece columns

    # -- content -------------------------------------------------------------------------------------
    def put(self, col, top_row, w, h, props):
        self.objects.append((col, top_row, w, h, list(props)))

    def stand(self, col, w, h, props):
        """An object w x h tiles standing on the ground at col (which must be flat under it)."""
        self.put(col, self.surface[col] - h, w, h, props)

    def flat(self, col, w):
        if col < 0 or col + w > self.width:
            return False
        rows = {self.surface[c] for c in range(col, col + w)}
        return len(rows) == 1 and None not in rows

    # -- writing -------------------------------------------------------------------------------------
    def runs(self):
        """Columns grouped into runs of equal ground height: (first col, count, row)."""
        out, c = [], 0
        while c < self.width:
            row, start = self.surface[c], c
            while c < self.width and self.surface[c] == row:
                c += 1
            if row is not None:
                out.append((start, c - start, row))
        return out

    def xml(self):
        lines = ['<?xml version="1.0" encoding="UTF-8"?>',
                 f'<map version="1.0" orientation="orthogonal" width="{self.width}" height="{HEIGHT}" '
                 f'tilewidth="{TILE}" tileheight="{TILE}">']
        props = dict(firstTile=str(GROUND_ROW), lastTile=str(GROUND_ROW))
        props.update(self.props)
        lines.append(" <properties>")
        for k in sorted(props):
            lines.append(f"  <property name={quoteattr(k)} value={quoteattr(props[k])}/>")
        lines.append(" </properties>")
        runs = self.runs()
        for group in ("black", "phx"):
            lines.append(f' <objectgroup name="{group}">')
            for col, count, row in (terrain.black_runs(self) if group == "black" else runs):
                lines.append(f'  <object x="{col * TILE}" y="{row * TILE}" width="{count * TILE}" '
                             f'height="{(HEIGHT - row) * TILE}"/>')
            lines.append(" </objectgroup>")
        if self.terrain:
            lines.extend(terrain.xml(self, TILE))
        lines.append(' <objectgroup name="triggers">')
        objects = sorted(self.objects, key=lambda o: (o[0], o[1]))
        objects += [(c, r, 1, 1, [("character", "climb")]) for c, r in self.climbs]
        for col, row, w, h, props in objects:
            lines.append(f'  <object x="{col * TILE}" y="{row * TILE}" width="{w * TILE}" height="{h * TILE}">')
            lines.append("   <properties>")
            for k, v in props:
                lines.append(f"    <property name={quoteattr(k)} value={quoteattr(v)}/>")
            lines.append("   </properties>")
            lines.append("  </object>")
        lines.append(" </objectgroup>")
        lines.append("</map>")
        return "\n".join(lines) + "\n"


# -- features --------------------------------------------------------------------------------------------
# Each feature starts at col on flat ground and returns the first free column after it.

def crystals(seg, col, count, lift=2, start=False):
    return pickables.crystals(seg, col, count, lift, start)


def gap(seg, col, width):
    row = seg.surface[col - 1]
    for c in range(col, col + width):
        seg.surface[c] = None
    seg.put(col, HEIGHT - 1, width, 1, [("character", "deadzone")])
    # crystals along the jump arc
    for i in range(width):
        seg.put(col + i, row - 2 - (1 if 0 < i < width - 1 else 0), 1, 1, [("pick", "crystal")])
    return col + width


def platform(seg, col, length, rise, rng):
    row = seg.surface[col] - rise
    for c in range(col, col + length):
        seg.surface[c] = row
    if rise >= 1:
        seg.climbs.append((col - 1, row))
    crystals(seg, col + 1, max(0, length - 2))
    return col + length


def trap(seg, col, kind, rng):
    if kind == "groundspears":
        seg.stand(col, 2, 1, [("trap", "groundspears"), ("prob", "100")])
        return col + 2
    if kind == "beartrap":
        seg.stand(col, 1, 1, [("trap", "beartrap"), ("prob", "100")])
        return col + 1
    if kind == "saw":
        seg.stand(col, 2, 2, [("trap", "saw"), ("prob", "100")])
        return col + 2
    if kind == "spear":
        seg.stand(col, 1, 2, [("trap", "spear"), ("prob", "100")])
        return col + 1
    if kind == "rotatingblades":
        # The pivot stands on a pole of construction pieces four tiles above the ground (the arm, turned
        # over, reaches down): the machetes, two tiles long, pass over the sliding runner at the bottom
        # of their turn (lower, their turn went through the running hero's body whenever he came). The
        # pivot is at the object's left edge, five tiles in: the turn begins three tiles after col, on
        # the flat, so that a runner coming down from what was before has room to time his slide, and
        # the slide under it ends well before what follows (an obstacle ends a slide a metre before
        # its face, and the runner standing up under the blades was struck).
        seg.put(col + 5, seg.surface[col] - 5, 2, 1, [("trap", "rotatingblades"), ("prob", "100"),
                                                      ("props", "randominitrotation;length:3"), ("flipY", "1")])
        return col + 12
    if kind == "rotatingsaw":
        # The pivot stands on a pole two tiles above the ground: the blade, 83 points out, grazes the
        # ground at the bottom of its circle and passes over the runner's head at the top.
        turn = rng.choice(("", "ccw", "randomrotation")) if rng else ""
        props = ";".join(p for p in ("randominitrotation", "length:1", turn) if p)
        seg.put(col, seg.surface[col] - 3, 2, 1, [("trap", "rotatingsaw"), ("prob", "100"), ("props", props),
                                                  ("flipY", "1")])
        return col + 3
    if kind == "movingsaw":
        # Half sunk in the ground, it swings two thirds of its three tiles to the right and back.
        seg.stand(col, 3, 1, [("trap", "movingsaw"), ("prob", "100"), ("props", "randominitrotation")])
        return col + 3
    if kind == "projectile":
        # The arrow trap's plate: stepped on, it shoots an arrow from a screen ahead at the runner.
        seg.stand(col, 1, 1, [("trap", "projectile"), ("prob", "100")])
        return col + 1
    if kind == "smasher":
        # The ram rests on the ground at the object's left edge and rises four tiles above it.
        seg.stand(col, 2, 3, [("trap", "smasher"), ("prob", "100"), ("segment", rng.choice(("up", "random")))])
        return col + 2
    raise ValueError(kind)


def trigger_point(seg, col):
    """The "trigger" value of a sensor on the ground at col (art pixels, y down)."""
    row = seg.surface[col] if seg.surface[col] is not None else GROUND_ROW
    return f"{{{col * TILE},{(row - 1) * TILE}}}"


def released_trap(seg, col, kind, variants):
    """A falling trunk or a rolling stone at col with the sensor that lets it go; it returns the next
    free column. The sensors are "surprise" ones (any height at their x): a jump does not miss them."""
    ground = seg.surface[col]
    if kind == "fallingtrunk":
        # The log swings through a tile above the ground at col; the runner sets it going some three
        # seconds of running before, so that he and the log meet there.
        props = "surprise;left" if variants.random() < 0.5 else "surprise"
        seg.put(col, ground - 2, 2, 1, [("trap", "fallingtrunk"), ("prob", "100"), ("props", props),
                                        ("trigger", trigger_point(seg, max(1, col - 18)))])
        return col + 2
    # A stone rolling at the runner waits well ahead of its sensor; one rolling after him behind it.
    way = variants.choice(("", "left", "follow"))
    ahead = col + 14
    if way == "left" and ahead + 2 <= seg.width and seg.surface[ahead] is not None:
        at = ahead
    else:
        way = way if way != "left" else ""
        at = max(0, col - 6)
        if seg.surface[at] is None:
            at = col
    props = ";".join(p for p in ("surprise", way) if p)
    seg.put(at, seg.surface[at] - 2, 2, 1, [("trap", "rollingstone"), ("prob", "100"), ("props", props),
                                             ("trigger", trigger_point(seg, col))])
    return col + 2


def armed_by_plate(seg, start, name):
    """The trap just placed at start waits disarmed until the runner steps on a plate three tiles
    before it."""
    trap_props = seg.objects[-1][4]
    for i, (k, v) in enumerate(trap_props):
        if k == "props":
            trap_props[i] = (k, v + ";off")
            break
    else:
        trap_props.append(("props", "off"))
    trap_props.append(("member", name))
    seg.stand(start - 3, 1, 1, [("trap", "traptrigger"), ("set", name)])


def teleport_over(seg, before, after, name):
    """An entrance on the ground before a gap and its exit two tiles past it: the runner touching the
    entrance comes out beside the exit (a little before it, so not at the gap's very edge)."""
    seg.stand(before, 1, 2, [("trap", "teleport"), ("set", name)])
    seg.stand(after, 1, 2, [("trap", "teleport"), ("member", name), ("props", "out")])


def enemy(seg, col, tag):
    seg.stand(col, 2, 2, [("enemy", tag), ("prob", "100")])
    return col + 2


def obstacle(seg, col, name, w, h, fixed=False):
    props = [("obstacle", name)]
    if fixed:
        props.append(("size", "fixed"))
    seg.stand(col, w, h, props)
    return col + w


def pickable(seg, col, name):
    return pickables.power_up(seg, col, name)


def crystal_set(objects, name, prob):
    """The crystals come all or none: the first names the set and carries its chance."""
    for i, (_, _, _, _, props) in enumerate(objects):
        props.extend([("set", name), ("prob", str(prob))] if i == 0 else [("member", name)])


# Traps on the ground (or just above it) whose place an enemy can take instead.
SWITCHABLE_TRAPS = ("groundspears", "saw", "rotatingblades", "rotatingsaw", "movingsaw")


def trap_or_enemy(seg, col, name, tag):
    """The trap just placed at col or an enemy in its place, one of the two (trap 60, enemy 40)."""
    trap_props = seg.objects[-1][4]
    trap_props[:] = [(k, "60" if k == "prob" else v) for k, v in trap_props] + [("switch", name)]
    seg.stand(col, 2, 2, [("enemy", tag), ("switch", name)])


# -- templates -------------------------------------------------------------------------------------------

def enemy_tags(rank, survival):
    return enemies.tag_lists(rank, survival)


def spot_tags(draw, rank, survival, roster, col, shared=False):
    """The tags of an enemy spot at col: a list drawn by `draw` (the draw is made in any case, so the
    layouts stay as they were), or in adventure a mark the world's roster names once the layout is done."""
    tags = draw.choice(enemy_tags(rank, survival))
    if survival:
        return tags
    if roster is None:
        raise ValueError("an adventure segment's enemies take their kinds from its world's roster")
    return enemies.SHARED_SPOT if shared else enemies.OWN_SPOT


TRAPS_BY_RANK = (("groundspears", "beartrap"), ("groundspears", "beartrap", "spear"),
                 ("groundspears", "saw", "spear"), ("saw", "smasher", "spear", "rotatingblades"),
                 ("saw", "smasher", "rotatingblades", "beartrap"), ("smasher", "rotatingblades", "saw", "spear"))
# The kinds a trap spot may take instead, half of the time, drawn by a generator of their own so the
# layouts stay as they were: with them a survival run meets every kind of trap by its second rank.
MORE_TRAPS_BY_RANK = (("projectile", "groundspears"), ("projectile", "spear", "movingsaw"),
                      ("movingsaw", "rotatingsaw", "fallingtrunk", "rollingstone", "projectile"),
                      ("rotatingsaw", "movingsaw", "fallingtrunk", "rollingstone", "projectile", "smasher"),
                      ("rotatingsaw", "movingsaw", "fallingtrunk", "rollingstone", "projectile", "spear"),
                      ("rotatingsaw", "movingsaw", "fallingtrunk", "rollingstone", "projectile", "beartrap"))
# The share of crystal stretches of a survival segment where an enemy waits as well.
FOES_AMONG_CRYSTALS = 0.8
BONUS = {"rare": ("magnet", "extrascore", "healing", "megacrystal", "crystal3"),
         "unique": ("ultra", "immortality", "mega", "crystal4")}


def generate_run(path, category, rank, zone=None, survival=True, extra_props=None, prefer=None, roster=None):
    """A varied segment of the given category and difficulty rank; prefer picks the zone's kind of
    its first obstacle (see obstacles.place_obstacle); an adventure segment's roster names the kinds
    of its enemies."""
    rng = random.Random(zlib.crc32(path.encode()))
    # A generator of its own for the spawn-time choices, so that they leave the layout as it was.
    chance = random.Random(zlib.crc32((path + "#spawn").encode()))
    bridges = random.Random(zlib.crc32((path + "#bridge").encode()))
    decor = random.Random(zlib.crc32((path + "#decor").encode()))  # the workers beside the track
    foes = random.Random(zlib.crc32((path + "#foes").encode()))  # the enemies that wait among crystals
    variants = random.Random(zlib.crc32((path + "#traps").encode()))
    width = rng.randrange(24, 33) + rank * 2 + (6 if category in ("rare", "unique") else 0)
    seg = Segment(width, extra_props)
    dense = {"relax": 0.35, "complex": 0.75, "rare": 0.55, "unique": 0.65}[category]
    col = 3
    crystals(seg, col, 3, start=True)
    col += 4
    first = True
    while col < width - 6:
        roll = rng.random()
        hazard = roll < dense
        room = width - 4 - col
        choice = None
        if first and category in ("rare", "unique"):
            choice = "bonus"
        elif hazard:
            options = ["trap", "enemy", "gap"]
            if rank >= 1:
                options.append("platform")
            if room >= 6:
                options.append("obstacle")
            choice = rng.choice(options)
            kind = obstacles.preferred(zone, prefer)
            if kind and obstacles.fits(kind, room, rank) and choice != "trap":
                choice = "obstacle"  # the segment's turn to show this kind of its zone (traps keep theirs)
        else:
            choice = rng.choice(("crystals", "crystals", "platform" if room >= 5 else "crystals"))
        first = False
        if choice == "crystals":
            # Now and then an enemy waits on a flat stretch of crystals (a survival run is a battle); it
            # takes no room of its own, so the layout stays as it was.
            if survival and seg.flat(col, 2) and foes.random() < FOES_AMONG_CRYSTALS:
                enemy(seg, col, enemies.FOES_AMONG_CRYSTALS_TAGS)
            made = len(seg.objects)  # a crystal set below holds the row's crystals, not the enemy
            count = rng.randrange(2, 5)
            if seg.flat(col, count + 2) and chance.random() < 0.3:
                col = pickables.sine_row(seg, col, count + 2, chance)
            elif chance.random() < 0.15:
                col = pickables.chance_pick(seg, col, rank) if chance.random() < 0.7 else pickables.spaced_power_up(seg, col)
            else:
                col = crystals(seg, col, count)
                if chance.random() < 0.25:
                    crystal_set(seg.objects[made:], f"row{col}", chance.choice((50, 70, 90)))
        elif choice == "bonus":
            col = pickable(seg, col, rng.choice(BONUS[category]))
        elif choice == "gap":
            across, start = min(3, 1 + (rank + rng.randrange(2)) // 2 + 1), col
            if bridges.random() < 0.35:  # now and then a wide gap with a bridge over it
                col = obstacles.place_bridge(seg, col, room, zone, bridges, HEIGHT)
            if col == start:
                col = gap(seg, col, across)
                if variants.random() < 0.3 and col + 2 < width - 1 and seg.surface[col + 2] is not None:
                    teleport_over(seg, start - 1, col + 2, f"tp{start}")
                    # What follows keeps its run-up from the exit (a smasher placed on it came down
                    # on the runner as he came out).
                    col += 3
        elif choice == "platform" and room >= 5:
            length = rng.randrange(4, min(8, room) + 1)
            rise = 2 if rank >= 2 and rng.random() < 0.5 else 1
            col = platform(seg, col, length, rise, rng)
            # step back down at the platform's end: the next column returns to the base row
        elif choice == "trap":
            kind = rng.choice(TRAPS_BY_RANK[rank])
            if variants.random() < 0.5:
                kind = variants.choice(MORE_TRAPS_BY_RANK[rank])
            if kind == "smasher" and (col < 3 or not seg.flat(col - 2, 4)):
                kind = "groundspears"
            if kind in ("rotatingsaw", "movingsaw") and not seg.flat(col, 3):
                kind = "saw"
            start = col
            if kind in ("fallingtrunk", "rollingstone"):
                col = released_trap(seg, col, kind, variants)
                col += rng.randrange(2, 4)
                continue
            col = trap(seg, col, kind, variants if kind == "rotatingsaw" else rng)
            plate = (kind in ("saw", "rotatingblades", "smasher", "movingsaw") and rank >= 2 and start >= 4
                     and seg.flat(start - 3, 4) and variants.random() < 0.3)
            if plate:
                armed_by_plate(seg, start, f"arm{start}")
            elif kind in SWITCHABLE_TRAPS and chance.random() < 0.3:
                trap_or_enemy(seg, start, f"spot{start}", spot_tags(chance, rank, survival, roster, start, True))
        elif choice == "enemy":
            col = enemy(seg, col, spot_tags(rng, rank, survival, roster, col))
            if rank >= 3 and col < width - 8 and rng.random() < 0.5:
                col = enemy(seg, col + 1, spot_tags(rng, rank, survival, roster, col + 1))
        elif choice == "obstacle":
            col = obstacles.place_obstacle(seg, col, room, zone, rank, rng, prefer)
            if prefer is not None and ("obstacle", obstacles.preferred(zone, prefer)) in seg.objects[-1][4]:
                prefer = None  # placed; else the next obstacle of the segment tries again
            obstacles.place_workers(seg, col, decor)
        else:
            col = crystals(seg, col, 2)
        col += rng.randrange(2, 4)
    crystals(seg, width - 4, 2)
    terrain.place_edges(seg, random.Random(zlib.crc32((path + "#terrain").encode())), HEIGHT)
    return seg


def flat(width, props=None):
    return Segment(width, props)


def start_segment():
    seg = flat(20)
    # The run begins here, five tiles in: the camera holds the hero a fifth of the screen from its
    # left edge, and from the segment's very start that fifth would show no ground.
    seg.stand(5, 1, 1, [("character", "resetposition")])
    crystals(seg, 8, 4, start=True)
    return seg


def connection():
    return flat(6)


def menu():
    # The shop's preview: one tile lower than a level's ground, so that the hero the shop places
    # runs on it (it chains with no other segment).
    row = GROUND_ROW + 1
    seg = flat(24, {"category": "special", "firstTile": str(row), "lastTile": str(row)})
    seg.surface = [row] * seg.width
    return seg


def end_segment():
    seg = flat(24, {"category": "endlevel"})
    crystals(seg, 3, 5)
    obstacle(seg, 14, "endtotem", 2, 4)
    # From well before the totem on, the player steers no more: nothing undoes the totem's stop, and a
    # jump begun before the zone (about six tiles long) is over before the hero reaches the stop.
    seg.stand(3, 21, 4, [("character", "nocontrolzone")])
    return seg


def boss_segment(name, bosstype):
    rng = random.Random(zlib.crc32(name.encode()))
    seg = flat(36 + rng.randrange(0, 8), {"category": "boss", "bosstype": bosstype})
    crystals(seg, 4, 3)
    pickable(seg, 10, "healing")
    seg.stand(18, 2, 2, [("enemy", "boss")])
    crystals(seg, seg.width - 10, 4)
    return seg


def tutorial(step):
    """release/T001..T006: one lesson each, as the HUD teaches them: jump, jump higher, slide, stop
    running, strike an orc, fight one. Nothing in them kills: a lesson missed fails (its failed
    trigger, or a blow, which costs no health in the tutorial), the hero goes on, and the level streams
    the lesson's segment again until it is passed."""
    seg = flat(30, {"category": "special"})
    seg.stand(3, 1, 3, [("character", "tutorialstart")])
    seg.stand(6, 1, 3, [("character", "tutorialcheckpoint")])
    if step == 1:                                  # jump a ditch
        # two tiles down, with a ledge at its far side to climb out by
        for c in range(12, 14):
            seg.surface[c] = GROUND_ROW + 2
        seg.climbs.append((13, GROUND_ROW))
        seg.put(12, GROUND_ROW, 2, 1, [("character", "tutorialfailed")])
        for i in range(2):
            seg.put(12 + i, GROUND_ROW - 2, 1, 1, [("pick", "crystal")])
        crystals(seg, 16, 3)
    elif step == 2:                                # jump higher: a ditch one jump hardly crosses
        # five tiles wide (a jump from its very edge carries the runner across, one more in the air
        # takes him over from well before it), two down, with a ledge at its far side to climb out by
        for c in range(11, 16):
            seg.surface[c] = GROUND_ROW + 2
        seg.climbs.append((15, GROUND_ROW))
        seg.put(11, GROUND_ROW, 5, 1, [("character", "tutorialfailed")])
        for i in range(5):
            seg.put(11 + i, GROUND_ROW - 3 - (1 if 0 < i < 4 else 0), 1, 1, [("pick", "crystal")])
    elif step == 3:                                # slide under a saw hanging at head height
        # No obstacle kind leaves room under it (each one's box stands on the ground over its whole
        # size), so the lesson's low obstacle is a saw on its arm from above: the blade's lowest point
        # is two tiles up, over a sliding hero (1.3 tiles) and into a running one (3.6 tiles).
        seg.put(12, GROUND_ROW - 5, 2, 2, [("trap", "saw"), ("prob", "100"), ("props", "length:3")])
        crystals(seg, 16, 3)
    elif step == 4:                                # stop running before a smasher
        seg.stand(14, 2, 3, [("trap", "smasher"), ("prob", "100"), ("segment", "up")])
    else:                                          # strike (5) and fight (6) an orc
        enemy(seg, 14, "orc")
    # The finish comes early enough that a lesson passed is known before the level picks the segment
    # after the next connection: the picked segment is the next lesson's, or this one's again.
    seg.stand(20, 1, 3, [("character", "tutorialfinish")])
    return seg


# -- level hints -----------------------------------------------------------------------------------------
# A "custom" trigger shows the HUD's hint of its "code": 3 tap to attack, 4 hold two fingers to block,
# 5 hold two fingers to stand before a trap; 0 fades the hint out.
HINT_ATTACK, HINT_BLOCK, HINT_TRAP, HINT_CLEAR = "3", "4", "5", "0"
HINT_LEVELS = (1, 2, 3)  # the first world's levels that teach them
BLOCKED_TRAPS = ("projectile",)  # the arrow: the one trap a block stops
WAITED_TRAPS = ("smasher", "movingsaw", "rotatingsaw", "rotatingblades")  # they let a runner by who waits


class LevelHints:
    """Each hint once, before the first of its dangers a new player meets in the segments handed to it
    in the order they are played: an enemy, the arrow trap, a trap to wait before; a little after the
    danger the hint fades. Only what is sure to be there is announced, and until the enemy's hint a
    spot an enemy shares with a trap keeps its trap, so that the first enemy met is the announced one."""
    LEAD = {HINT_ATTACK: 8, HINT_BLOCK: 6, HINT_TRAP: 7}  # tiles before the danger: a second's run or so
    AFTER = {HINT_ATTACK: 6, HINT_BLOCK: 10, HINT_TRAP: 3}  # tiles past its end (the arrow flies a while)

    def __init__(self):
        self.placed = set()

    def place(self, seg):
        if HINT_ATTACK not in self.placed:
            self.keep_traps(seg)
        for col, _, w, _, props in sorted(list(seg.objects), key=lambda o: o[0]):
            p = dict(props)
            if "switch" in p or p.get("prob", "100") != "100":
                continue
            if p.get("enemy", "") not in ("", "boss"):
                self.hint(seg, HINT_ATTACK, col, col + w)
            elif p.get("trap") in BLOCKED_TRAPS:
                self.hint(seg, HINT_BLOCK, col, col + w)
            elif p.get("trap") in WAITED_TRAPS:
                plate = [o[0] for o in seg.objects if "member" in p and ("set", p["member"]) in o[4]]
                self.hint(seg, HINT_TRAP, min([col] + plate), col + w)

    def keep_traps(self, seg):
        """The switches before the segment's first sure enemy (all of them when it has none) keep their trap."""
        sure = [o[0] for o in seg.objects if dict(o[4]).get("enemy", "") not in ("", "boss") and
                "switch" not in dict(o[4])]
        first = min(sure, default=seg.width)
        shared = {dict(o[4])["switch"] for o in seg.objects
                  if "enemy" in dict(o[4]) and "switch" in dict(o[4]) and o[0] < first}
        seg.objects[:] = [o for o in seg.objects if not ("enemy" in dict(o[4]) and dict(o[4]).get("switch") in shared)]
        for _, _, _, _, props in seg.objects:
            if dict(props).get("switch") in shared:
                props[:] = [(k, "100" if k == "prob" else v) for k, v in props if k != "switch"]

    def hint(self, seg, code, start, end):
        if code in self.placed:
            return
        self.placed.add(code)
        self.trigger(seg, max(0, start - self.LEAD[code]), code)
        self.trigger(seg, min(seg.width - 1, end + self.AFTER[code]), HINT_CLEAR)

    @staticmethod
    def trigger(seg, col, code):
        # From the top of the map down to the ground, so that a jump does not pass over it.
        ground = seg.surface[col] if seg.surface[col] is not None else GROUND_ROW
        seg.put(col, 0, 1, ground, [("character", "custom"), ("code", code)])


def adventure_segment(world, level, number, roster):
    zone = ZONES[world - 1]
    path = f"levels/W{world:02d}_L{level:02d}_T{number:02d}"
    difficulty = min(5, (level - 1) * 5 // 8 + (1 if number > 7 else 0))
    category = ("relax", "complex", "relax", "complex", "rare")[number % 5] if number > 1 else "relax"
    if number == ADVENTURE_SEGMENTS[(world, level)] and level % 3 == 0:
        category = "unique"
    return path, generate_run(path, category, difficulty, zone, survival=False, prefer=(level - 1) * 11 + number,
                              roster=roster)


def adventure_levels():
    """(path, Segment) of every adventure segment, level by level in the order they are played; each
    world's roster gives its enemies their kinds, and the first world's early levels get the hints."""
    hints = LevelHints()
    for world in range(1, len(ZONES) + 1):
        roster = enemies.AdventureRoster(world)
        for level in range(1, 10):
            start = 0  # the segments before this one (the start piece and connections left out: at least this far)
            for n in range(1, ADVENTURE_SEGMENTS[(world, level)] + 1):
                path = f"levels/W{world:02d}_L{level:02d}_T{n:02d}"
                roster.enter_segment(path, level, start)
                path, seg = adventure_segment(world, level, n, roster)
                roster.name_spots(seg)
                if world == 1 and level in HINT_LEVELS:
                    hints.place(seg)
                start += seg.width
                yield path, seg


def all_segments(first_common=1):
    """(path, Segment) for every segment of the game, in a fixed order; the common survival
    segments are numbered from first_common."""
    yield "release/R000", start_segment()
    yield "special/connection", connection()
    yield "special/menu", menu()
    yield "release/E001", end_segment()
    for step in range(1, 7):
        yield f"release/T{step:03d}", tutorial(step)
    for name, bosstype in BOSSES:
        yield f"release/{name}", boss_segment(name, bosstype)
    number = first_common - 1
    for category in CATEGORIES:
        for rank in RANKS:
            for _ in range(SURVIVAL_COMMON_PER_CELL):
                number += 1
                path = f"release/R{number:03d}"
                yield path, generate_run(path, category, rank, None, True,
                                         {"category": category, "rank": str(rank)})
    for zone in ZONES:
        number = 0
        for category in CATEGORIES:
            for rank in RANKS:
                for _ in range(SURVIVAL_ZONE_PER_CELL):
                    number += 1
                    path = f"release/{zone}/R{number:03d}"
                    yield path, generate_run(path, category, rank, zone, True,
                                             {"category": category, "rank": str(rank)}, prefer=number)
    yield from adventure_levels()


def write_if_changed(path, text):
    data = text.encode("utf-8")
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", required=True)
    ap.add_argument("--authored", default="", help="folder of the committed segments (they are kept)")
    ap.add_argument("--stamp", default="")
    args = ap.parse_args(argv)
    started = time.time()
    authored = set()
    if args.authored and os.path.isdir(args.authored):
        for d, _, files in os.walk(args.authored):
            for f in files:
                if f.endswith(".tmx"):
                    authored.add(os.path.relpath(os.path.join(d, f), args.authored)[:-4].replace(os.sep, "/"))
    common = [int(p[len("release/R"):]) for p in authored
              if p.startswith("release/R") and p[len("release/R"):].isdigit()]
    count = 0
    for path, seg in all_segments(max(common, default=0) + 1):
        if path in authored:
            continue
        enemies.add_zones(seg)
        text = seg.xml()
        for res in RESOLUTIONS:
            write_if_changed(os.path.join(args.out, res, "tilesets", path + ".tmx"), text)
        count += 1
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("generated\n")
    print(f"segments: {count} level segments -> {args.out} ({time.time() - started:.1f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
