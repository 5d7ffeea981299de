#!/usr/bin/env python3
"""Writes the browser build's service worker: service_worker.js with a first line naming this
build's files and their SHA-256 digests, and a version made from them, so that a changed file
makes a new worker (and a new cache). Rewrites the worker only when it changes.

    stamp_build.py BUILD_DIR TEMPLATE FILE...   (FILE relative to BUILD_DIR; a folder: its files)
"""
import hashlib
import json
import os
import sys

OUTPUT = "service-worker.js"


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
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    build, template = sys.argv[1], sys.argv[2]
    digests = {}
    for name in files_of(build, sys.argv[3:]):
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
