#!/usr/bin/env python3
"""Writes the SVG material of the sample shop's preview files into a folder:
page_1..3.svg (a book's sample pages), page.svg (a picture preview) and
frame_NNNN.svg (a calligraphy lesson clip: a pen stroke drawn across a sheet).

Usage: preview_art.py FOLDER FPS SECONDS"""
import math
import os
import sys

TEAL = "#1B5B70"
NAVY = "#102D40"
GOLD = "#C9AE53"
SAGE = "#648475"
PAPER = "#FBF7EC"


def page(number, title, lines):
    rows = "\n".join(
        f'<rect x="48" y="{190 + i * 26}" width="{324 - (i * 37) % 90}" height="9" rx="4" fill="{SAGE}" opacity="0.45"/>'
        for i in range(lines))
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="420" height="595" viewBox="0 0 420 595">
<rect width="420" height="595" fill="{PAPER}"/>
<rect x="24" y="24" width="372" height="547" rx="6" fill="none" stroke="{GOLD}" stroke-width="2"/>
<text x="210" y="92" text-anchor="middle" font-family="Cairo, Noto Sans" font-size="22" font-weight="700" fill="{NAVY}">{title}</text>
<path d="M150 118h120" stroke="{GOLD}" stroke-width="3" stroke-linecap="round"/>
<text x="210" y="156" text-anchor="middle" font-family="Cairo, Noto Sans" font-size="15" fill="{TEAL}">Sample page {number} of 3</text>
{rows}
<circle cx="210" cy="540" r="14" fill="{TEAL}"/>
<text x="210" y="545" text-anchor="middle" font-family="Cairo, Noto Sans" font-size="13" fill="white">{number}</text>
</svg>
'''


def picture():
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="600" height="800" viewBox="0 0 600 800">
<rect width="600" height="800" fill="{PAPER}"/>
<rect x="40" y="40" width="520" height="720" rx="18" fill="none" stroke="{TEAL}" stroke-width="6"/>
<circle cx="300" cy="300" r="150" fill="{GOLD}" opacity="0.85"/>
<path d="M170 560 C240 470 360 470 430 560" stroke="{NAVY}" stroke-width="14" fill="none" stroke-linecap="round"/>
<path d="M230 640h140" stroke="{SAGE}" stroke-width="12" stroke-linecap="round"/>
</svg>
'''


def frame(t):
    """t in [0, 1]: the share of the stroke drawn."""
    points = []
    steps = max(2, int(120 * t))
    for i in range(steps + 1):
        s = t * i / steps
        x = 60 + 360 * s
        y = 135 + 45 * math.sin(s * math.pi * 3)
        points.append(f"{x:.1f},{y:.1f}")
    pen_x, pen_y = points[-1].split(",")
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="480" height="270" viewBox="0 0 480 270">
<rect width="480" height="270" fill="{PAPER}"/>
<path d="M40 210h400" stroke="{SAGE}" stroke-width="2" opacity="0.5"/>
<polyline points="{' '.join(points)}" fill="none" stroke="{NAVY}" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>
<g transform="translate({pen_x} {pen_y}) rotate(-35)">
<rect x="-5" y="-70" width="10" height="64" rx="3" fill="{GOLD}"/>
<path d="M-5 -6 L0 6 L5 -6 z" fill="{TEAL}"/>
</g>
<rect x="0" y="258" width="{480 * t:.1f}" height="12" fill="{TEAL}"/>
</svg>
'''


def main():
    folder, fps, seconds = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
    os.makedirs(folder, exist_ok=True)
    titles = ["The Date Palm Gardener", "Chapter One", "Chapter Two"]
    for n in range(1, 4):
        with open(os.path.join(folder, f"page_{n}.svg"), "w") as f:
            f.write(page(n, titles[n - 1], 12 + n))
    with open(os.path.join(folder, "page.svg"), "w") as f:
        f.write(picture())
    total = int(fps * seconds)
    for i in range(total):
        with open(os.path.join(folder, f"frame_{i:04d}.svg"), "w") as f:
            f.write(frame(i / (total - 1)))


if __name__ == "__main__":
    main()
