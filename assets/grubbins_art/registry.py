"""Picture recipes by name: the manifest's third column picks one, its key=value words feed it."""

PICTURES = {}


class Args:
    """The manifest arguments of one entry, with typed getters."""

    def __init__(self, name, values):
        self.name = name
        self.values = values

    def str(self, key, default=None):
        if key in self.values:
            return self.values[key]
        if default is None:
            raise KeyError(f"{self.name}: recipe needs {key}=")
        return default

    def int(self, key, default=None):
        return int(self.str(key, None if default is None else str(default)))

    def float(self, key, default=None):
        return float(self.str(key, None if default is None else str(default)))

    def point(self, key):
        x, y = self.str(key).split(",")
        return float(x), float(y)


def picture(name):
    def register(fn):
        if name in PICTURES:
            raise ValueError(f"recipe {name} defined twice")
        PICTURES[name] = fn
        return fn
    return register


def load_all():
    from . import pictures_people, pictures_props, pictures_screens  # noqa: F401 (registration)
    return PICTURES
