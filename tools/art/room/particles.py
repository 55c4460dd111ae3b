"""The room's three particle emitters (Particle Designer property lists) and their textures.

Each emitter carries its texture twice: embedded (base64 of a gzipped PNG) and
as a file named by textureFileName beside it, so a loader may use either.
"""

import base64
import gzip

from lib.png import encode_png

from lib import paint

BLEND_ALPHA = (770, 771)
BLEND_ADD = (770, 1)

# Every key an emitter file carries; values left out of a definition are 0.
KEYS = (
    "emitterType", "maxParticles", "duration", "particleLifespan", "particleLifespanVariance",
    "angle", "angleVariance", "speed", "speedVariance", "gravityx", "gravityy",
    "radialAcceleration", "radialAccelVariance", "tangentialAcceleration", "tangentialAccelVariance",
    "startParticleSize", "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance",
    "rotationStart", "rotationStartVariance", "rotationEnd", "rotationEndVariance",
    "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha",
    "startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue", "startColorVarianceAlpha",
    "finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha",
    "finishColorVarianceRed", "finishColorVarianceGreen", "finishColorVarianceBlue", "finishColorVarianceAlpha",
    "sourcePositionx", "sourcePositiony", "sourcePositionVariancex", "sourcePositionVariancey",
    "maxRadius", "maxRadiusVariance", "minRadius", "minRadiusVariance", "rotatePerSecond", "rotatePerSecondVariance",
    "blendFuncSource", "blendFuncDestination",
)


def _bubble_texture():
    def draw(ctx, w, h):
        c = w / 2
        paint.circle(ctx, c, c, c - 2)
        ctx.set_source(paint.radial_gradient(c, c, c - 2, [(0, (1, 1, 1, 0.1)), (0.75, (0.8, 0.95, 1, 0.3)), (1, (1, 1, 1, 0.95))]))
        ctx.fill()
        paint.circle(ctx, c * 0.65, c * 0.62, c * 0.22)
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.fill()
    return paint.picture(32, 32, draw)


def _frost_texture():
    def draw(ctx, w, h):
        paint.sparkle(ctx, w / 2, h / 2, w / 2 - 1, (0.85, 0.97, 1.0))
        paint.circle(ctx, w / 2, h / 2, w * 0.16)
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.fill()
    return paint.picture(32, 32, draw)


def _spark_texture():
    def draw(ctx, w, h):
        paint.circle(ctx, w / 2, h / 2, w / 2)
        ctx.set_source(paint.radial_gradient(w / 2, h / 2, w / 2, [(0, (1, 1, 1, 1)), (0.3, (0.8, 1, 1, 0.85)), (1, (0.2, 0.8, 1, 0))]))
        ctx.fill()
    return paint.picture(32, 32, draw)


def _colour(prefix, rgba):
    return dict(zip((prefix + c for c in ("Red", "Green", "Blue", "Alpha")), rgba))


# name -> (texture file, texture drawer, settings)
EMITTERS = {
    # Bubbles rising from the sea floor at the bottom corners of the room.
    "particle_sys_blister.plist": ("particle_bubble.png", _bubble_texture, dict(
        maxParticles=24, duration=-1.0, particleLifespan=4.0, particleLifespanVariance=1.2,
        angle=90.0, angleVariance=12.0, speed=70.0, speedVariance=25.0, gravityy=12.0,
        tangentialAccelVariance=18.0,
        startParticleSize=14.0, startParticleSizeVariance=8.0, finishParticleSize=30.0, finishParticleSizeVariance=10.0,
        **_colour("startColor", (1.0, 1.0, 1.0, 0.85)), **_colour("finishColor", (0.8, 0.95, 1.0, 0.0)),
        startColorVarianceAlpha=0.1,
        sourcePositionVariancex=70.0, sourcePositionVariancey=10.0,
        blendFuncSource=BLEND_ALPHA[0], blendFuncDestination=BLEND_ALPHA[1])),
    # Frost glints over the whole screen while the fish are frozen.
    "particle_texture.plist": ("particle_frost.png", _frost_texture, dict(
        maxParticles=140, duration=-1.0, particleLifespan=1.6, particleLifespanVariance=0.6,
        angle=270.0, angleVariance=180.0, speed=25.0, speedVariance=15.0, gravityy=-15.0,
        startParticleSize=34.0, startParticleSizeVariance=14.0, finishParticleSize=4.0, finishParticleSizeVariance=2.0,
        rotationStart=0.0, rotationStartVariance=45.0, rotationEnd=180.0, rotationEndVariance=45.0,
        **_colour("startColor", (0.8, 0.95, 1.0, 1.0)), **_colour("finishColor", (0.6, 0.85, 1.0, 0.0)),
        startColorVarianceBlue=0.1,
        sourcePositionVariancex=360.0, sourcePositionVariancey=640.0,
        blendFuncSource=BLEND_ADD[0], blendFuncDestination=BLEND_ADD[1])),
    # Sparks thrown along the laser beam (the system is turned so that 90 degrees runs down the beam).
    "particle_kamehameha.plist": ("particle_spark.png", _spark_texture, dict(
        maxParticles=160, duration=-1.0, particleLifespan=0.6, particleLifespanVariance=0.25,
        angle=90.0, angleVariance=18.0, speed=520.0, speedVariance=160.0,
        radialAcceleration=-80.0, radialAccelVariance=40.0,
        startParticleSize=26.0, startParticleSizeVariance=10.0, finishParticleSize=6.0, finishParticleSizeVariance=3.0,
        **_colour("startColor", (0.75, 1.0, 1.0, 1.0)), **_colour("finishColor", (0.2, 0.7, 1.0, 0.0)),
        startColorVarianceGreen=0.1, startColorVarianceRed=0.2,
        sourcePositionVariancex=50.0, sourcePositionVariancey=20.0,
        blendFuncSource=BLEND_ADD[0], blendFuncDestination=BLEND_ADD[1])),
}


def emitter(name):
    """(plist dict, texture file name, texture pixels) of one emitter."""
    texture_name, drawer, settings = EMITTERS[name]
    pixels = drawer()
    data = {key: settings.get(key, 0.0) for key in KEYS}
    for key in ("emitterType", "maxParticles", "blendFuncSource", "blendFuncDestination"):
        data[key] = int(data[key])
    data["configName"] = name[:-len(".plist")]
    data["textureFileName"] = texture_name
    data["textureImageData"] = base64.b64encode(gzip.compress(encode_png(pixels), 9, mtime=0)).decode("ascii")
    return data, texture_name, pixels
