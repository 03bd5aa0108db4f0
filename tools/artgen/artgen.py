#!/usr/bin/python3
"""Draws every product layer of the Tinrack 5 face from code, sized and
placed by art/art.json, at 1x, 2x and 3x, into an output folder.

    artgen.py --art-json art/art.json --out build/art [--review DIR] [--jobs N]
    artgen.py --art-json art/art.json --list-outputs
    artgen.py --art-json art/art.json --check DIR     (same bytes as a fresh run?)
"""

import sys

sys.dont_write_bytecode = True

import argparse  # noqa: E402
import filecmp  # noqa: E402
import multiprocessing  # noqa: E402
import os  # noqa: E402
import tempfile  # noqa: E402
import time  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import layers  # noqa: E402
from canvas import Canvas  # noqa: E402
from layout import Layout  # noqa: E402

DENSITIES = (1, 2, 3)


def file_name(stem, density):
    return "%s@%dx.png" % (stem, density)


def _render(task):
    art_json, out, stem, density = task
    L = Layout(art_json)
    layer = next(l for l in layers.all_layers() if l.stem == stem)
    cv = Canvas(layers.layer_rect(layer, L), density)
    layer.draw(cv, L)
    cv.save_png(os.path.join(out, file_name(stem, density)))
    return stem, density


def generate(art_json, out, jobs):
    os.makedirs(out, exist_ok=True)
    stems = [l.stem for l in layers.all_layers()]
    # Biggest first, so that the workers finish together.
    tasks = [(art_json, out, s, d) for d in reversed(DENSITIES) for s in stems]
    tasks.sort(key=lambda t: 0 if t[2] == "panel" else (1 if t[2].startswith("plate") else 2))
    if jobs > 1:
        with multiprocessing.Pool(jobs) as pool:
            for _ in pool.imap_unordered(_render, tasks):
                pass
    else:
        for task in tasks:
            _render(task)


def outputs():
    return [file_name(l.stem, d) for l in layers.all_layers() for d in DENSITIES]


def check(art_json, folder, jobs):
    """Draws everything again into a fresh folder and compares bytes."""
    with tempfile.TemporaryDirectory() as fresh:
        generate(art_json, fresh, jobs)
        names = outputs()
        _, mismatch, errors = filecmp.cmpfiles(folder, fresh, names, shallow=False)
    for name in mismatch + errors:
        print("differs: " + name)
    return not mismatch and not errors


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--art-json", required=True)
    parser.add_argument("--out", help="folder for the layers")
    parser.add_argument("--review", help="folder for the face composites and the contact sheet")
    parser.add_argument("--badge", help="folder of the maker's badge (logo@1x.png...), shown in the composites")
    parser.add_argument("--list-outputs", action="store_true", help="print the layer file names, one a line")
    parser.add_argument("--check", metavar="FOLDER", help="regenerate and compare with FOLDER")
    parser.add_argument("--jobs", type=int, default=min(2, os.cpu_count() or 1))
    args = parser.parse_args()
    art_json = os.path.abspath(args.art_json)
    if args.list_outputs:
        print("\n".join(outputs()))
        return 0
    if args.check:
        ok = check(art_json, args.check, args.jobs)
        print("deterministic: same bytes" if ok else "not deterministic")
        return 0 if ok else 1
    if not args.out:
        parser.error("--out is needed")
    start = time.monotonic()
    generate(art_json, args.out, args.jobs)
    if args.review:
        import review
        review.write(Layout(art_json), args.out, args.review, args.badge)
    print("artgen: %d layers in %.1f s" % (len(outputs()), time.monotonic() - start))
    return 0


if __name__ == "__main__":
    sys.exit(main())
