"""Pickables of the generated segments: crystal rows, sine rows ("pickfunc") and power-up spots.

A pickable sits where its object's bottom-left corner is, so crystals are put one row higher than an
object standing on the ground: they float about a tile above it, at the running hero's waist. The
first crystal of a row carries "segment"="start", so the whole row gets one freshly drawn tier.
"""

POWER_UPS = ("magnet", "extrascore", "healing", "megacrystal", "immortality")


def crystals(seg, col, count, lift=2, start=False):
    """A row of up to count crystals from col on; returns the first column after it."""
    for i in range(count):
        c = col + i
        if c >= seg.width or seg.surface[c] is None:
            break
        props = [("pick", "crystal")]
        if start and i == 0:
            props.append(("segment", "start"))
        seg.put(c, seg.surface[c] - lift, 1, 1, props)
    return col + count


def sine_row(seg, col, length, rng):
    """A "pickfunc" wave of crystals over length flat columns from col, one to three tiles above the
    ground; returns the first column after it."""
    periods = max(1, length // 4)
    props = ";".join((f"pfcount:{length + 2}", "pfamp:1", f"pfper:{max(1, length // periods)}",
                      f"pfoffset:{rng.randrange(0, 2)}", f"pfpers:{periods}", "pfdist:2"))
    seg.put(col, seg.surface[col] - 3, 1, 1, [("pickfunc", "sinus"), ("props", props)])
    return col + length


def chance_pick(seg, col, rank):
    """One pick of the values "2" to "4": a crystal or, by chance growing with the value, a power-up."""
    seg.put(col, seg.surface[col] - 2, 1, 1, [("pick", str(2 + min(rank, 5) // 2))])
    return col + 1


def power_up(seg, col, name):
    """A power-up (or any kind name) a tile above the ground."""
    seg.put(col, seg.surface[col] - 2, 1, 1, [("pick", name)])
    return col + 1


def spaced_power_up(seg, col):
    """A "5": a power-up the level places only when the last one is far enough behind."""
    seg.put(col, seg.surface[col] - 2, 1, 1, [("pick", "5")])
    return col + 1
