#!/usr/bin/env bash
# Rebuilds assets/fonts/Cairo-{Regular,SemiBold,Bold}.ttf and assets/fonts/OFL.txt
# from the npm package @fontsource/cairo (SIL Open Font License 1.1).
#
# The package ships every weight split into script subsets (arabic, latin,
# latin-ext ...) as WOFF2. For each weight we decompress the arabic, latin and
# latin-ext subsets to TrueType and merge them into one TTF with fontTools.
#
# Needs: npm, Debian packages python3-fonttools and python3-brotli.
# Usage: tools/artwork/fetch_font.sh [version]   (default: latest)
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
OUT="$ROOT/assets/fonts"
VERSION="${1:-latest}"
PY=/usr/bin/python3
[ -x "$PY" ] || PY=python3

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

cd "$WORK"
npm pack --silent "@fontsource/cairo@$VERSION" >/dev/null
tar xzf ./*.tgz
PKG="$WORK/package"
mkdir -p "$OUT"

"$PY" - "$PKG/files" "$OUT" <<'EOF'
import sys, os
from fontTools.ttLib import TTFont
from fontTools.merge import Merger, Options

src, out = sys.argv[1], sys.argv[2]
weights = {400: "Regular", 600: "SemiBold", 700: "Bold"}
subsets = ["arabic", "latin", "latin-ext"]
tmp = os.path.join(os.path.dirname(src), "ttf")
os.makedirs(tmp, exist_ok=True)

for weight, style in weights.items():
    parts = []
    for s in subsets:
        f = TTFont(os.path.join(src, f"cairo-{s}-{weight}-normal.woff2"))
        f.flavor = None
        # STAT cannot be merged and is not needed for a static face.
        if "STAT" in f:
            del f["STAT"]
        p = os.path.join(tmp, f"{s}-{weight}.ttf")
        f.save(p)
        parts.append(p)

    merger = Merger(options=Options(drop_tables=["STAT"]))
    font = merger.merge(parts)

    # Names: family "Cairo" with the weight as style (typographic names),
    # RIBBI-compatible legacy names for the SemiBold face.
    name = font["name"]
    legacy_family = "Cairo" if style in ("Regular", "Bold") else f"Cairo {style}"
    legacy_style = style if style in ("Regular", "Bold") else "Regular"
    for rec in list(name.names):
        if rec.nameID in (1, 2, 3, 4, 6, 16, 17):
            name.removeNames(nameID=rec.nameID)
    def setn(i, v):
        name.setName(v, i, 3, 1, 0x409)
        name.setName(v, i, 1, 0, 0)
    setn(1, legacy_family)
    setn(2, legacy_style)
    setn(3, f"Cairo-{style};merged arabic+latin+latin-ext")
    setn(4, f"Cairo {style}" if style != "Regular" else "Cairo Regular")
    setn(6, f"Cairo-{style}")
    setn(16, "Cairo")
    setn(17, style)
    font["OS/2"].usWeightClass = weight
    sel = font["OS/2"].fsSelection & ~0b1100001  # clear ITALIC, BOLD, REGULAR
    if style == "Bold":
        sel |= 0b100000
        font["head"].macStyle |= 1
    else:
        font["head"].macStyle &= ~1
        if style == "Regular":
            sel |= 0b1000000
    font["OS/2"].fsSelection = sel

    dest = os.path.join(out, f"Cairo-{style}.ttf")
    font.save(dest)
    print(f"{dest}: {font['maxp'].numGlyphs} glyphs, {os.path.getsize(dest)} bytes")
EOF

cp "$PKG/LICENSE" "$OUT/OFL.txt"

# Check: family "Cairo", Arabic (U+0627 alef) and Latin (U+0041 A) present.
for f in "$OUT"/Cairo-*.ttf; do
  fam="$(fc-scan --format '%{family}' "$f")"
  case ",$fam," in *",Cairo,"*) ;; *) echo "bad family in $f: $fam" >&2; exit 1;; esac
  fc-scan --format '%{charset}\n' "$f" >/dev/null
  "$PY" - "$f" <<'EOF'
import sys
from fontTools.ttLib import TTFont
cmap = TTFont(sys.argv[1]).getBestCmap()
missing = [hex(c) for c in (0x41, 0x61, 0x30, 0x627, 0x628, 0x644, 0x660) if c not in cmap]
if missing:
    sys.exit(f"{sys.argv[1]}: missing {missing}")
EOF
  echo "ok: $f ($fam)"
done
