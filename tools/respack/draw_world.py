"""Pictures of the zone sheets: ground and terrain, backgrounds, obstacles, traps and pickables,
each world in its own palette."""


def draw_zone_figure_part(figure, skin, role, part, w, h, scale, sheet):
    return None
