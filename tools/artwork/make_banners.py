#!/usr/bin/env python3
"""Renders the sample shop's promotion banners into
tools/sample_backend/data/storage/app/public/banner/ (rsvg-convert).

The pictures carry no words: titles and buttons come with the banner records in both
languages. Each banner shows goods of what it promotes on a colour field.
"""

import os
import shutil
import subprocess
import sys
import tempfile

import catalogue_art as art

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "tools", "sample_backend", "data", "storage", "app", "public", "banner")

# file name: (colour, accent, goods, mark, width, height)
BANNERS = {
    "main-electronics.png": (art.TEAL, art.GOLD, ["headphones", "phone", "laptop"], "bolt", 1040, 400),
    "main-fashion.png": ("#8E4A5E", art.GOLD, ["abaya", "dress", "bag"], "diamond", 1040, 400),
    # Sahara Living's goods: cushions, teapots and rugs.
    "main-home.png": (art.SAGE, "#F3E3B5", ["cushion", "teapot", "rug"], "leaf", 1040, 400),
    # Home & Hearth's kitchen: mugs, kettles and teapots.
    "main-shop.png": (art.NAVY, art.GOLD, ["mug", "kettle", "teapot"], "sun", 1040, 400),
    "footer-sport.png": ("#3F7F9E", "#F3E3B5", ["football", "bottle"], "wave", 1000, 300),
    "footer-kids.png": ("#A8553F", art.GOLD, ["teddy", "blocks"], "star", 1000, 300),
    "footer-beauty.png": ("#6C5B8E", "#F3E3B5", ["perfume", "cream"], "drop", 1000, 300),
    "promo-watch.png": (art.GOLD_DARK, art.NAVY, ["watch"], "ring", 600, 300),
    "promo-books.png": ("#3F5F7F", art.GOLD, ["book", "ebook"], "moon", 600, 300),
    "promo-chair.png": (art.TEAL_DARK, art.GOLD, ["chair", "rug"], "hex", 600, 300),
    # The year's most-demanded product (the Oxford shirt) and its kin.
    "year-most-demanded.png": ("#2F4E6E", art.GOLD, ["shirt", "tshirt", "shirt"], "star", 1000, 300),
}
# Drawn after those above, each with a seed of its own (so that theirs stay as they were).
LATER_BANNERS = {
    # The delivery news.
    "delivery.png": (art.TEAL, art.GOLD, ["parcel", "lorry"], "arrow", 1040, 400),
}


def main():
    if shutil.which("rsvg-convert") is None:
        sys.exit("rsvg-convert missing: apt-get install librsvg2-bin")
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        drawn = sorted(BANNERS.items()) + list(LATER_BANNERS.items())
        for seed, (name, (colour, accent, goods, mark, w, h)) in enumerate(drawn):
            svg = os.path.join(tmp, name + ".svg")
            with open(svg, "w") as f:
                f.write(art.banner_svg(colour, accent, goods, mark, width=w, height=h, seed=seed))
            subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", os.path.join(OUT, name), svg],
                           check=True)
    print(f"rendered {len(drawn)} banners into {os.path.relpath(OUT, ROOT)}")


if __name__ == "__main__":
    main()
