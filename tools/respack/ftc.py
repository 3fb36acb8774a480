"""Skeletal figures: part layout, key-frame motion, the sheets/animations files (XML and binary)
and the bones (settings) files."""
import math
import struct
from xml.sax.saxutils import quoteattr

ANIMATION_SCALE = 0.140625   # design points per art unit at scale 1
RATE = 30                    # frames per second written into every animation and sheet name

HUMANOID_Z = {"backarm": -3, "backforearm": -2, "backleg": -1, "backthigh": 0,
              "leg": 1, "thigh": 2, "ass": 3, "torso": 4, "head": 5, "arm": 6, "forearm": 7,
              "weapon": 8}


# ------------------------------------------------------------------------------------------------
# layout: every part gets a size and a rest position (top-left corner, points, y down). A humanoid
# stands on its origin, where its character's body has its feet; other figures are centred on it.

HUMAN_CELLS = {   # role -> cell size as fractions of the figure's width and height
    "head": (0.45, 0.20), "torso": (0.60, 0.30), "ass": (0.55, 0.12), "thigh": (0.26, 0.22),
    "leg": (0.24, 0.24), "arm": (0.20, 0.20), "forearm": (0.18, 0.18), "weapon": (0.12, 0.50),
}
# The far-side limbs: the same cells as the near ones, drawn behind the body.
BACK = {"backthigh": "thigh", "backleg": "leg", "backarm": "arm", "backforearm": "forearm"}
HUMAN_CELLS.update({back: HUMAN_CELLS[near] for back, near in BACK.items()})

# How a humanoid's parts hang together: role -> (parent role, the parent's socket the part's "at"
# point sits on). The pictures are drawn around the same points (draw_figures).
HUMAN_JOINTS = {
    "head": ("torso", "neck"), "arm": ("torso", "shoulder"), "forearm": ("arm", "end"),
    "weapon": ("forearm", "end"), "ass": ("torso", "hip"), "thigh": ("ass", "hip"), "leg": ("thigh", "end"),
    "backarm": ("torso", "shoulder"), "backforearm": ("backarm", "end"), "backthigh": ("ass", "hip"),
    "backleg": ("backthigh", "end"),
}


def parent_of(role, roles):
    """The part a role hangs from in a figure that has `roles`, and the socket: a weapon held by a
    figure without a forearm hangs from the end of the arm."""
    parent, socket = HUMAN_JOINTS[role]
    if parent not in roles and role == "weapon" and "arm" in roles:
        return "arm", "end"
    return parent, socket


def joint_points(role, w, h):
    """Joint points of a part's picture (points from its top-left corner, y down): "at" is where it
    hangs from its parent, the other keys are where its children hang; "r" is a limb's half width."""
    role = BACK.get(role, role)
    if role in ("thigh", "arm"):
        r = min(0.42 * w, 0.2 * h)
        return {"at": (0.5 * w, r), "end": (0.5 * w, h - r), "r": r}
    if role == "forearm":
        r = min(0.4 * w, 0.2 * h)
        return {"at": (0.5 * w, r), "end": (0.5 * w, h - 1.1 * r), "r": r}
    if role == "leg":
        r = min(0.3 * w, 0.15 * h)
        return {"at": (0.36 * w, r), "end": (0.36 * w, 0.8 * h), "r": r}
    if role == "head":
        return {"at": (0.46 * w, 0.94 * h)}
    if role == "torso":
        return {"at": (0.5 * w, 0.9 * h), "neck": (0.5 * w, 0.06 * h), "shoulder": (0.5 * w, 0.16 * h),
                "hip": (0.5 * w, 0.9 * h)}
    if role == "ass":
        return {"at": (0.5 * w, 0.25 * h), "hip": (0.5 * w, 0.62 * h)}
    if role == "weapon":
        return {"at": (0.5 * w, 0.86 * h)}
    return {"at": (0.5 * w, 0.5 * h)}


def rot(x, y, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return x * c - y * s, x * s + y * c


def human_pose(cells, pose, hip_y):
    """Forward kinematics: {role: (x, y, angle)} top-left corners and turns (degrees clockwise) of the
    parts for a pose {joint: angle}, the hips at (0, hip_y)."""
    out = {}
    J = {role: joint_points(role, *cells[role]) for role in cells}
    lean = pose.get("lean", 0.0)
    if "torso" in cells:
        hx, hy = 0.0, hip_y
        ax, ay = rot(*J["torso"]["hip"], lean)
        out["torso"] = (hx - ax, hy - ay, lean)

    def place(role, angle):
        if role not in cells:
            return
        parent, socket = parent_of(role, cells)
        if parent not in out:
            return
        px, py, pa = out[parent]
        sx, sy = rot(*J[parent][socket], pa)
        ax, ay = rot(*J[role]["at"], angle)
        out[role] = (px + sx - ax, py + sy - ay, angle)

    def world(role):
        return out[role][2] if role in out else lean

    place("head", lean + pose.get("neck", 0.0))
    place("arm", lean + pose.get("shoulder", 0.0))
    place("forearm", world("arm") + pose.get("elbow", 0.0))
    if "weapon_world" in pose:
        place("weapon", pose["weapon_world"])
    else:
        place("weapon", world("forearm") + pose.get("wrist", 0.0))
    place("ass", lean * 0.4 + pose.get("pelvis", 0.0))
    place("thigh", world("ass") + pose.get("hip", 0.0))
    place("leg", world("thigh") + pose.get("knee", 0.0))
    place("backarm", lean + pose.get("bshoulder", pose.get("shoulder", 0.0) + 25.0))
    place("backforearm", (out["backarm"][2] if "backarm" in out else lean) + pose.get("belbow", -30.0))
    place("backthigh", world("ass") + pose.get("bhip", pose.get("hip", 0.0) + 12.0))
    place("backleg", (out["backthigh"][2] if "backthigh" in out else 0.0) + pose.get("bknee", pose.get("knee", 0.0)))
    return out


STAND = {"lean": 0.0, "neck": 0.0, "shoulder": -12.0, "elbow": -55.0, "weapon_world": 25.0, "hip": -4.0,
         "knee": 6.0, "bhip": 7.0, "bknee": 4.0, "bshoulder": 12.0, "belbow": -25.0}


def human_cells(figure):
    W, H = figure["size"]
    cells = {}
    for part in figure["parts"]:
        if part["role"] in HUMAN_CELLS and part["at"] is None and part["role"] not in cells:
            fw, fh = HUMAN_CELLS[part["role"]]
            cells[part["role"]] = part["size"] or (fw * W, fh * H)
    return cells


def foot_line(cells):
    """Hip height that puts the standing figure's sole on its origin."""
    placed = human_pose(cells, STAND, 0.0)
    if "leg" not in placed:
        return 0.0
    x, y, a = placed["leg"]
    w, h = cells["leg"]
    lowest = max(y + rot(px_, py_, a)[1] for px_, py_ in ((0, h), (w, h)))
    return -lowest


def layout(figure):
    W, H = figure["size"]
    humanoid = figure["layout"] == "humanoid"
    top = -H if humanoid else -H / 2
    mid = top + H / 2
    cells = human_cells(figure) if humanoid else {}
    standing = human_pose(cells, STAND, foot_line(cells)) if humanoid else {}
    rig_part = {}
    placed = []
    unplaced = [p for p in figure["parts"] if p["at"] is None and
                not (humanoid and p["role"] in cells)]
    for index, part in enumerate(figure["parts"]):
        role = part["role"]
        angle = 0.0
        if humanoid and role in cells and part["at"] is None and role not in rig_part:
            w, h = cells[role]
            x, y, angle = standing[role]
            rig_part[role] = part["name"]
        else:
            w, h = part["size"] or (0.3 * W, 0.3 * H)
            if part["at"] is not None:
                cx, cy = part["at"]
                cy += mid
            else:
                k, n = unplaced.index(part), len(unplaced)
                if role == "chain":          # a hanging chain of links from the top
                    cx, cy = 0.0, top + h / 2 + k * h * 0.9
                elif role == "leg":          # legs side by side along the bottom
                    cx, cy = -W / 2 + (k + 0.5) * W / n, top + H - h / 2
                elif role == "effect":       # drops around the centre
                    a = 2 * math.pi * k / max(1, n)
                    cx, cy = math.cos(a) * W * 0.2, mid + math.sin(a) * H * 0.2
                else:                         # a row across the middle
                    cx, cy = -W / 2 + (k + 0.5) * W / n, mid
            x, y = cx - w / 2, cy - h / 2
        z = part["z"] if part["z"] is not None else HUMANOID_Z.get(role, index)
        placed.append({"name": part["name"], "role": role, "w": w, "h": h, "x": x, "y": y, "rot": angle,
                       "z": z + 20, "sheet": part["sheet"], "only": part["only"], "inhand": part.get("inhand"),
                       "rig": humanoid and rig_part.get(role) == part["name"]})
    return placed


def rig_joints(parts):
    """The joints of a humanoid figure: (part, parent part, its "at" point, the parent's socket), in
    points from each picture's top-left corner."""
    by_role = {p["role"]: p for p in parts if p.get("rig")}
    out = []
    for role in HUMAN_JOINTS:
        if role not in by_role:
            continue
        parent, socket = parent_of(role, by_role)
        if parent in by_role:
            child, par = by_role[role], by_role[parent]
            out.append((child["name"], par["name"], joint_points(role, child["w"], child["h"])["at"],
                        joint_points(parent, par["w"], par["h"])[socket]))
    return out


# ------------------------------------------------------------------------------------------------
# motion

MOTION_WORDS = [
    ("pose", ("ragdoll",)), ("standup", ("standup",)), ("fall", ("dumping", "_die", "trip")),
    ("attack", ("attack", "atack", "shot", "throw")), ("block", ("block",)), ("slide", ("slide",)),
    ("climb", ("climb",)), ("touch", ("touch",)), ("hit", ("hit",)), ("jump", ("jump",)),
    ("fall_air", ("fall",)), ("idle", ("prepare", "idle", "stand")), ("walk", ("walk", "move", "run")),
]


def motion_of(anim):
    if anim["motion"]:
        return anim["motion"]
    name = anim["name"]
    for motion, words in MOTION_WORDS:
        if any(w in name for w in words):
            return motion
    return "idle"


def rotate_about(x, y, px, py, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return px + (x - px) * c - (y - py) * s, py + (x - px) * s + (y - py) * c


def ease(t):
    return t * t * (3 - 2 * t)


def swing(t):
    """Weapon swing angle: wind up back, strike through, recover."""
    if t < 0.35:
        return -70 * ease(t / 0.35)
    if t < 0.6:
        return -70 + 170 * ease((t - 0.35) / 0.25)
    return 100 * (1 - ease((t - 0.6) / 0.4))


# The story's scenes: the place each shows and the people in it, each moved over the scene from
# (dx, dy, turn) to (dx, dy, turn) in points and degrees about its feet. The first story: Quillmoor
# at dusk as the minotaur comes down on it; the dark knight and the minotaur at its burning gate;
# the horde marching through the streets past the hero; the hero on the wall at dawn over their
# camp; his first fight in the storm. Then the forest, the yeti's cave (the yeti steps up in view,
# not from behind the screen's edge), the swamp (the zombie rises out of the bog and stands in it to
# his knees, behind the water drawn in front of him) and the town freed.
STORY_SCENES = {
    "scene_a": {"intro_town_dusk": None, "intro_title": None, "intro_minotaur": (80, 0, 0, -20, 0, 0)},
    "scene_b": {"intro_town_burning": None, "intro_villain": (30, 0, 0, 0, 0, 0),
                "intro_minotaur": (10, 0, 0, -20, 0, 0)},
    "scene_c": {"intro_town_streets": None, "intro_hero": (0, 0, 0, -10, 0, 0),
                "intro_orc": (200, 0, 0, -150, 0, 0), "intro_goblin": (220, 0, 0, -150, 0, 0)},
    "scene_d": {"intro_town_wall": None, "intro_hero": (70, 0, 0, 90, 0, 0)},
    "scene_e": {"intro_town_storm": None, "intro_hero_strike": (-30, 0, 0, 10, 0, 0),
                "intro_skeleton": (0, 0, 0, 20, 0, 75)},
    "scene_f": {"intro_forest_edge": None, "intro_hero_run": (-150, 0, 0, 20, 0, 0),
                "intro_forest_orc": (-10, 0, 0, -20, 0, 0)},
    "scene_g": {"intro_cave_hall": None, "intro_hero": (-20, 0, 0, -10, 0, 0),
                "intro_cave_yeti": (30, 0, 0, 0, 0, 0)},
    "scene_h": {"intro_swamp_bog": None, "intro_swamp_shallows_under": None, "intro_swamp_shallows": None,
                "intro_hero": (-30, 0, 0, -20, 0, 0),
                "intro_swamp_zombie": (0, 70, 0, 0, 10, 0)},
    "scene_end": {"intro_end_town": None, "intro_hero": (120, 0, 0, 120, 0, 0), "intro_end_crown": (0, 10, 0, 0, 0, 0),
                  "intro_title": None},
}


def pose_frames(figure, parts, anim, frames):
    """Key frames {part: [(x, y, sx, sy, rot, alpha)] * frames} in points, for one animation."""
    W, H = figure["size"]
    motion = motion_of(anim)
    standing = figure["layout"] == "humanoid"
    # the point the whole body turns about: the feet, at the origin for a figure standing on it
    # (humanoids, and free figures that say so), else at the bottom of a figure centred on it
    feet = (0.0, 0.0) if standing else (figure.get("feet") or (0.0, H / 2))
    shoulder = None
    for p in parts:
        if p["role"] == "arm":
            shoulder = (p["x"] + p["w"] / 2, p["y"])
    if shoulder is None:
        shoulder = (0.2 * W, -0.75 * H if standing else -0.25 * H)
    out = {p["name"]: [] for p in parts}
    for i in range(frames):
        t = i / frames if anim["loop"] else (i / (frames - 1) if frames > 1 else 0.0)
        wave = math.sin(2 * math.pi * t + 0.6)   # never zero on both frames of a two-frame loop
        body_rot, body_dx, body_dy = 0.0, 0.0, 0.0
        links = 0
        for k, p in enumerate(parts):
            role = p["role"]
            if role == "chain":
                # a chain sways more link by link from its first one, which stays where it is held
                k, links = links, links + 1
            x, y, rot, sx, sy, alpha = p["x"], p["y"], 0.0, 1.0, 1.0, 1.0
            limb_rot = 0.0
            arm_group = role in ("arm", "forearm", "weapon")
            upper = role in ("head", "torso", "arm", "forearm", "weapon", "ass")
            if motion == "idle":
                if upper:
                    y += wave * 0.015 * H
                if arm_group:
                    limb_rot = 6 * wave
            elif motion == "walk":
                if role in ("thigh", "leg"):
                    limb_rot = 28 * wave * (1 if role == "thigh" else -1)
                elif arm_group:
                    limb_rot = -22 * wave
                if upper:
                    y -= abs(wave) * 0.03 * H
            elif motion == "attack":
                if arm_group:
                    limb_rot = swing(t)
                elif role == "chain":
                    rot = 0.5 * swing(t) * (k % 3 + 1) / 3
                if role in ("head", "torso"):
                    rot = 0.1 * swing(t)
            elif motion == "block":
                if arm_group:
                    limb_rot = -75 + 4 * wave
                else:
                    x -= 0.03 * W * wave
            elif motion == "hit":
                body_rot = -18 * math.sin(math.pi * t)
                body_dx = -0.15 * W * math.sin(math.pi * t)
            elif motion == "recoil":
                # a flinch without turning, pushed back the way a left-facing figure's back is:
                # a flyer drawn near the ground keeps clear of it
                body_dx = 0.15 * W * math.sin(math.pi * t)
            elif motion == "fall":
                body_rot = -90 * ease(t)
            elif motion == "standup":
                body_rot = -90 * (1 - ease(t))
            elif motion == "jump":
                body_dy = -0.35 * H * math.sin(math.pi * t)
                if role in ("thigh", "leg"):
                    limb_rot = 35 * math.sin(math.pi * t)
            elif motion == "fall_air":
                body_dy = 0.1 * H * t
                if arm_group:
                    limb_rot = -120
                if role in ("thigh", "leg"):
                    limb_rot = 15 * wave
            elif motion == "slide":
                body_rot = -55
                body_dy = 0.1 * H + 0.02 * H * wave
            elif motion == "climb":
                body_dy = -0.3 * H * t
                if arm_group:
                    limb_rot = -150 + 20 * wave
                if role in ("thigh", "leg"):
                    limb_rot = 30 * wave
            elif motion == "touch":
                if arm_group:
                    limb_rot = -110 * ease(min(1.0, t * 1.5))
            elif motion == "pose":
                if arm_group:
                    limb_rot = -30
                if role in ("thigh", "leg"):
                    limb_rot = 10
            elif motion == "flap":
                if role == "wing":
                    limb_rot = 35 * math.sin(2 * math.pi * t * 2)
                else:
                    y += 0.05 * H * wave
            elif motion == "hover":
                y += 0.08 * H * wave
                rot = 5 * wave
            elif motion == "sway":
                rot = 12 * math.sin(2 * math.pi * t + k * 0.6)
                x += 0.05 * W * math.sin(2 * math.pi * t + k * 0.6) * k
            elif motion == "spin":
                rot = 360.0 * t
            elif motion == "bite":
                closed = ease(min(1.0, t * 2)) if frames > 1 else 0.0
                side = -1 if ("left" in p["name"] or "jaw" in p["name"] and k % 2) else 1
                rot = side * 40 * (1 - closed)
                if "jaw" in p["name"] and "bear" not in p["name"]:
                    y += 0.15 * H * math.sin(math.pi * t)
            elif motion == "rise":
                up = 0.0 if i == 0 else ease(min(1.0, t * 2))
                y += (1 - up) * p["h"]
                alpha = 0.0 if i == 0 else 1.0
            elif motion == "burst":
                cx, cy = p["x"] + p["w"] / 2, p["y"] + p["h"] / 2
                spread = 1 + 2 * t
                x, y = cx * spread - p["w"] / 2, cy * spread - p["h"] / 2
                sx = sy = 0.4 + 1.2 * t
                alpha = 1 - t
            elif motion == "flash":
                alpha = 1.0 if (i % 3) != 2 else 0.3
                sy = 0.6 + 0.4 * math.sin(math.pi * t)
            elif motion == "pulse":
                sx = sy = 1 + 0.15 * wave
                alpha = 0.85 + 0.15 * wave
            elif motion == "pan":
                scene = STORY_SCENES.get(anim["name"])
                if scene is None:
                    direction = -1 if k % 2 else 1
                    x += direction * 40 * (t - 0.5)
                    sx = sy = 1 + 0.05 * t
                elif p["name"] not in scene:
                    alpha = 0.0
                else:
                    # each scene fades in from black and out again; its place drifts and closes
                    # in a little, its people move as the scene says
                    alpha = min(1.0, t * 8, (1 - t) * 8)
                    move = scene[p["name"]]
                    if role == "underlay":
                        # black under an inlay, whole while the scene fades in and out over the
                        # black behind it: the inlay fades as the place does and the people behind
                        # it stay hidden
                        alpha = 1.0
                    if role in ("backdrop", "underlay"):
                        # a piece of the place drawn in front of its people (water they wade in)
                        # drifts with the place, as part of its picture
                        place = max((q for q in parts if q["role"] == "backdrop" and q["name"] in scene),
                                    key=lambda q: q["w"] * q["h"])
                        sx = sy = 1 + 0.04 * t
                        x = (place["x"] - 12 * (t - 0.5) - place["w"] * 0.02 * t) + (p["x"] - place["x"]) * sx
                        y = (place["y"] - place["h"] * 0.02 * t) + (p["y"] - place["y"]) * sy
                    elif move is not None:
                        u = ease(t)
                        dx0, dy0, r0, dx1, dy1, r1 = move[0], move[1], move[2], move[3], move[4], move[5]
                        x += dx0 + (dx1 - dx0) * u
                        y += dy0 + (dy1 - dy0) * u
                        turn = r0 + (r1 - r0) * u
                        if turn:
                            # turned about the feet: the key point is the picture's top-left corner
                            fx, fy = x + p["w"] / 2, y + p["h"] * 0.98
                            x, y = rotate_about(x, y, fx, fy, turn)
                            rot += turn
            if limb_rot:
                # arms and weapons turn about the shoulder, legs about their own top corner
                if arm_group:
                    x, y = rotate_about(x, y, shoulder[0], shoulder[1], limb_rot)
                rot += limb_rot
            if body_rot:
                x, y = rotate_about(x, y, feet[0], feet[1], body_rot)
                rot += body_rot
            x += body_dx
            y += body_dy
            out[p["name"]].append((x, y, sx, sy, rot, alpha))
    return out


def human_motion(motion, t, wave, H):
    """The joint angles of a humanoid at time t (0..1) of an animation, and the whole body's shift
    (dx, dy) and turn about the feet."""
    p = dict(STAND)
    dx = dy = turn = 0.0
    ph = 2 * math.pi * t
    if motion == "idle":
        p["lean"] = 1.5 * wave
        p["shoulder"] = -12 + 4 * wave
        dy = 0.006 * H * wave
    elif motion == "walk":
        s = math.sin(ph)
        p.update(lean=10.0, hip=-8 + 38 * s, knee=12 + 45 * max(0.0, math.sin(ph + 1.2)),
                 shoulder=-14 - 30 * s, elbow=-75.0, weapon_world=40.0,
                 bhip=-8 - 38 * s, bknee=12 + 45 * max(0.0, math.sin(ph + 1.2 + math.pi)),
                 bshoulder=-14 + 30 * s, belbow=-70.0)
        dy = 0.0                            # the sole stays on the ground (see human_frames)
    elif motion == "attack":
        a = swing(t)                        # -70 wind-up .. +100 strike .. 0
        p.update(lean=4 + 0.08 * a, shoulder=-95 - 0.85 * a, elbow=-25.0, hip=-14.0, knee=18.0, bhip=18.0,
                 bknee=6.0, bshoulder=30 + 0.2 * a, belbow=-40.0)
        p.pop("weapon_world")
        p["wrist"] = 175.0
    elif motion == "shoot":
        # a bow shot: the near arm comes up to hold the bow out straight at the target, the far
        # hand draws the string to the chest and lets go near the end
        up = ease(min(1.0, t / 0.3))
        draw = up * (1 - ease(max(0.0, (t - 0.8) / 0.2)))
        p.update(lean=-2.0 * up, shoulder=-12 - 76 * up, elbow=-55 + 53 * up, hip=-8.0, knee=10.0, bhip=14.0,
                 bknee=4.0, bshoulder=12 - 82 * draw, belbow=-25 - 85 * draw)
    elif motion == "block":
        p.update(lean=-4.0, shoulder=-55 + 3 * wave, elbow=-95.0, weapon_world=75.0, hip=-16.0, knee=20.0,
                 bhip=16.0, bknee=8.0, bshoulder=-20.0, belbow=-70.0)
    elif motion == "hit":
        k = math.sin(math.pi * t)
        p.update(lean=-22 * k, neck=-12 * k, shoulder=-30 - 50 * k, elbow=-40.0, weapon_world=-30 * k + 20,
                 hip=-10 * k, knee=10.0)
        dx = -0.12 * H * 0.3 * k
    elif motion == "fall":
        k = ease(t)
        p.update(lean=-10 * k, shoulder=-60 * k - 10, elbow=-30.0, hip=-30 * k)
        turn = -90 * k
    elif motion == "standup":
        k = 1 - ease(t)
        p.update(lean=-10 * k, shoulder=-60 * k - 10, elbow=-30.0, hip=-30 * k)
        turn = -90 * k
    elif motion == "jump":
        k = math.sin(math.pi * t)
        p.update(lean=8.0, hip=-25 - 45 * k, knee=30 + 60 * k, shoulder=-60 - 90 * k, elbow=-30.0,
                 weapon_world=20.0, bhip=10 + 20 * k, bknee=40 + 50 * k, bshoulder=-40 - 60 * k, belbow=-20.0)
    elif motion == "fall_air":
        p.update(lean=4.0, hip=-20 + 8 * wave, knee=35.0, shoulder=-150 + 10 * wave, elbow=-25.0,
                 weapon_world=-10.0, bhip=10 - 8 * wave, bknee=45.0, bshoulder=-130 - 10 * wave, belbow=-20.0)
    elif motion == "slide":
        p.update(lean=-62 + 2 * wave, neck=30.0, hip=-70.0, knee=-8.0, shoulder=-40.0, elbow=-40.0,
                 weapon_world=60.0, bhip=-40.0, bknee=50.0, bshoulder=-10.0, belbow=-20.0)
    elif motion == "climb":
        p.update(lean=12.0, shoulder=-165 + 18 * wave, elbow=-15.0, weapon_world=-160.0, hip=-55 + 30 * wave,
                 knee=70.0, bshoulder=-150 - 18 * wave, belbow=-15.0, bhip=-25 - 30 * wave, bknee=50.0)
        dy = -0.3 * H * t
    elif motion == "touch":
        k = ease(min(1.0, t * 1.5))
        p.update(shoulder=-12 - 95 * k, elbow=-55 + 40 * k, weapon_world=25.0)
    elif motion == "pose":
        p.update(shoulder=-25.0, elbow=-35.0, hip=-8.0, knee=10.0, bhip=8.0, bknee=8.0, bshoulder=15.0)
    return p, dx, dy, turn


def human_frames(figure, parts, anim, frames):
    W, H = figure["size"]
    motion = motion_of(anim)
    cells = {p["role"]: (p["w"], p["h"]) for p in parts if p.get("rig")}
    hip_y = foot_line(cells)
    rest = {p["role"]: p for p in parts if p.get("rig")}
    out = {p["name"]: [] for p in parts}
    for i in range(frames):
        t = i / frames if anim["loop"] else (i / (frames - 1) if frames > 1 else 0.0)
        wave = math.sin(2 * math.pi * t + 0.6)   # never zero on both frames of a two-frame loop
        pose, dx, dy, turn = human_motion(motion, t, wave, H)
        placed = human_pose(cells, pose, hip_y)
        if motion in ("slide", "walk"):        # lying low or striding: the lowest corner on the ground
            lowest = -1e9
            for role, (x, y, a) in placed.items():
                w, h = cells[role]
                for cx, cy in ((0, 0), (w, 0), (0, h), (w, h)):
                    lowest = max(lowest, y + rot(cx, cy, a)[1])
            dy -= lowest
        torso_rest = rest.get("torso")
        for p in parts:
            if p.get("rig"):
                x, y, a = placed[p["role"]]
            elif p.get("inhand") and named(p["inhand"], anim["name"]) and "forearm" in placed:
                # held in the near hand in these animations: centred on the forearm's far end
                fx, fy, fa = placed["forearm"]
                ex, ey = rot(*joint_points("forearm", *cells["forearm"])["end"], fa)
                cx, cy = rot(p["w"] / 2, p["h"] / 2, fa)
                x, y, a = fx + ex - cx, fy + ey - cy, fa
            elif torso_rest is not None and "torso" in placed and p["only"] is None:
                # extras ride on the torso
                tx, ty, ta = placed["torso"]
                ox, oy = rot(p["x"] - torso_rest["x"], p["y"] - torso_rest["y"], ta - torso_rest["rot"])
                x, y, a = tx + ox, ty + oy, ta - torso_rest["rot"]
            else:
                x, y, a = p["x"], p["y"], 0.0
            if p["role"] == "vehicle":
                # what the figure drives or pulls rolls on along the ground whatever its body does
                out[p["name"]].append((x, y, 1.0, 1.0, a, 1.0))
                continue
            if turn:
                x, y = rot(x, y, turn)
                a += turn
            out[p["name"]].append((x + dx, y + dy, 1.0, 1.0, a, 1.0))
    return out


def named(entries, anim_name):
    """Whether an animation is one of a part's list: a name prefix, or "=" and the exact name."""
    for entry in entries:
        if entry.startswith("="):
            if anim_name == entry[1:]:
                return True
        elif anim_name.startswith(entry):
            return True
    return False


def tracked(part, anim_name):
    return not part["only"] or named(part["only"], anim_name)


def default_frames(anim):
    if anim["frames"]:
        return anim["frames"]
    return 20 if anim["loop"] else 12


def mirrored(frames, w):
    """Key frames of a part whose picture is flipped left to right, mirrored about x = 0: the flipped
    picture's top-left corner is where the top-right corner was, and it turns the other way."""
    out = []
    for (x, y, sx, sy, r, a) in frames:
        rx, ry = rot(w * sx, 0.0, r)
        out.append((-(x + rx), y + ry, sx, sy, -r, a))
    return out


def grip(figure, figures):
    """For a figure held in another's hand (held=FIGURE/PART/TURN): where the hand is and how the
    held figure lies in it, in the held figure's own frame. The game puts the held figure's origin
    on the holding part's anchor (its top-left corner) and turns it with the part plus TURN, so
    the hand (the far end of that limb) and the part's own frame stay fixed in the held figure's
    frame. Returns (hand x, hand y, turn of the held figure's pictures)."""
    held = figure.get("held")
    if not held or figures is None:
        return None
    holder = figures[held["figure"]]
    part = next(p for p in layout(holder) if p["name"] == held["part"])
    w, h = part["w"], part["h"]
    hx, hy = joint_points(part["role"], w, h).get("end", (w / 2, h / 2))
    if holder.get("facing") == "left":
        hx = w - hx                      # the part's picture is drawn mirrored
    x, y = rot(hx, hy, -held["turn"])
    # across the limb, its belly out along it (the way the limb points from its joint to the hand)
    return x, y, 90.0 - held["turn"]


def build(figure, figures=None):
    """Everything the figure's files hold: parts with z, and per animation its key-frame tracks.
    `figures` (every figure of the manifest by name) places a figure held in another's hand."""
    parts = layout(figure)
    s = ANIMATION_SCALE * figure["scale"]
    hand = grip(figure, figures)
    animations = []
    for anim in figure["anims"]:
        frames = default_frames(anim)
        if figure["layout"] == "humanoid" and any(p.get("rig") for p in parts):
            keys = human_frames(figure, parts, anim, frames)
        else:
            keys = pose_frames(figure, parts, anim, frames)
        if figure.get("facing") == "left":
            keys = {p["name"]: keys[p["name"]] if p["role"] == "vehicle" else mirrored(keys[p["name"]], p["w"])
                    for p in parts}
        if hand is not None:
            hx, hy, turn = hand
            keys = {name: [(hx + rot(x, y, turn)[0], hy + rot(x, y, turn)[1], sx, sy, r + turn, a)
                           for (x, y, sx, sy, r, a) in track] for name, track in keys.items()}
        tracks = []
        for p in parts:
            if not tracked(p, anim["name"]):
                continue
            tracks.append((p["name"], [(x / s, y / s, sx, sy, rot, a) for (x, y, sx, sy, rot, a)
                                       in keys[p["name"]]]))
        animations.append({"name": anim["name"], "file_name": f"{anim['name']}_{RATE}", "frames": frames,
                           "tracks": tracks})
    return parts, animations


# ------------------------------------------------------------------------------------------------
# writers

def _str(text):
    data = text.encode("utf-8")
    if len(data) > 511:
        raise ValueError(f"name too long for a figure file: {text}")
    return struct.pack("<h", len(data)) + data


def sheets_binary(parts, animations):
    out = [struct.pack("<ii", 0, len(animations))]
    for a in animations:
        out.append(_str(a["file_name"]))
        out.append(struct.pack("<i", len(parts)))
        for p in parts:
            out.append(_str(p["name"]) + b"\0" * 12 + struct.pack("<i", p["z"]))
    return b"".join(out)


def animations_binary(animations):
    out = [struct.pack("<ii", 0, len(animations))]
    for a in animations:
        out.append(_str(a["file_name"]))
        out.append(struct.pack("<ii", a["frames"], 0))       # frame count, no markers
        out.append(struct.pack("<i", len(a["tracks"])))
        for name, keys in a["tracks"]:
            out.append(_str(name) + struct.pack("<i", len(keys)))
            for k in keys:
                out.append(struct.pack("<6f", *k))
    return b"".join(out)


def _num(v):
    text = f"{v:.4f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def sheets_xml(parts, animations):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', "<TextureSheets>"]
    for a in animations:
        out.append(f"  <TextureSheet name={quoteattr(a['file_name'])}>")
        for p in parts:
            out.append(f"    <Texture name={quoteattr(p['name'])} zIndex=\"{p['z']}\"/>")
        out.append("  </TextureSheet>")
    out.append("</TextureSheets>")
    return "\n".join(out) + "\n"


def animations_xml(animations):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', "<Animations>"]
    for a in animations:
        out.append(f"  <Animation name={quoteattr(a['file_name'])} frameCount=\"{a['frames']}\">")
        for name, keys in a["tracks"]:
            out.append(f"    <Part name={quoteattr(name)}>")
            for x, y, sx, sy, rot, al in keys:
                out.append(f"      <Frame x=\"{_num(x)}\" y=\"{_num(y)}\" sX=\"{_num(sx)}\" sY=\"{_num(sy)}\" "
                           f"rot=\"{_num(rot)}\" a=\"{_num(al)}\"/>")
            out.append("    </Part>")
        out.append("  </Animation>")
    out.append("</Animations>")
    return "\n".join(out) + "\n"


JOINT_BY_ROLE = {"head": "neck", "torso": "torso", "ass": "hip", "thigh": "hip", "leg": "knee",
                 "backthigh": "hip", "backleg": "knee", "backarm": "shoulder", "backforearm": "elbow",
                 "arm": "shoulder", "forearm": "elbow", "weapon": "fixed", "wing": "shoulder",
                 "chain": "tail", "extra": "fixed", "effect": "fixed"}


# Which body roles join which: a humanoid's limbs chain out from its trunk.
ROLE_LINKS = (("torso", "backarm"), ("backarm", "backforearm"), ("ass", "backthigh"), ("backthigh", "backleg"),
              ("torso", "head"), ("torso", "arm"), ("arm", "forearm"), ("forearm", "weapon"), ("torso", "ass"),
              ("ass", "thigh"), ("thigh", "leg"))


def skeleton_children(parts, root):
    """{bone name: [names of the bones that hang from it]}, oriented from the root part. A part whose
    role has no neighbour in the figure hangs from the root; chain links hang one from the next."""
    names = [p["name"] for p in parts]
    if root not in names:
        root = names[0] if names else None
    role_of = {p["name"]: p["role"] for p in parts}
    first_of_role = {}
    for p in parts:
        first_of_role.setdefault(p["role"], p["name"])
    neighbours = {}
    for a, b in ROLE_LINKS:
        neighbours.setdefault(a, []).append(b)
        neighbours.setdefault(b, []).append(a)
    # Walk the role links outwards from the root's role: each role's parent role.
    parent_role = {role_of.get(root): None}
    queue = [role_of.get(root)]
    while queue:
        role = queue.pop(0)
        for n in neighbours.get(role, []):
            if n not in parent_role and n in first_of_role:
                parent_role[n] = role
                queue.append(n)
    children = {}
    last_chain = None
    for p in parts:
        name, role = p["name"], p["role"]
        if name == root:
            continue
        if role == "chain":
            parent = last_chain or root
            last_chain = name
        elif parent_role.get(role) is not None:
            parent = first_of_role[parent_role[role]]
        elif role == "weapon" and "arm" in first_of_role:
            parent = first_of_role["arm"]
        else:
            parent = root
        if parent == name:
            parent = root
        children.setdefault(parent, []).append(name)
    return children


def _overlap_point(child, parent):
    """Where a part of a free figure joins the part it hangs from, in the child's picture (points
    from its top-left corner, y down): the middle of the two pictures' overlap at rest, or, when
    they do not touch, the point of the child nearest the parent."""
    cx0, cy0, cx1, cy1 = child["x"], child["y"], child["x"] + child["w"], child["y"] + child["h"]
    px0, py0, px1, py1 = parent["x"], parent["y"], parent["x"] + parent["w"], parent["y"] + parent["h"]

    def middle(a0, a1, b0, b1):
        lo, hi = max(a0, b0), min(a1, b1)
        return (lo + hi) / 2 if lo <= hi else (a0 if b1 < a0 else a1)

    return middle(cx0, cx1, px0, px1) - cx0, middle(cy0, cy1, py0, py1) - cy0


def pivot_points(figure, parts, children):
    """{part name: the point its picture turns about, in the picture as drawn (points from its
    top-left corner, y down)}: where it joins the part it hangs from; the root turns about its
    middle. A humanoid's limbs turn at the rig's joints, whichever way the skeleton runs."""
    by_name = {p["name"]: p for p in parts}
    parent_of_part = {child: parent for parent, kids in children.items() for child in kids}
    rig_roles = {p["role"] for p in parts if p.get("rig")}
    out = {}
    for p in parts:
        w, h = p["w"], p["h"]
        parent = by_name.get(parent_of_part.get(p["name"]))
        point = (w / 2, h / 2)
        if parent is not None and p.get("rig") and parent.get("rig"):
            role, other = p["role"], parent["role"]
            if role in HUMAN_JOINTS and parent_of(role, rig_roles)[0] == other:
                point = joint_points(role, w, h)["at"]
            elif other in HUMAN_JOINTS and parent_of(other, rig_roles)[0] == role:
                # the skeleton runs the other way: the parent hangs from this part's socket
                point = joint_points(role, w, h)[parent_of(other, rig_roles)[1]]
        elif parent is not None and figure["layout"] != "humanoid":
            point = _overlap_point(p, parent)
        if figure.get("facing") == "left" and p["role"] != "vehicle":
            point = (w - point[0], point[1])     # the picture is drawn mirrored (see mirrored)
        out[p["name"]] = point
    return out


def anchors(figure, parts, animations, children, ragdoll):
    """{part name: (x, y)}: each part's pivot where the first key frame of the ragdoll animation
    puts it, in the animation files' units (y down). The game turns each part about that point,
    and its ragdoll joins the part to its parent there."""
    s = ANIMATION_SCALE * figure["scale"]
    tracks = next((dict(a["tracks"]) for a in animations if a["name"] == ragdoll), None)
    if tracks is None:
        return {}
    out = {}
    for name, (px, py) in pivot_points(figure, parts, children).items():
        if not tracks.get(name):
            continue
        x, y, sx, sy, r, _ = tracks[name][0]
        dx, dy = rot(px * sx, py * sy, r)
        out[name] = (x + dx / s, y + dy / s)
    return out


def bones_xml(record, figure, parts, animations=()):
    """The settings file NAME_bones.xml for one settings record of the manifest."""
    cfg = []
    if "template" in record:
        cfg.append(("template", record["template"]))
    if "template" not in record or "scale" in record:
        cfg.append(("scale", record.get("scale", "1.0")))
    cfg.append(("density", record.get("density", "1")))
    for key in ("outfit", "ragdoll", "root", "weapon"):
        if key in record:
            cfg.append((key, record[key]))
    if "template" not in record:
        cfg.append(("pivot", "{0,0}"))
    out = ['<?xml version="1.0" encoding="UTF-8"?>', "<bones>", "  <config>"]
    out += [f"    <add key={quoteattr(k)} value={quoteattr(v)}/>" for k, v in cfg]
    out.append("  </config>")
    if "template" not in record:
        # what a figure pulls or drives is no bone: its ragdoll has no box for it (hidden, it
        # would lie about as an unseen obstacle where the figure fell)
        parts = [p for p in parts if p["role"] != "vehicle"]
        children = skeleton_children(parts, record.get("root"))
        # Each part turns about its joint: its animation and its ragdoll both hinge it there.
        pivots = anchors(figure, parts, animations, children, record.get("ragdoll"))
        if pivots:
            out.append("  <anchors>")
            out += [f"    <anchor key={quoteattr(name)} value=\"{{{_num(x)},{_num(y)}}}\"/>"
                    for name, (x, y) in pivots.items()]
            out.append("  </anchors>")
        # Every part is a bone; each bone lists the bones that hang from it, so the ragdoll's joints
        # follow the body from the root outwards.
        out.append("  <skeleton>")
        for p in parts:
            joint = JOINT_BY_ROLE.get(p["role"], "fixed")
            # A dead figure lets go of its weapon and keeps its head.
            flags = "breakondead" if p["role"] == "weapon" else ""
            out.append(f"    <bone key={quoteattr(p['name'])} type=\"{joint}\" scale=\"{{0.9,0.9}}\" "
                       f"offset=\"{{0,0}}\" torque=\"2\" density=\"1\" flags=\"{flags}\">")
            for child in children.get(p["name"], []):
                out.append(f"      <part key={quoteattr(child)}/>")
            out.append("    </bone>")
        out.append("  </skeleton>")
    out.append("</bones>")
    return "\n".join(out) + "\n"
