"""Procedural noise in design coordinates, so that every density and every
layer that shows the same place of the face sees the same texture."""

import numpy as np

_ORIGIN = 64.0  # design pixels of margin, so lattice indices stay positive


def _hash(ix, iy, seed):
    """Lattice values in -1..1 from integer coordinates (a 32-bit mix)."""
    h = (ix.astype(np.uint32)[None, :] * np.uint32(0x27D4EB2D)) ^ \
        (iy.astype(np.uint32)[:, None] * np.uint32(0x165667B1)) ^ np.uint32((seed * 0x9E3779B9) & 0xFFFFFFFF)
    h ^= h >> np.uint32(15)
    h *= np.uint32(0x85EBCA6B)
    h ^= h >> np.uint32(13)
    h *= np.uint32(0xC2B2AE35)
    h ^= h >> np.uint32(16)
    return (h >> np.uint32(8)).astype(np.float32) * np.float32(2.0 / 16777216.0) - np.float32(1.0)


def _axis(coords, cell):
    t = (np.asarray(coords, np.float64) + _ORIGIN) / cell
    index = np.floor(t).astype(np.int64)
    f = (t - index).astype(np.float32)
    return index, f * f * (3.0 - 2.0 * f)


def field(seed, cell, xs, ys):
    """Smooth value noise in -1..1 with features about `cell` design px wide,
    sampled on the grid of design coordinates xs (columns) by ys (rows)."""
    if len(xs) == 0 or len(ys) == 0:
        return np.zeros((len(ys), len(xs)), np.float32)
    ix, fx = _axis(xs, cell)
    iy, fy = _axis(ys, cell)
    x0, y0 = ix.min(), iy.min()
    block = _hash(np.arange(x0, ix.max() + 2), np.arange(y0, iy.max() + 2), seed)
    ix -= x0
    iy -= y0
    rows = block[iy] * (1.0 - fy)[:, None] + block[iy + 1] * fy[:, None]
    return rows[:, ix] * (1.0 - fx)[None, :] + rows[:, ix + 1] * fx[None, :]


def fbm(seed, cell, xs, ys, octaves=4, gain=0.5):
    """Fractal sum of `octaves` fields, halving the feature size each time;
    roughly -1..1."""
    total = np.zeros((len(ys), len(xs)), np.float32)
    amplitude, norm = 1.0, 0.0
    for octave in range(octaves):
        total += amplitude * field(seed * 31 + octave, cell / (2 ** octave), xs, ys)
        norm += amplitude
        amplitude *= gain
    return total / norm


def _box(a, radius, axis):
    if radius < 1:
        return a
    pad = [(0, 0)] * a.ndim
    pad[axis] = (radius + 1, radius)
    padded = np.pad(a, pad, mode="edge")
    c = np.cumsum(padded, axis=axis, dtype=np.float64)
    n = a.shape[axis]
    hi = np.take(c, np.arange(2 * radius + 1, 2 * radius + 1 + n), axis=axis)
    lo = np.take(c, np.arange(0, n), axis=axis)
    return ((hi - lo) / (2 * radius + 1)).astype(np.float32)


def blur(a, sigma):
    """Gaussian-like blur (three box passes) with sigma in pixels."""
    if sigma < 0.3:
        return a
    radius = max(1, int(round(np.sqrt(12.0 * sigma * sigma / 3.0 + 1.0) / 2.0)))
    out = a
    for _ in range(3):
        out = _box(_box(out, radius, 0), radius, 1)
    return out


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)
