#!/usr/bin/python3
"""Writes the frames of the launch clip as SVG files (frame_0000.svg ...).

The clip: on a teal-to-navy background a soft gold glow rises, the gold
Qorvel mark fades and zooms in, a light sweep runs over it and a few sparkles
settle. The subject stays centred (the launch scene frames the picture in a
square with a radial fade).

Usage: splash_frames.py OUT_DIR [fps] [seconds]
"""
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 720
CX, CY = 360, 352            # centre of the mark in the frame
MARK_CENTRE = (128, 150)     # centre of the mark in its own 256 box
FINAL_SCALE = 1.75

# Timeline (seconds). The player starts the clip at 0.9 s, so the zoom starts there.
ZOOM_START, ZOOM_END = 0.9, 2.2
SWEEP_START, SWEEP_END = 2.15, 2.85
SPARK_START, SPARK_END = 2.5, 3.1


def clamp(v, lo=0.0, hi=1.0):
    return max(lo, min(hi, v))


def ease_out_cubic(p):
    return 1 - (1 - p) ** 3


def ease_out_back(p, k=1.3):
    p -= 1
    return 1 + (k + 1) * p ** 3 + k * p ** 2


def phase(t, a, b):
    return clamp((t - a) / (b - a))


def mark_body():
    with open(os.path.join(HERE, "src", "qorvel_mark_gold.svg"), encoding="utf-8") as fh:
        text = fh.read()
    return re.sub(r"^.*?<svg[^>]*>|</svg>\s*$", "", text, flags=re.S)


BAG = None


def bag_path():
    global BAG
    if BAG is None:
        with open(os.path.join(HERE, "src", "qorvel_mark_gold.svg"), encoding="utf-8") as fh:
            BAG = re.search(r'<path d="(M66 92H[^"]+)"', fh.read()).group(1)
    return BAG


def spark(x, y, s, colour, op):
    return (f'<path d="M{x} {y - s}Q{x} {y} {x + s} {y}Q{x} {y} {x} {y + s}'
            f'Q{x} {y} {x - s} {y}Q{x} {y} {x} {y - s}Z" fill="{colour}" fill-opacity="{op:.3f}"/>')


def frame(t, body):
    pz = phase(t, ZOOM_START, ZOOM_END)
    scale = FINAL_SCALE * (0.7 + 0.3 * ease_out_back(pz)) if pz > 0 else FINAL_SCALE * 0.7
    opacity = clamp(pz * 1.8)
    glow = 0.18 + 0.22 * ease_out_cubic(phase(t, 0.0, 1.2)) + 0.14 * ease_out_cubic(pz)
    glow_r = 200 + 90 * ease_out_cubic(phase(t, 0.0, 2.2))
    ps = phase(t, SWEEP_START, SWEEP_END)
    sweep_x = -120 + 500 * ease_out_cubic(ps)
    sweep_op = 0.0 if ps in (0.0, 1.0) else math.sin(math.pi * ps) * 0.55
    sp = ease_out_cubic(phase(t, SPARK_START, SPARK_END))

    mx, my = MARK_CENTRE
    parts = [f'''<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">
<defs>
<linearGradient id="bgl" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#1B5B70"/><stop offset="0.55" stop-color="#0D5670"/><stop offset="1" stop-color="#102D40"/></linearGradient>
<radialGradient id="vig" cx="0.5" cy="0.47" r="0.75">
<stop offset="0.55" stop-color="#102D40" stop-opacity="0"/><stop offset="1" stop-color="#0A1E2B" stop-opacity="0.55"/></radialGradient>
<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">
<stop offset="0" stop-color="#E9D58C" stop-opacity="1"/><stop offset="0.45" stop-color="#C9AE53" stop-opacity="0.45"/>
<stop offset="1" stop-color="#C9AE53" stop-opacity="0"/></radialGradient>
<linearGradient id="sweep" x1="0" y1="0" x2="1" y2="0">
<stop offset="0" stop-color="#FFFFFF" stop-opacity="0"/><stop offset="0.5" stop-color="#FFF8E0" stop-opacity="1"/>
<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient>
<clipPath id="bagclip"><path d="{bag_path()}"/></clipPath>
</defs>
<rect width="{SIZE}" height="{SIZE}" fill="url(#bgl)"/>
<rect width="{SIZE}" height="{SIZE}" fill="url(#vig)"/>
<circle cx="{CX}" cy="{CY}" r="{glow_r:.1f}" fill="url(#glow)" fill-opacity="{glow:.3f}"/>''']
    if opacity > 0:
        parts.append(
            f'<g opacity="{opacity:.3f}" transform="translate({CX} {CY}) scale({scale:.4f}) translate({-mx} {-my})">'
            f'{body}')
        if sweep_op > 0:
            parts.append(
                f'<g clip-path="url(#bagclip)"><rect x="{sweep_x:.1f}" y="40" width="90" height="220" '
                f'fill="url(#sweep)" fill-opacity="{sweep_op:.3f}" transform="rotate(18 128 150)"/></g>')
        parts.append('</g>')
    if sp > 0:
        parts.append(spark(CX + 214, CY - 196, 16 * sp, "#E9D58C", 0.9 * sp))
        parts.append(spark(CX - 226, CY - 130, 11 * sp, "#FFFFFF", 0.6 * sp))
        parts.append(spark(CX + 170, CY + 168, 9 * sp, "#E9D58C", 0.7 * sp))
        parts.append(spark(CX - 160, CY + 190, 7 * sp, "#FFFFFF", 0.5 * sp))
    parts.append('</svg>\n')
    return "\n".join(parts)


def main():
    out = sys.argv[1]
    fps = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 3.5
    os.makedirs(out, exist_ok=True)
    body = mark_body()
    n = int(round(fps * seconds))
    for i in range(n):
        t = i / fps
        with open(os.path.join(out, f"frame_{i:04d}.svg"), "w", encoding="utf-8") as fh:
            fh.write(frame(t, body))
    print(n)


if __name__ == "__main__":
    main()
