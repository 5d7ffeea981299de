"""Reads assets/manifest.txt: one entry per line, '#' comments, '##' section titles.

Entry kinds:
  picture "NAME" WxH RECIPE [key=value ...]
  sound "NAME" RECIPE [key=value ...]
  particle "NAME" RECIPE [key=value ...]
  font "NAME" RECIPE [key=value ...]
  pattern "FORMAT" NUMBERS [NUMBERS ...]   e.g. 1-16 or 1,3,5,6
  runtime "NAME"                           named by the game, written while it runs
  check KIND ARGS ...                      layout rules, read by the test suite only
"""
import re
import shlex
from dataclasses import dataclass, field

KINDS_WITH_FILES = ("picture", "sound", "particle", "font")


@dataclass
class Entry:
    kind: str
    name: str
    recipe: str
    args: dict
    size: tuple = None  # (width, height) in pixels, pictures only
    section: str = ""
    line: int = 0


@dataclass
class Manifest:
    entries: list = field(default_factory=list)
    patterns: dict = field(default_factory=dict)  # format -> list of number lists
    runtime: list = field(default_factory=list)

    def by_name(self):
        return {e.name: e for e in self.entries}


class ManifestError(Exception):
    pass


def parse_numbers(text):
    numbers = []
    for part in text.split(","):
        if "-" in part[1:]:
            first, last = part.split("-", 1)
            numbers.extend(range(int(first), int(last) + 1))
        else:
            numbers.append(int(part))
    return numbers


def expand_pattern(fmt, number_lists):
    names = [fmt]
    for numbers in number_lists:
        names = [n.replace("%d", str(k), 1) for n in names for k in numbers]
    return names


def parse(path):
    manifest = Manifest()
    section = ""
    seen = set()
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if line.startswith("##"):
                section = line.lstrip("#").strip()
                continue
            if not line or line.startswith("#"):
                continue
            try:
                words = shlex.split(line, comments=False, posix=True)
            except ValueError as e:
                raise ManifestError(f"{path}:{number}: {e}")
            kind = words[0]
            if kind == "check":
                continue
            if len(words) < 2:
                raise ManifestError(f"{path}:{number}: '{kind}' needs a name")
            name = words[1]
            if kind == "pattern":
                if name.count("%d") != len(words) - 2 or len(words) < 3:
                    raise ManifestError(f"{path}:{number}: one number list per %d in {name!r}")
                manifest.patterns[name] = [parse_numbers(w) for w in words[2:]]
                continue
            if kind == "runtime":
                manifest.runtime.append(name)
                continue
            if kind not in KINDS_WITH_FILES:
                raise ManifestError(f"{path}:{number}: unknown kind {kind!r}")
            rest = words[2:]
            size = None
            if kind == "picture":
                m = re.fullmatch(r"(\d+)x(\d+)", rest[0] if rest else "")
                if not m:
                    raise ManifestError(f"{path}:{number}: picture {name!r} needs WxH")
                size = (int(m.group(1)), int(m.group(2)))
                rest = rest[1:]
            if not rest:
                raise ManifestError(f"{path}:{number}: {name!r} needs a recipe")
            args = {}
            for word in rest[1:]:
                key, sep, value = word.partition("=")
                if not sep:
                    raise ManifestError(f"{path}:{number}: expected key=value, got {word!r}")
                args[key] = value
            if name in seen:
                raise ManifestError(f"{path}:{number}: {name!r} listed twice")
            seen.add(name)
            manifest.entries.append(Entry(kind, name, rest[0], args, size, section, number))
    files = manifest.by_name()
    for fmt, number_lists in manifest.patterns.items():
        for name in expand_pattern(fmt, number_lists):
            if name not in files:
                raise ManifestError(f"{path}: pattern {fmt!r} expands to {name!r}, which is not listed")
    return manifest
