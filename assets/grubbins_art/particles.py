"""Particle definitions as XML property lists, with the keys that particle editors write.

Units are those of the node the system is added to (most scenes scale it to the window, so
sizes and speeds are reference units), times in seconds, angles in degrees (90 = up),
colours 0..1. emitterType 0 is gravity mode, 1 radius mode. Blend factors are GL enums.
"""
import base64
import gzip
import io
from xml.sax.saxutils import escape

GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA = 1, 770, 771

# Every key written, in the order written; README.md lists them for the particle loader.
KEYS = [
    "configName", "emitterType", "maxParticles", "duration", "emissionRate",
    "particleLifespan", "particleLifespanVariance", "angle", "angleVariance",
    "speed", "speedVariance", "gravityx", "gravityy",
    "radialAcceleration", "radialAccelVariance", "tangentialAcceleration", "tangentialAccelVariance",
    "startParticleSize", "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance",
    "rotationStart", "rotationStartVariance", "rotationEnd", "rotationEndVariance",
    "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha",
    "startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue", "startColorVarianceAlpha",
    "finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha",
    "finishColorVarianceRed", "finishColorVarianceGreen", "finishColorVarianceBlue", "finishColorVarianceAlpha",
    "sourcePositionx", "sourcePositiony", "sourcePositionVariancex", "sourcePositionVariancey",
    "maxRadius", "maxRadiusVariance", "minRadius", "minRadiusVariance",
    "rotatePerSecond", "rotatePerSecondVariance",
    "blendFuncSource", "blendFuncDestination", "textureFileName", "textureImageData",
]
INTEGER_KEYS = {"emitterType", "maxParticles", "blendFuncSource", "blendFuncDestination"}
STRING_KEYS = {"configName", "textureFileName", "textureImageData"}

BASE = dict(emitterType=0, duration=-1, angleVariance=0, speedVariance=0, gravityx=0, gravityy=0,
            particleLifespanVariance=0, radialAcceleration=0, radialAccelVariance=0,
            tangentialAcceleration=0, tangentialAccelVariance=0, startParticleSizeVariance=0,
            finishParticleSizeVariance=0, rotationStart=0, rotationStartVariance=0, rotationEnd=0,
            rotationEndVariance=0, startColorVarianceRed=0, startColorVarianceGreen=0,
            startColorVarianceBlue=0, startColorVarianceAlpha=0, finishColorVarianceRed=0,
            finishColorVarianceGreen=0, finishColorVarianceBlue=0, finishColorVarianceAlpha=0,
            sourcePositionx=0, sourcePositiony=0, sourcePositionVariancex=0, sourcePositionVariancey=0,
            maxRadius=0, maxRadiusVariance=0, minRadius=0, minRadiusVariance=0, rotatePerSecond=0,
            rotatePerSecondVariance=0, blendFuncSource=GL_SRC_ALPHA, blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA,
            textureImageData="")


def _colour(prefix, r, g, b, a):
    return {prefix + "Red": r, prefix + "Green": g, prefix + "Blue": b, prefix + "Alpha": a}


PRESETS = {
    # A fine mist puffing out of the spray bottles (window points: the body-wash scene adds it unscaled).
    "spray": dict(maxParticles=120, emissionRate=90, particleLifespan=0.7, particleLifespanVariance=0.2,
                  angle=90, angleVariance=180, speed=45, speedVariance=20, startParticleSize=22,
                  startParticleSizeVariance=8, finishParticleSize=48, sourcePositionVariancex=10,
                  sourcePositionVariancey=10, **_colour("startColor", 0.85, 0.95, 1.0, 0.8),
                  **_colour("finishColor", 1.0, 1.0, 1.0, 0.0), texture="particle_mist.png"),
    # Soap bubbles rising from the bottom edge of the title screen.
    "bubbles": dict(maxParticles=40, emissionRate=6, particleLifespan=5.0, particleLifespanVariance=1.0,
                    angle=90, angleVariance=10, speed=170, speedVariance=50, gravityx=0, gravityy=8,
                    tangentialAccelVariance=20, startParticleSize=60, startParticleSizeVariance=30,
                    finishParticleSize=80, finishParticleSizeVariance=30, sourcePositionVariancex=380,
                    **_colour("startColor", 0.85, 0.9, 1.0, 0.9), startColorVarianceRed=0.15,
                    **_colour("finishColor", 1.0, 0.85, 1.0, 0.4), texture="particle_bubble.png"),
    # The sparkle of a new garment or a chosen kid: a short burst of coloured sparks.
    "sparkle": dict(maxParticles=80, duration=0.3, emissionRate=260, particleLifespan=1.0,
                    particleLifespanVariance=0.3, angle=90, angleVariance=180, speed=260, speedVariance=80,
                    gravityy=-200, startParticleSize=50, startParticleSizeVariance=20, finishParticleSize=10,
                    rotationEnd=360, rotationEndVariance=180, **_colour("startColor", 1.0, 0.85, 0.3, 1.0),
                    startColorVarianceRed=0.2, startColorVarianceGreen=0.3, startColorVarianceBlue=0.6,
                    **_colour("finishColor", 1.0, 1.0, 1.0, 0.0), blendFuncDestination=GL_ONE,
                    texture="embedded:spark"),
    # The reward: golden stars bursting out and falling.
    "stars": dict(maxParticles=60, duration=0.25, emissionRate=240, particleLifespan=1.6,
                  particleLifespanVariance=0.4, angle=90, angleVariance=180, speed=420, speedVariance=120,
                  gravityy=-420, startParticleSize=70, startParticleSizeVariance=25, finishParticleSize=30,
                  rotationStart=0, rotationStartVariance=180, rotationEnd=360, rotationEndVariance=180,
                  **_colour("startColor", 1.0, 0.86, 0.2, 1.0), startColorVarianceGreen=0.1,
                  **_colour("finishColor", 1.0, 0.6, 0.1, 0.0), texture="embedded:star"),
    # Dust and smoke when the obstacle falls apart.
    "smoke": dict(maxParticles=50, duration=0.8, emissionRate=60, particleLifespan=1.8,
                  particleLifespanVariance=0.5, angle=90, angleVariance=60, speed=90, speedVariance=40,
                  gravityy=20, startParticleSize=90, startParticleSizeVariance=30, finishParticleSize=220,
                  finishParticleSizeVariance=40, sourcePositionVariancex=160, sourcePositionVariancey=20,
                  **_colour("startColor", 0.75, 0.7, 0.65, 0.8), **_colour("finishColor", 0.9, 0.9, 0.9, 0.0),
                  texture="particle_smoke.png"),
    # Confetti swirling around the kid: radius mode, spinning outward (a particle starts at
    # maxRadius and ends at minRadius, as the editors have it).
    "confetti": dict(emitterType=1, maxParticles=90, duration=0.6, emissionRate=150, particleLifespan=1.4,
                     particleLifespanVariance=0.3, angle=0, angleVariance=180, speed=0, startParticleSize=26,
                     startParticleSizeVariance=10, finishParticleSize=18, rotationStart=0,
                     rotationStartVariance=180, rotationEnd=540, rotationEndVariance=180, maxRadius=20,
                     minRadius=220, minRadiusVariance=60, rotatePerSecond=200, rotatePerSecondVariance=60,
                     **_colour("startColor", 0.9, 0.4, 0.6, 1.0), startColorVarianceRed=0.1,
                     startColorVarianceGreen=0.6, startColorVarianceBlue=0.4,
                     **_colour("finishColor", 1.0, 1.0, 0.6, 0.0), texture="particle_confetti.png"),
}


def _texture_png(kind):
    from . import draw, registry
    registry.load_all()
    surface, ctx = draw.canvas(64, 64)
    registry.PICTURES["particle"](ctx, 64, 64, registry.Args("particle-" + kind, {"kind": kind}))
    out = io.BytesIO()
    surface.write_to_png(out)
    return out.getvalue()


def values_for(entry):
    preset = dict(PRESETS[entry.recipe])
    texture = preset.pop("texture")
    values = dict(BASE)
    values.update(preset)
    values["configName"] = entry.name.rsplit(".", 1)[0]
    if texture.startswith("embedded:"):
        kind = texture.split(":", 1)[1]
        values["textureFileName"] = f"{values['configName']}_{kind}.png"
        data = gzip.compress(_texture_png(kind), mtime=0)
        values["textureImageData"] = base64.b64encode(data).decode("ascii")
    else:
        values["textureFileName"] = texture
    return values


def plist_text(values):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for key in KEYS:
        value = values[key]
        lines.append(f"\t<key>{key}</key>")
        if key in STRING_KEYS:
            lines.append(f"\t<string>{escape(str(value))}</string>")
        elif key in INTEGER_KEYS:
            lines.append(f"\t<integer>{int(value)}</integer>")
        else:
            lines.append(f"\t<real>{float(value):.6f}</real>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def make(entry, out):
    tmp = out + ".part"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(plist_text(values_for(entry)))
    import os
    os.replace(tmp, out)
