"""One picture layer being drawn: a cairo surface of the layer's pixel size
whose user space is the design canvas, plus numpy access for the textures."""

import math

import cairo
import numpy as np
from PIL import Image

from layout import Rect


class Canvas:
    def __init__(self, rect, density):
        self.rect = rect
        self.density = density
        self.width, self.height = rect.pixel_size(density)
        self.sx = self.width / rect.w
        self.sy = self.height / rect.h
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.width, self.height)

    @property
    def scale(self):
        """Pixels per design pixel (the density, up to the rounding of the size)."""
        return 0.5 * (self.sx + self.sy)

    def matrix(self):
        """Maps design coordinates to this layer's pixels."""
        return cairo.Matrix(self.sx, 0, 0, self.sy, -self.rect.x * self.sx, -self.rect.y * self.sy)

    def context(self, surface=None):
        ctx = cairo.Context(surface or self.surface)
        ctx.set_matrix(self.matrix())
        options = cairo.FontOptions()
        options.set_antialias(cairo.ANTIALIAS_GRAY)
        options.set_hint_style(cairo.HINT_STYLE_NONE)
        options.set_hint_metrics(cairo.HINT_METRICS_OFF)
        ctx.set_font_options(options)
        return ctx

    def xs(self):
        """Design x of every pixel column's centre."""
        return (self.rect.x + (np.arange(self.width, dtype=np.float64) + 0.5) / self.sx).astype(np.float32)

    def ys(self):
        return (self.rect.y + (np.arange(self.height, dtype=np.float64) + 0.5) / self.sy).astype(np.float32)

    def grid(self):
        return np.meshgrid(self.xs(), self.ys())

    def px(self, design_length):
        return design_length * self.scale

    # numpy views ---------------------------------------------------------

    def rgba(self):
        """The layer as premultiplied RGBA floats, shape (h, w, 4)."""
        return surface_to_rgba(self.surface)

    def set_rgba(self, rgba):
        rgba_to_surface(rgba, self.surface)

    def mask(self, draw, pad=0):
        """Coverage 0..1 of whatever `draw(ctx)` paints, in this layer's pixels,
        computed `pad` pixels beyond the layer on every side (so that a blur
        of it does not depend on where the layer ends)."""
        surface = cairo.ImageSurface(cairo.FORMAT_A8, self.width + 2 * pad, self.height + 2 * pad)
        ctx = self.context(surface)
        matrix = self.matrix()
        matrix = matrix.multiply(cairo.Matrix(1, 0, 0, 1, pad, pad))
        ctx.set_matrix(matrix)
        ctx.set_source_rgba(1, 1, 1, 1)
        draw(ctx)
        surface.flush()
        stride = surface.get_stride()
        data = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(self.height + 2 * pad, stride)
        return data[:, : self.width + 2 * pad].astype(np.float32) / 255.0

    def pattern(self, rgba):
        """A cairo source showing `rgba` (this layer's pixel grid) in design space."""
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.width, self.height)
        rgba_to_surface(rgba, surface)
        pattern = cairo.SurfacePattern(surface)
        pattern.set_matrix(self.matrix())
        pattern.set_filter(cairo.FILTER_NEAREST)
        return pattern

    def over(self, rgba):
        """Composites premultiplied `rgba` over the layer."""
        below = self.rgba()
        self.set_rgba(rgba + below * (1.0 - rgba[..., 3:4]))

    def paint_colour(self, colour, alpha_map):
        """Composites a flat colour with per-pixel alpha over the layer."""
        a = np.clip(alpha_map, 0.0, 1.0)[..., None]
        top = np.concatenate([np.asarray(colour, np.float32)[None, None, :] * a, a], axis=2)
        self.over(top)

    def window(self, rect):
        """Pixel bounds (x0, y0, x1, y1) of a design rectangle, clipped to the layer."""
        x0 = max(0, int((rect.x - self.rect.x) * self.sx))
        y0 = max(0, int((rect.y - self.rect.y) * self.sy))
        x1 = min(self.width, int((rect.right - self.rect.x) * self.sx) + 1)
        y1 = min(self.height, int((rect.bottom - self.rect.y) * self.sy) + 1)
        return x0, y0, x1, y1

    def pixel_bounds(self, rect, pad=0):
        """Pixel bounds of a design rectangle plus `pad` pixels, not clipped."""
        x0 = int(math.floor((rect.x - self.rect.x) * self.sx)) - pad
        y0 = int(math.floor((rect.y - self.rect.y) * self.sy)) - pad
        x1 = int(math.ceil((rect.right - self.rect.x) * self.sx)) + pad
        y1 = int(math.ceil((rect.bottom - self.rect.y) * self.sy)) + pad
        return x0, y0, x1, y1

    def region(self, bounds):
        """A blank canvas on this canvas's pixel grid covering `bounds`, which
        may reach beyond this canvas; `paste` puts it back."""
        x0, y0, x1, y1 = bounds
        sub = Canvas.__new__(Canvas)
        sub.rect = Rect(self.rect.x + x0 / self.sx, self.rect.y + y0 / self.sy,
                        (x1 - x0) / self.sx, (y1 - y0) / self.sy)
        sub.density = self.density
        sub.width, sub.height = x1 - x0, y1 - y0
        sub.sx, sub.sy = self.sx, self.sy
        sub.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, sub.width, sub.height)
        sub.origin = (x0, y0)
        return sub

    def paste(self, sub):
        ctx = cairo.Context(self.surface)
        ctx.set_source_surface(sub.surface, *sub.origin)
        ctx.paint()

    def over_window(self, bounds, rgba):
        """Composites premultiplied `rgba` over the pixels of `bounds` only."""
        x0, y0, x1, y1 = bounds
        if x1 <= x0 or y1 <= y0:
            return
        self.surface.flush()
        stride = self.surface.get_stride()
        data = np.frombuffer(self.surface.get_data(), dtype=np.uint8).reshape(self.height, stride)
        view = data[y0:y1, x0 * 4: x1 * 4].reshape(y1 - y0, x1 - x0, 4)
        below = view.astype(np.float32)[..., [2, 1, 0, 3]] / 255.0
        out = np.clip(rgba + below * (1.0 - rgba[..., 3:4]), 0.0, 1.0)
        view[...] = np.rint(out[..., [2, 1, 0, 3]] * 255.0).astype(np.uint8)
        self.surface.mark_dirty()

    def save_png(self, path):
        save_png(self.rgba(), path)


def surface_to_rgba(surface):
    surface.flush()
    h, w, stride = surface.get_height(), surface.get_width(), surface.get_stride()
    data = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, stride)[:, : w * 4].reshape(h, w, 4)
    bgra = data.astype(np.float32) / 255.0
    return bgra[..., [2, 1, 0, 3]].copy()


def rgba_to_surface(rgba, surface):
    h, w, stride = surface.get_height(), surface.get_width(), surface.get_stride()
    clipped = np.clip(rgba, 0.0, 1.0)
    clipped[..., :3] = np.minimum(clipped[..., :3], clipped[..., 3:4])
    bgra = np.rint(clipped[..., [2, 1, 0, 3]] * 255.0).astype(np.uint8)
    surface.flush()
    data = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, stride)
    data[:, : w * 4] = bgra.reshape(h, w * 4)
    surface.mark_dirty()


def straight_rgba8(rgba):
    """Premultiplied floats to straight-alpha 8-bit RGBA."""
    alpha = np.clip(rgba[..., 3:4], 0.0, 1.0)
    safe = np.where(alpha > 0, alpha, 1.0)
    rgb = np.where(alpha > 0, np.clip(rgba[..., :3] / safe, 0.0, 1.0), 0.0)
    return np.rint(np.concatenate([rgb, alpha], axis=2) * 255.0).astype(np.uint8)


def save_png(rgba, path):
    """Writes a PNG without any metadata, so equal pictures give equal bytes;
    fully opaque pictures are written without an alpha channel."""
    pixels = straight_rgba8(rgba)
    if pixels[..., 3].min() == 255:
        image = Image.fromarray(np.ascontiguousarray(pixels[..., :3]), "RGB")
    else:
        image = Image.fromarray(pixels, "RGBA")
    image.save(path, format="PNG", compress_level=6)
