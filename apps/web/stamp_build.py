#!/usr/bin/env python3
"""Writes the browser build's service worker: service_worker.js with a first line naming this
build's files and their SHA-256 digests, and a version made from them, so that a changed file
makes a new worker (and a new cache). Rewrites the worker only when it changes.

    stamp_build.py BUILD_DIR [TEMPLATE]   (TEMPLATE: service_worker.js beside this script)
"""
import hashlib
import json
import os
import sys

OUTPUT = "service-worker.js"
# What the worker keeps, relative to the build folder; a folder stands for its files.
FILES = ["index.html", "manifest.webmanifest", "grubbins.js", "grubbins.wasm", "grubbins.data", "icons",
         "drawings.html", "drawings.js"]


def files_of(build, names):
    for name in names:
        path = os.path.join(build, name)
        if os.path.isdir(path):
            for entry in sorted(os.listdir(path)):
                if not entry.startswith(".") and os.path.isfile(os.path.join(path, entry)):
                    yield f"{name}/{entry}"
        elif os.path.isfile(path):
            yield name
        else:
            sys.exit(f"stamp_build: {path} is missing")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    build = sys.argv[1]
    template = sys.argv[2] if len(sys.argv) == 3 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                    "service_worker.js")
    digests = {}
    for name in files_of(build, FILES):
        with open(os.path.join(build, name), "rb") as f:
            digests[name] = hashlib.sha256(f.read()).hexdigest()
    version = hashlib.sha256("".join(f"{n} {d}\n" for n, d in sorted(digests.items())).encode()).hexdigest()[:16]
    with open(template, encoding="utf-8") as f:
        body = f.read()
    text = f"const BUILD = {json.dumps({'version': version, 'files': digests}, sort_keys=True)};\n{body}"
    out = os.path.join(build, OUTPUT)
    try:
        with open(out, encoding="utf-8") as f:
            if f.read() == text:
                return 0
    except FileNotFoundError:
        pass
    with open(out + ".part", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(out + ".part", out)
    print(f"stamp_build: {OUTPUT} for build {version} ({len(digests)} files)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
