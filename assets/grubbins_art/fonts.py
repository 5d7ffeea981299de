"""The game's label font, taken from a Debian font package and shipped under the game's name."""
import os
import shutil
import subprocess


def find_font(family):
    """Path of the installed font file of that family (through fontconfig), or None."""
    try:
        listing = subprocess.run(["fc-list", "--format", "%{file}\n", family], check=True,
                                 capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    files = sorted(p for p in listing.splitlines() if p.strip())
    return files[0] if files else None


def make(entry, out):
    family = entry.args["family"]
    source = find_font(family)
    if source is None:
        raise RuntimeError(f"font family {family!r} is not installed; tools/setup installs the Debian "
                           f"package {entry.args.get('package', '?')}")
    if os.path.splitext(source)[1].lower() != os.path.splitext(out)[1].lower():
        raise RuntimeError(f"{source} is not in the format that {entry.name} names")
    tmp = out + ".part"
    shutil.copyfile(source, tmp)
    os.replace(tmp, out)
