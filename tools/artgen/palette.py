"""The library palette and the face's own material colours, as 0..1 RGB."""


def rgb(hex_value):
    return (((hex_value >> 16) & 255) / 255.0, ((hex_value >> 8) & 255) / 255.0, (hex_value & 255) / 255.0)


INK = rgb(0x1F1D1B)
SLATE = rgb(0x2A2724)
LINE = rgb(0x4A453F)
CREAM = rgb(0xF2E9DC)
DIM = rgb(0x9A918A)
RUST = rgb(0x8A4A2A)
ACCENT = rgb(0xFF7A3D)
AMBER = rgb(0xFFC857)
GREEN = rgb(0x7ED07E)

# Materials around the palette.
RUST_DARK = rgb(0x4A2414)
STEEL = rgb(0x8C8A86)
STEEL_DARK = rgb(0x4E4C49)
STEEL_LIGHT = rgb(0xC9C6BF)
BRASS = rgb(0xA88A4A)
METER_FACE = rgb(0xEFE3C8)
METER_INK = rgb(0x17140F)
METER_RED = rgb(0xB2362A)
BRICK_PAINT = rgb(0x2B241F)
LCD_LIT = rgb(0xA8D8B8)
LCD_DARK = rgb(0x18221F)

# Each section plate is a different old module, each in its own paint.
PLATE_PAINT = {
    "Drive": rgb(0x3A2621),
    "Filters": rgb(0x28302A),
    "Gate": rgb(0x222120),
    "EQ": rgb(0x252C33),
    "Comp": rgb(0x302C22),
}


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def shade(colour, factor):
    return tuple(min(1.0, c * factor) for c in colour)
