#!/usr/bin/env python3
"""Generates the placeholder asset set of Grubbins from manifest.txt.

  generate.py --out DIR [--manifest FILE] [--jobs N] [--only GLOB ...] [--contact-sheet FILE]
  generate.py --icons DIR

Every file of the manifest is written into DIR (pictures with cairo, made small by png_out, voices
with festival, effects with sox, both encoded with ffmpeg, particle property lists, the font); files in DIR
that the manifest no longer lists are removed. The same manifest gives the same bytes.
--contact-sheet FILE draws every picture of DIR onto one PNG instead of generating.
--icons DIR writes only the game's icons for the browser page (icons.py) into DIR.
"""
import argparse
import fnmatch
import os
import sys
import time
from multiprocessing import Pool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from grubbins_art import draw, fonts, icons, manifest, particles, png_out, registry, sheet, sounds  # noqa: E402


def _picture(entry, out):
    pictures = registry.load_all()
    w, h = entry.size
    surface, ctx = draw.canvas(w, h)
    pictures[entry.recipe](ctx, w, h, registry.Args(entry.name, entry.args))
    png_out.write(surface, out)


# Only files of these kinds are ever removed from the output folder (it may hold other files).
ASSET_EXTENSIONS = {".png", ".m4a", ".mp3", ".plist", ".ttf", ".otf"}

MAKERS = {"picture": _picture, "sound": sounds.make, "particle": particles.make, "font": fonts.make}


def _job(task):
    entry, out_dir = task
    try:
        MAKERS[entry.kind](entry, os.path.join(out_dir, entry.name))
    except Exception as e:  # reported with the file name, the run then fails
        return f"{entry.name}: {type(e).__name__}: {e}"
    return None


def _jobs(requested):
    if requested:
        return requested
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:
        return os.cpu_count() or 2


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--manifest", default=os.path.join(here, "manifest.txt"))
    parser.add_argument("--out")
    parser.add_argument("--icons", metavar="DIR")
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("GRUBBINS_JOBS", "0") or 0))
    parser.add_argument("--only", action="append", default=[], help="generate only names matching GLOB")
    parser.add_argument("--contact-sheet", metavar="FILE")
    parser.add_argument("--stamp", help="touch this file after a complete run")
    args = parser.parse_args()
    if args.icons:
        names = icons.make_all(args.icons)
        print(f"icons: {len(names)} -> {args.icons}")
        return 0
    if not args.out:
        parser.error("--out DIR is needed")

    m = manifest.parse(args.manifest)
    if args.contact_sheet:
        count = sheet.build(m, args.out, args.contact_sheet)
        print(f"contact sheet: {count} pictures -> {args.contact_sheet}")
        return 0

    pictures = registry.load_all()
    unknown = [e for e in m.entries if e.kind == "picture" and e.recipe not in pictures]
    unknown += [e for e in m.entries if e.kind == "sound" and e.recipe not in sounds.KINDS]
    unknown += [e for e in m.entries if e.kind == "particle" and e.recipe not in particles.PRESETS]
    if unknown:
        for e in unknown:
            print(f"manifest.txt:{e.line}: {e.name}: unknown recipe {e.recipe!r}", file=sys.stderr)
        return 1

    os.makedirs(args.out, exist_ok=True)
    entries = [e for e in m.entries if not args.only or any(fnmatch.fnmatchcase(e.name, g) for g in args.only)]
    if not args.only:
        listed = {e.name for e in m.entries}
        for name in sorted(os.listdir(args.out)):
            path = os.path.join(args.out, name)
            stale = os.path.splitext(name)[1].lower() in ASSET_EXTENSIONS and name not in listed
            if stale and os.path.isfile(path):
                os.remove(path)
    # Slow jobs (sounds, the music) first so that the pool finishes together.
    order = {"sound": 0, "font": 1, "particle": 2, "picture": 3}
    entries.sort(key=lambda e: (order[e.kind], e.recipe != "music"))
    started = time.monotonic()
    with Pool(_jobs(args.jobs)) as pool:
        errors = [r for r in pool.imap_unordered(_job, [(e, args.out) for e in entries]) if r]
    elapsed = time.monotonic() - started
    for error in errors:
        print("error: " + error, file=sys.stderr)
    if errors:
        return 1
    total = sum(os.path.getsize(os.path.join(args.out, e.name)) for e in entries)
    kinds = {k: sum(1 for e in entries if e.kind == k) for k in order}
    print(f"assets: {len(entries)} files ({kinds['picture']} pictures, {kinds['sound']} sounds, "
          f"{kinds['particle']} particle definitions, {kinds['font']} font), "
          f"{total / 1e6:.1f} MB in {elapsed:.1f} s")
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write(f"{len(entries)}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
