"""Writing a skeleton as Spine 3.8 JSON with a one-page text atlas.

A skeleton is described by plain data: bones (parent first), slots (draw
order), region pictures (name -> RGBA), attachments (slot -> region and
placement) and animations already in the JSON's timeline shape. The pictures
are trimmed and packed with the shared sheet packer; rotation is left off
because an atlas turns regions the other way round from a sprite sheet.
"""

import hashlib
import json

from lib.sheet import build_sheet
from lib.sheet_reader import parse_numbers

SPINE_VERSION = "3.8.99"


def atlas_text(page_name, page_size, plist_frames):
    """The atlas in the 3.8 text form, regions in name order."""
    lines = ["", page_name, "size: %d,%d" % page_size, "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
    for name in sorted(plist_frames):
        entry = plist_frames[name]
        x, y, w, h = (int(v) for v in parse_numbers(entry["frame"]))
        sx, sy, _, _ = (int(v) for v in parse_numbers(entry["sourceColorRect"]))
        ow, oh = (int(v) for v in parse_numbers(entry["sourceSize"]))
        lines += [name, "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (w, h),
                  "  orig: %d, %d" % (ow, oh), "  offset: %d, %d" % (sx, oh - sy - h), "  index: -1"]
    return "\n".join(lines) + "\n"


def build(name, bones, slots, regions, attachments, animations, bounds):
    """(json bytes, atlas bytes, page RGBA) for one skeleton.

    `attachments` maps slot name -> {attachment name: {"region": region name, placement keys...}};
    `bounds` is the setup pose's (x, y, width, height).
    """
    page_name = name + ".png"
    page, plist = build_sheet(name + ".atlas", page_name, regions, rotate=False, trim=True)
    skin = {}
    for slot, entries in attachments.items():
        skin[slot] = {}
        for att_name, placement in entries.items():
            placement = dict(placement)
            region = placement.pop("region")
            h, w = regions[region].shape[:2]
            body = {"width": w, "height": h}
            if region != att_name:
                body["path"] = region
            body.update(placement)
            skin[slot][att_name] = body
    doc = {
        "skeleton": {"hash": "", "spine": SPINE_VERSION, "x": bounds[0], "y": bounds[1],
                     "width": bounds[2], "height": bounds[3], "images": "./"},
        "bones": bones,
        "slots": slots,
        "skins": [{"name": "default", "attachments": skin}],
        "animations": animations,
    }
    # A content hash, as the editor writes one; it changes only when the skeleton does.
    digest = hashlib.sha1(json.dumps(doc, sort_keys=True).encode()).digest()
    doc["skeleton"]["hash"] = digest[:8].hex()
    json_bytes = (json.dumps(doc, indent=1, ensure_ascii=False) + "\n").encode("utf-8")
    page_h, page_w = page.shape[:2]
    atlas_bytes = atlas_text(page_name, (page_w, page_h), plist["frames"]).encode("utf-8")
    return json_bytes, atlas_bytes, page
