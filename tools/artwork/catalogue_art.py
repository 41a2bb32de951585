"""Flat pictures of the sample shop, drawn as SVG text.

Every drawer returns SVG elements for a 400 x 400 canvas with the object centred
around (200, 210); `product_svg` puts one on a soft background. Colours come from the
brand palette unless a product has its own colour (a red shirt stays red).
Only the standard library is used; rendering to PNG is done by make_catalogue.py
with rsvg-convert.
"""

import math

TEAL = "#1B5B70"
TEAL_DARK = "#0D5670"
NAVY = "#102D40"
SAGE = "#648475"
GOLD = "#C9AE53"
GOLD_DARK = "#B6A451"
WHITE = "#FFFFFF"

BACKGROUNDS = ["#EAF2F3", "#F6F1E2", "#EBF1ED", "#F1EEF5", "#F5ECE8", "#EDF0F4"]


def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    """Colour a moved a share t towards colour b."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def light(c, t=0.35):
    return mix(c, WHITE, t)


def dark(c, t=0.3):
    return mix(c, "#000000", t)


def shadow(cx=200, cy=338, rx=120, ry=14):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{NAVY}" fill-opacity="0.12"/>'


# --- product kinds -------------------------------------------------------------------
# Each takes (c, a): c the product's main colour, a its accent colour.

def headphones(c, a):
    return f"""{shadow()}
<path d="M108 232V196a92 92 0 0 1 184 0v36" fill="none" stroke="{c}" stroke-width="22" stroke-linecap="round"/>
<path d="M108 196a92 92 0 0 1 184 0" fill="none" stroke="{light(c, .25)}" stroke-width="6" stroke-linecap="round" stroke-opacity=".7"/>
<rect x="78" y="206" width="64" height="112" rx="28" fill="{dark(c, .25)}"/>
<rect x="92" y="214" width="50" height="96" rx="22" fill="{c}"/>
<rect x="258" y="206" width="64" height="112" rx="28" fill="{dark(c, .25)}"/>
<rect x="258" y="214" width="50" height="96" rx="22" fill="{c}"/>
<circle cx="117" cy="262" r="12" fill="{a}"/><circle cx="283" cy="262" r="12" fill="{a}"/>"""


def phone(c, a):
    return f"""{shadow(rx=90)}
<rect x="122" y="52" width="156" height="288" rx="28" fill="{dark(c, .35)}"/>
<rect x="128" y="58" width="144" height="276" rx="23" fill="{c}"/>
<rect x="136" y="70" width="128" height="252" rx="16" fill="{NAVY}"/>
<path d="M136 200 C170 170 220 230 264 186 V306 a16 16 0 0 1 -16 16 H152 a16 16 0 0 1 -16 -16z" fill="{TEAL}"/>
<path d="M136 240 C180 210 220 270 264 236 V306 a16 16 0 0 1 -16 16 H152 a16 16 0 0 1 -16 -16z" fill="{TEAL_DARK}"/>
<circle cx="228" cy="118" r="22" fill="{a}"/>
<rect x="150" y="96" width="52" height="8" rx="4" fill="{WHITE}" fill-opacity=".8"/>
<rect x="150" y="112" width="36" height="8" rx="4" fill="{WHITE}" fill-opacity=".5"/>
<rect x="180" y="76" width="40" height="7" rx="3.5" fill="#000000" fill-opacity=".6"/>"""


def tablet(c, a):
    return f"""{shadow(rx=130)}
<rect x="74" y="70" width="252" height="260" rx="24" fill="{dark(c, .3)}"/>
<rect x="80" y="76" width="240" height="248" rx="19" fill="{c}"/>
<rect x="92" y="88" width="216" height="224" rx="10" fill="{NAVY}"/>
<rect x="106" y="104" width="86" height="86" rx="10" fill="{TEAL}"/>
<rect x="208" y="104" width="86" height="40" rx="8" fill="{a}"/>
<rect x="208" y="150" width="86" height="40" rx="8" fill="{SAGE}"/>
<rect x="106" y="206" width="188" height="12" rx="6" fill="{WHITE}" fill-opacity=".7"/>
<rect x="106" y="228" width="140" height="12" rx="6" fill="{WHITE}" fill-opacity=".4"/>
<rect x="106" y="256" width="188" height="40" rx="8" fill="{TEAL_DARK}"/>"""


def laptop(c, a):
    return f"""{shadow(rx=150)}
<rect x="86" y="82" width="228" height="160" rx="12" fill="{dark(c, .3)}"/>
<rect x="98" y="94" width="204" height="138" rx="4" fill="{NAVY}"/>
<path d="M98 190 C150 150 220 220 302 160 V232 H98z" fill="{TEAL}"/>
<rect x="112" y="108" width="70" height="10" rx="5" fill="{a}"/>
<path d="M54 250 H346 L330 290 a10 10 0 0 1 -9 6 H79 a10 10 0 0 1 -9 -6z" fill="{c}"/>
<path d="M54 250 H346 L342 262 H58z" fill="{light(c, .3)}"/>
<rect x="172" y="270" width="56" height="10" rx="5" fill="{dark(c, .2)}"/>"""


def speaker(c, a):
    return f"""{shadow(rx=80)}
<rect x="130" y="70" width="140" height="262" rx="36" fill="{c}"/>
<rect x="130" y="70" width="30" height="262" rx="15" fill="{light(c, .2)}" fill-opacity=".6"/>
<circle cx="200" cy="140" r="34" fill="{dark(c, .35)}"/><circle cx="200" cy="140" r="14" fill="{a}"/>
<circle cx="200" cy="250" r="52" fill="{dark(c, .35)}"/><circle cx="200" cy="250" r="30" fill="{dark(c, .5)}"/>
<circle cx="200" cy="250" r="12" fill="{a}"/>"""


def camera(c, a):
    return f"""{shadow(rx=140)}
<rect x="150" y="96" width="90" height="40" rx="10" fill="{dark(c, .3)}"/>
<rect x="70" y="120" width="260" height="184" rx="26" fill="{c}"/>
<rect x="70" y="170" width="260" height="80" fill="{dark(c, .25)}"/>
<circle cx="200" cy="212" r="74" fill="{NAVY}"/>
<circle cx="200" cy="212" r="56" fill="{TEAL_DARK}"/>
<circle cx="200" cy="212" r="34" fill="{NAVY}"/>
<circle cx="184" cy="196" r="12" fill="{WHITE}" fill-opacity=".55"/>
<rect x="270" y="136" width="36" height="18" rx="6" fill="{a}"/>"""


def watch(c, a):
    return f"""{shadow(rx=70)}
<rect x="158" y="48" width="84" height="304" rx="26" fill="{c}"/>
<rect x="158" y="48" width="84" height="304" rx="26" fill="#000000" fill-opacity=".12"/>
<circle cx="200" cy="200" r="82" fill="{a}"/>
<circle cx="200" cy="200" r="70" fill="{NAVY}"/>
<circle cx="200" cy="200" r="60" fill="{WHITE}"/>
<g stroke="{NAVY}" stroke-width="4" stroke-linecap="round">
<path d="M200 148v10M200 242v10M148 200h10M242 200h10"/>
<path d="M200 200V166" stroke-width="6"/><path d="M200 200l26 14" stroke="{a}" stroke-width="5"/></g>
<circle cx="200" cy="200" r="6" fill="{NAVY}"/>
<rect x="280" y="190" width="14" height="22" rx="4" fill="{a}"/>"""


def mug(c, a):
    return f"""{shadow(rx=110)}
<path d="M268 160 a48 48 0 0 1 0 120" fill="none" stroke="{dark(c, .15)}" stroke-width="22"/>
<path d="M110 120 H274 V296 a30 30 0 0 1 -30 30 H140 a30 30 0 0 1 -30 -30z" fill="{c}"/>
<ellipse cx="192" cy="120" rx="82" ry="18" fill="{dark(c, .25)}"/>
<ellipse cx="192" cy="124" rx="72" ry="12" fill="#4A2E22"/>
<rect x="110" y="196" width="164" height="34" fill="{a}"/>
<path d="M130 140 V300" stroke="{WHITE}" stroke-opacity=".3" stroke-width="12" stroke-linecap="round"/>
<g fill="none" stroke="{SAGE}" stroke-width="7" stroke-linecap="round" stroke-opacity=".6">
<path d="M166 94 c-12 -18 12 -26 0 -46"/><path d="M206 94 c-12 -18 12 -26 0 -46"/></g>"""


def kettle(c, a):
    return f"""{shadow(rx=120)}
<path d="M120 118 Q200 60 280 118" fill="none" stroke="{NAVY}" stroke-width="16" stroke-linecap="round"/>
<path d="M112 150 H288 L306 300 a26 26 0 0 1 -26 30 H120 a26 26 0 0 1 -26 -30z" fill="{c}"/>
<path d="M104 150 L72 120 L62 136 L100 190z" fill="{dark(c, .2)}"/>
<rect x="100" y="138" width="200" height="22" rx="11" fill="{dark(c, .2)}"/>
<rect x="98" y="300" width="210" height="22" rx="8" fill="{NAVY}"/>
<circle cx="200" cy="232" r="22" fill="{a}"/>
<path d="M130 176 L118 290" stroke="{WHITE}" stroke-opacity=".3" stroke-width="12" stroke-linecap="round"/>"""


def teapot(c, a):
    return f"""{shadow(rx=125)}
<path d="M282 200 Q340 160 336 120" fill="none" stroke="{c}" stroke-width="18" stroke-linecap="round"/>
<path d="M112 190 Q60 190 72 250 Q82 290 126 280" fill="none" stroke="{dark(c, .2)}" stroke-width="16"/>
<ellipse cx="200" cy="238" rx="100" ry="92" fill="{c}"/>
<path d="M110 230 H290" stroke="{a}" stroke-width="14"/>
<ellipse cx="200" cy="150" rx="60" ry="16" fill="{dark(c, .25)}"/>
<circle cx="200" cy="130" r="14" fill="{a}"/>
<path d="M150 200 Q140 250 160 290" stroke="{WHITE}" stroke-opacity=".3" stroke-width="12" fill="none" stroke-linecap="round"/>"""


def shirt(c, a):
    return f"""{shadow(rx=130)}
<path d="M152 64 L100 82 L44 138 L84 188 L116 164 V334 H284 V164 L316 188 L356 138 L300 82 L248 64 Q200 104 152 64z" fill="{c}"/>
<path d="M152 64 Q200 104 248 64 L236 60 Q200 90 164 60z" fill="{dark(c, .25)}"/>
<path d="M152 64 L176 120 L200 96 L224 120 L248 64 Q200 104 152 64z" fill="{light(c, .2)}"/>
<path d="M200 100 V334" stroke="{dark(c, .18)}" stroke-width="4"/>
<g fill="{a}"><circle cx="200" cy="140" r="6"/><circle cx="200" cy="190" r="6"/><circle cx="200" cy="240" r="6"/><circle cx="200" cy="290" r="6"/></g>
<rect x="222" y="150" width="42" height="34" rx="4" fill="{dark(c, .12)}"/>
<path d="M44 138 L84 188" stroke="{dark(c, .2)}" stroke-width="6"/><path d="M356 138 L316 188" stroke="{dark(c, .2)}" stroke-width="6"/>"""


def tshirt(c, a):
    return f"""{shadow(rx=130)}
<path d="M150 68 L96 88 L46 150 L94 190 L118 170 V334 H282 V170 L306 190 L354 150 L304 88 L250 68 Q200 112 150 68z" fill="{c}"/>
<path d="M150 68 Q200 112 250 68" fill="none" stroke="{dark(c, .25)}" stroke-width="10"/>
<circle cx="200" cy="220" r="44" fill="{a}"/>
<path d="M180 220 l14 14 l26 -30" fill="none" stroke="{WHITE}" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>"""


def abaya(c, a):
    return f"""{shadow(rx=120)}
<path d="M170 52 Q200 70 230 52 L262 66 L330 240 L298 252 L276 190 L300 346 H100 L124 190 L102 252 L70 240 L138 66z" fill="{c}"/>
<path d="M170 52 Q200 70 230 52 L222 50 Q200 62 178 50z" fill="{dark(c, .3)}"/>
<path d="M200 66 V346" stroke="{a}" stroke-width="8"/>
<path d="M98 238 L70 240 L74 252 L102 252z" fill="{a}"/><path d="M302 238 L330 240 L326 252 L298 252z" fill="{a}"/>
<path d="M100 346 H300 L298 332 H102z" fill="{a}"/>"""


def dress(c, a):
    return f"""{shadow(rx=120)}
<path d="M166 52 L178 52 Q200 80 222 52 L234 52 L252 130 L234 170 L318 344 H82 L166 170 L148 130z" fill="{c}"/>
<rect x="156" y="160" width="88" height="18" rx="6" fill="{a}"/>
<path d="M166 52 L148 130 L166 170" fill="none" stroke="{dark(c, .2)}" stroke-width="5"/>
<path d="M234 52 L252 130 L234 170" fill="none" stroke="{dark(c, .2)}" stroke-width="5"/>
<path d="M200 180 L170 344 M200 180 L230 344" stroke="{dark(c, .15)}" stroke-width="4"/>"""


def shoe(c, a):
    return f"""{shadow(rx=150, cy=318)}
<path d="M58 296 V236 Q62 206 96 196 L150 180 Q176 222 214 226 L300 240 Q344 250 346 286 V296z" fill="{c}"/>
<path d="M150 180 L166 150 Q184 136 200 150 L224 196 Q196 210 176 204z" fill="{dark(c, .2)}"/>
<path d="M50 292 H352 V304 a12 12 0 0 1 -12 12 H62 a12 12 0 0 1 -12 -12z" fill="{WHITE}"/>
<path d="M50 300 H352" stroke="{a}" stroke-width="5"/>
<g stroke="{WHITE}" stroke-width="6" stroke-linecap="round"><path d="M172 188l26 -8M182 204l26 -8M194 218l24 -6"/></g>
<path d="M236 240 Q270 266 330 262" fill="none" stroke="{a}" stroke-width="10" stroke-linecap="round"/>"""


def bag(c, a):
    return f"""{shadow(rx=130)}
<path d="M146 150 V116 a54 54 0 0 1 108 0 V150" fill="none" stroke="{dark(c, .3)}" stroke-width="16" stroke-linecap="round"/>
<path d="M98 146 H302 L326 318 a16 16 0 0 1 -16 18 H90 a16 16 0 0 1 -16 -18z" fill="{c}"/>
<path d="M98 146 H302 L306 176 H94z" fill="{dark(c, .18)}"/>
<rect x="180" y="190" width="40" height="30" rx="6" fill="{a}"/>
<circle cx="146" cy="158" r="8" fill="{a}"/><circle cx="254" cy="158" r="8" fill="{a}"/>"""


def backpack(c, a):
    return f"""{shadow(rx=110)}
<path d="M160 86 V70 a40 40 0 0 1 80 0 V86" fill="none" stroke="{dark(c, .3)}" stroke-width="14"/>
<rect x="110" y="80" width="180" height="256" rx="52" fill="{c}"/>
<rect x="136" y="206" width="128" height="104" rx="22" fill="{dark(c, .2)}"/>
<path d="M136 236 H264" stroke="{a}" stroke-width="8"/>
<rect x="186" y="120" width="28" height="50" rx="10" fill="{a}"/>
<path d="M128 120 Q140 100 168 96" fill="none" stroke="{WHITE}" stroke-opacity=".35" stroke-width="10" stroke-linecap="round"/>"""


def sunglasses(c, a):
    return f"""{shadow(rx=140, cy=300)}
<path d="M60 170 H340" stroke="{c}" stroke-width="14" stroke-linecap="round"/>
<path d="M66 166 H188 V214 a46 46 0 0 1 -46 46 H110 a46 46 0 0 1 -46 -46z" fill="{c}"/>
<path d="M212 166 H334 V214 a46 46 0 0 1 -46 46 H256 a46 46 0 0 1 -46 -46z" fill="{c}"/>
<path d="M78 178 H176 V212 a36 36 0 0 1 -36 36 H114 a36 36 0 0 1 -36 -36z" fill="{NAVY}"/>
<path d="M224 178 H322 V212 a36 36 0 0 1 -36 36 H260 a36 36 0 0 1 -36 -36z" fill="{NAVY}"/>
<path d="M92 190 l34 0 l-34 34z" fill="{a}" fill-opacity=".7"/><path d="M238 190 l34 0 l-34 34z" fill="{a}" fill-opacity=".7"/>"""


def perfume(c, a):
    return f"""{shadow(rx=100)}
<rect x="172" y="60" width="56" height="56" rx="8" fill="{a}"/>
<rect x="184" y="110" width="32" height="28" fill="{dark(a, .2)}"/>
<path d="M120 150 Q120 134 136 134 H264 Q280 134 280 150 L292 310 Q292 334 268 334 H132 Q108 334 108 310z" fill="{c}" fill-opacity=".85"/>
<rect x="146" y="200" width="108" height="70" rx="8" fill="{WHITE}" fill-opacity=".85"/>
<rect x="162" y="222" width="76" height="8" rx="4" fill="{a}"/><rect x="176" y="240" width="48" height="6" rx="3" fill="{NAVY}"/>
<path d="M132 160 L124 300" stroke="{WHITE}" stroke-opacity=".45" stroke-width="12" stroke-linecap="round"/>"""


def cream(c, a):
    return f"""{shadow(rx=120)}
<rect x="96" y="146" width="208" height="58" rx="16" fill="{a}"/>
<path d="M100 196 H300 V304 a30 30 0 0 1 -30 30 H130 a30 30 0 0 1 -30 -30z" fill="{c}"/>
<rect x="136" y="236" width="128" height="56" rx="10" fill="{WHITE}" fill-opacity=".85"/>
<circle cx="200" cy="264" r="14" fill="{SAGE}"/>
<path d="M116 214 V300" stroke="{WHITE}" stroke-opacity=".35" stroke-width="10" stroke-linecap="round"/>"""


def lamp(c, a):
    return f"""{shadow(rx=90)}
<path d="M176 126 L82 236 L300 236 z" fill="{GOLD}" fill-opacity=".18"/>
<path d="M118 128 L212 64 L252 124 z" fill="{c}" transform="rotate(-8 190 100)"/>
<path d="M212 116 L148 232 L204 332" fill="none" stroke="{NAVY}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>
<circle cx="148" cy="232" r="12" fill="{a}"/><circle cx="212" cy="116" r="12" fill="{a}"/>
<rect x="140" y="320" width="130" height="20" rx="10" fill="{NAVY}"/>"""


def floor_lamp(c, a):
    return f"""{shadow(rx=90)}
<path d="M140 60 H260 L292 150 H108z" fill="{c}"/>
<path d="M108 150 H292" stroke="{dark(c, .25)}" stroke-width="8" stroke-linecap="round"/>
<path d="M200 150 V326" stroke="{NAVY}" stroke-width="10"/>
<ellipse cx="200" cy="330" rx="62" ry="12" fill="{NAVY}"/>
<path d="M108 154 L70 300 H330 L292 154z" fill="{GOLD}" fill-opacity=".14"/>
<rect x="192" y="150" width="16" height="20" fill="{a}"/>"""


def plant(c, a):
    return f"""{shadow(rx=90)}
<path d="M200 210 C150 190 110 140 126 80 C170 96 196 140 200 210z" fill="{SAGE}"/>
<path d="M200 210 C250 180 280 130 270 70 C226 90 206 140 200 210z" fill="{mix(SAGE, TEAL, .4)}"/>
<path d="M200 220 C170 170 186 110 200 70 C214 110 230 170 200 220z" fill="{light(SAGE, .2)}"/>
<path d="M132 210 H268 L252 330 H148z" fill="{c}"/>
<rect x="124" y="202" width="152" height="26" rx="6" fill="{dark(c, .2)}"/>
<path d="M144 256 H256" stroke="{a}" stroke-width="8"/>"""


def chair(c, a):
    return f"""{shadow(rx=110)}
<path d="M130 60 H270 a16 16 0 0 1 16 16 V196 H114 V76 a16 16 0 0 1 16 -16z" fill="{c}"/>
<rect x="100" y="196" width="200" height="40" rx="12" fill="{dark(c, .15)}"/>
<g stroke="{NAVY}" stroke-width="12" stroke-linecap="round"><path d="M124 236 L112 336M276 236 L288 336M150 236 L156 320M250 236 L244 320"/></g>
<path d="M140 88 H260" stroke="{a}" stroke-width="8" stroke-linecap="round"/>"""


def cushion(c, a):
    return f"""{shadow(rx=130)}
<path d="M86 96 Q200 120 314 96 Q292 210 314 324 Q200 300 86 324 Q108 210 86 96z" fill="{c}"/>
<path d="M120 130 Q200 150 280 130 Q264 210 280 290 Q200 270 120 290 Q136 210 120 130z" fill="none" stroke="{a}" stroke-width="6" stroke-dasharray="14 10"/>
<circle cx="200" cy="210" r="30" fill="{a}"/><circle cx="200" cy="210" r="12" fill="{light(a, .4)}"/>"""


def bottle(c, a):
    return f"""{shadow(rx=70)}
<rect x="170" y="50" width="60" height="34" rx="10" fill="{NAVY}"/>
<path d="M160 84 H240 L248 120 H152z" fill="{dark(c, .2)}"/>
<rect x="146" y="116" width="108" height="220" rx="30" fill="{c}"/>
<rect x="146" y="190" width="108" height="64" fill="{a}"/>
<path d="M166 136 V316" stroke="{WHITE}" stroke-opacity=".35" stroke-width="12" stroke-linecap="round"/>"""


def football(c, a):
    pent = lambda cx, cy, r, rot: " ".join(
        f"{cx + r * math.cos(math.radians(rot + 72 * k)):.1f},{cy + r * math.sin(math.radians(rot + 72 * k)):.1f}"
        for k in range(5))
    return f"""{shadow(rx=100)}
<circle cx="200" cy="200" r="120" fill="{WHITE}" stroke="{NAVY}" stroke-width="6"/>
<polygon points="{pent(200, 200, 40, -90)}" fill="{c}"/>
<polygon points="{pent(200, 102, 30, 90)}" fill="{c}"/>
<polygon points="{pent(290, 168, 30, 162)}" fill="{c}"/>
<polygon points="{pent(110, 168, 30, 18)}" fill="{c}"/>
<polygon points="{pent(258, 284, 30, 234)}" fill="{c}"/>
<polygon points="{pent(142, 284, 30, -54)}" fill="{c}"/>
<circle cx="160" cy="150" r="16" fill="{a}" fill-opacity=".35"/>"""


def dumbbell(c, a):
    return f"""{shadow(rx=150, cy=300)}
<rect x="110" y="196" width="180" height="28" rx="10" fill="#8A9399"/>
<rect x="70" y="140" width="48" height="140" rx="14" fill="{c}"/>
<rect x="40" y="164" width="36" height="92" rx="12" fill="{dark(c, .2)}"/>
<rect x="282" y="140" width="48" height="140" rx="14" fill="{c}"/>
<rect x="324" y="164" width="36" height="92" rx="12" fill="{dark(c, .2)}"/>
<rect x="166" y="194" width="68" height="32" rx="8" fill="{a}"/>"""


def bicycle(c, a):
    return f"""{shadow(rx=160, cy=316)}
<circle cx="110" cy="250" r="66" fill="none" stroke="{NAVY}" stroke-width="12"/>
<circle cx="290" cy="250" r="66" fill="none" stroke="{NAVY}" stroke-width="12"/>
<path d="M110 250 L170 160 H270 L290 250 M170 160 L206 250 L270 160 M206 250 H110" fill="none" stroke="{c}" stroke-width="12" stroke-linejoin="round"/>
<path d="M150 140 H196" stroke="{NAVY}" stroke-width="12" stroke-linecap="round"/>
<path d="M270 160 L258 118 H290" fill="none" stroke="{NAVY}" stroke-width="10" stroke-linecap="round"/>
<circle cx="206" cy="250" r="16" fill="{a}"/>"""


def teddy(c, a):
    return f"""{shadow(rx=110)}
<circle cx="136" cy="94" r="34" fill="{c}"/><circle cx="264" cy="94" r="34" fill="{c}"/>
<circle cx="136" cy="94" r="18" fill="{light(c, .35)}"/><circle cx="264" cy="94" r="18" fill="{light(c, .35)}"/>
<ellipse cx="200" cy="266" rx="96" ry="78" fill="{c}"/>
<ellipse cx="200" cy="276" rx="56" ry="46" fill="{light(c, .35)}"/>
<circle cx="200" cy="146" r="80" fill="{c}"/>
<ellipse cx="200" cy="170" rx="36" ry="28" fill="{light(c, .35)}"/>
<circle cx="172" cy="134" r="9" fill="{NAVY}"/><circle cx="228" cy="134" r="9" fill="{NAVY}"/>
<ellipse cx="200" cy="160" rx="12" ry="9" fill="{NAVY}"/>
<path d="M160 218 Q200 250 240 218 L232 240 Q200 258 168 240z" fill="{a}"/>"""


def blocks(c, a):
    return f"""{shadow(rx=140)}
<rect x="70" y="220" width="110" height="110" rx="12" fill="{c}"/>
<rect x="200" y="220" width="110" height="110" rx="12" fill="{a}"/>
<rect x="136" y="100" width="110" height="110" rx="12" fill="{SAGE}"/>
<text x="125" y="298" font-family="Cairo" font-weight="700" font-size="70" text-anchor="middle" fill="{WHITE}">A</text>
<text x="255" y="298" font-family="Cairo" font-weight="700" font-size="70" text-anchor="middle" fill="{WHITE}">B</text>
<text x="191" y="178" font-family="Cairo" font-weight="700" font-size="70" text-anchor="middle" fill="{WHITE}">C</text>"""


def coffee(c, a):
    return f"""{shadow(rx=100)}
<path d="M130 90 H270 L290 330 H110z" fill="{c}"/>
<path d="M130 90 L150 60 H250 L270 90z" fill="{dark(c, .25)}"/>
<rect x="140" y="170" width="120" height="100" rx="10" fill="{a}"/>
<ellipse cx="186" cy="220" rx="14" ry="20" fill="#4A2E22" transform="rotate(-20 186 220)"/>
<ellipse cx="216" cy="220" rx="14" ry="20" fill="#4A2E22" transform="rotate(20 216 220)"/>
<path d="M140 110 L126 310" stroke="{WHITE}" stroke-opacity=".25" stroke-width="10" stroke-linecap="round"/>"""


def dates_box(c, a):
    dates = "".join(
        f'<ellipse cx="{110 + 45 * (k % 5)}" cy="{200 + 50 * (k // 5)}" rx="18" ry="26" fill="#6B3A1F"/>'
        f'<ellipse cx="{104 + 45 * (k % 5)}" cy="{192 + 50 * (k // 5)}" rx="5" ry="9" fill="#A0623A"/>'
        for k in range(10))
    return f"""{shadow(rx=150)}
<rect x="64" y="150" width="272" height="176" rx="18" fill="{c}"/>
<rect x="78" y="164" width="244" height="148" rx="10" fill="{light(c, .5)}"/>
{dates}
<path d="M56 140 H344 L330 110 H70z" fill="{a}"/>"""


def tea(c, a):
    return f"""{shadow(rx=100)}
<rect x="120" y="110" width="160" height="220" rx="16" fill="{c}"/>
<rect x="112" y="90" width="176" height="40" rx="12" fill="{dark(c, .25)}"/>
<rect x="140" y="170" width="120" height="110" rx="12" fill="{a}"/>
<path d="M200 196 C178 212 178 246 200 262 C222 246 222 212 200 196z" fill="{SAGE}"/>
<path d="M200 200 V258" stroke="{light(SAGE, .5)}" stroke-width="4"/>"""


def keyboard(c, a):
    keys = "".join(
        f'<rect x="{70 + 27 * i}" y="{168 + 30 * j}" width="21" height="22" rx="4" fill="{light(c, .15)}"/>'
        for j in range(3) for i in range(10))
    return f"""{shadow(rx=160, cy=300)}
<rect x="56" y="150" width="288" height="130" rx="16" fill="{dark(c, .25)}"/>
{keys}
<rect x="124" y="258" width="152" height="14" rx="5" fill="{a}"/>"""


def mouse(c, a):
    return f"""{shadow(rx=80)}
<rect x="134" y="90" width="132" height="236" rx="66" fill="{c}"/>
<path d="M200 90 V180" stroke="{dark(c, .3)}" stroke-width="5"/>
<path d="M134 180 H266" stroke="{dark(c, .2)}" stroke-width="4"/>
<rect x="192" y="120" width="16" height="34" rx="8" fill="{a}"/>
<path d="M154 200 Q150 260 176 300" stroke="{WHITE}" stroke-opacity=".3" stroke-width="10" fill="none" stroke-linecap="round"/>"""


def book(c, a):
    return f"""{shadow(rx=110)}
<path d="M110 68 H290 a12 12 0 0 1 12 12 V328 H122 a22 22 0 0 1 -22 -22 V80 z" fill="{dark(c, .25)}"/>
<rect x="118" y="60" width="180" height="254" rx="8" fill="{c}"/>
<path d="M118 300 H298 V332 H130 a12 12 0 0 1 -12 -12z" fill="#F4EFE2"/>
<path d="M118 300 H298" stroke="{dark(c, .3)}" stroke-width="4"/>
<rect x="118" y="60" width="18" height="240" fill="{dark(c, .2)}"/>
<rect x="158" y="100" width="104" height="12" rx="6" fill="{a}"/>
<rect x="170" y="122" width="80" height="8" rx="4" fill="{WHITE}" fill-opacity=".7"/>
<circle cx="210" cy="206" r="44" fill="{a}" fill-opacity=".9"/>
<path d="M186 206 Q210 170 234 206 Q210 242 186 206z" fill="{c}"/>
<rect x="176" y="268" width="68" height="6" rx="3" fill="{WHITE}" fill-opacity=".6"/>"""


def ebook(c, a):
    return f"""{shadow(rx=100)}
<rect x="106" y="56" width="188" height="280" rx="22" fill="{NAVY}"/>
<rect x="122" y="76" width="156" height="226" rx="6" fill="{c}"/>
<rect x="140" y="100" width="120" height="12" rx="6" fill="{a}"/>
<circle cx="200" cy="190" r="40" fill="{a}" fill-opacity=".85"/>
<path d="M178 190 Q200 158 222 190 Q200 222 178 190z" fill="{c}"/>
<rect x="140" y="254" width="120" height="8" rx="4" fill="{WHITE}" fill-opacity=".6"/>
<rect x="160" y="272" width="80" height="8" rx="4" fill="{WHITE}" fill-opacity=".4"/>
<circle cx="200" cy="320" r="7" fill="{light(NAVY, .3)}"/>"""


def course(c, a):
    return f"""{shadow(rx=140)}
<rect x="70" y="80" width="260" height="180" rx="18" fill="{c}"/>
<rect x="84" y="94" width="232" height="152" rx="8" fill="{NAVY}"/>
<circle cx="200" cy="170" r="44" fill="{a}"/>
<path d="M188 148 L222 170 L188 192z" fill="{WHITE}"/>
<rect x="170" y="260" width="60" height="40" fill="{dark(c, .2)}"/>
<rect x="130" y="296" width="140" height="18" rx="9" fill="{dark(c, .3)}"/>"""


def gift_card(c, a):
    return f"""{shadow(rx=150)}
<rect x="60" y="110" width="280" height="180" rx="20" fill="{c}"/>
<path d="M60 180 H340" stroke="{a}" stroke-width="22"/>
<path d="M250 110 V290" stroke="{a}" stroke-width="22"/>
<path d="M250 180 C210 130 200 170 250 180 C300 130 300 170 250 180z" fill="{light(a, .2)}" stroke="{dark(a, .2)}" stroke-width="4"/>
<rect x="86" y="228" width="110" height="14" rx="7" fill="{WHITE}" fill-opacity=".8"/>
<rect x="86" y="252" width="70" height="10" rx="5" fill="{WHITE}" fill-opacity=".5"/>"""


def rug(c, a):
    return f"""{shadow(rx=160, cy=316)}
<rect x="60" y="90" width="280" height="220" rx="6" fill="{c}"/>
<rect x="80" y="110" width="240" height="180" fill="none" stroke="{a}" stroke-width="10"/>
<path d="M200 140 L260 200 L200 260 L140 200z" fill="{a}"/>
<path d="M200 170 L230 200 L200 230 L170 200z" fill="{c}"/>
<g stroke="{a}" stroke-width="4">{''.join(f'<path d="M{70 + 14 * i} 310v14M{70 + 14 * i} 76v14"/>' for i in range(20))}</g>"""


# Not goods of the catalogue: the delivery news' banner draws them.
def lorry(c, a):
    return f"""{shadow(rx=165, cy=326)}
<rect x="34" y="110" width="226" height="170" rx="16" fill="{c}"/>
<path d="M260 158 H322 Q338 158 348 172 L372 208 Q378 218 378 230 V280 H260z" fill="{dark(c, .2)}"/>
<path d="M276 174 H318 L346 214 H276z" fill="{light(c, .6)}"/>
<rect x="66" y="146" width="96" height="70" rx="8" fill="{a}"/>
<path d="M114 146 V216" stroke="{dark(a, .2)}" stroke-width="10"/>
<circle cx="104" cy="292" r="34" fill="{NAVY}"/><circle cx="104" cy="292" r="14" fill="{a}"/>
<circle cx="304" cy="292" r="34" fill="{NAVY}"/><circle cx="304" cy="292" r="14" fill="{a}"/>"""


def parcel(c, a):
    return f"""{shadow(rx=120)}
<path d="M90 146 L200 106 L310 146 V296 L200 336 L90 296z" fill="{c}"/>
<path d="M90 146 L200 186 L310 146" fill="none" stroke="{dark(c, .25)}" stroke-width="6" stroke-linejoin="round"/>
<path d="M200 186 V336" stroke="{dark(c, .25)}" stroke-width="6"/>
<path d="M145 126 L255 166 V214" fill="none" stroke="{a}" stroke-width="18"/>"""


KINDS = {
    "headphones": headphones, "phone": phone, "tablet": tablet, "laptop": laptop,
    "speaker": speaker, "camera": camera, "watch": watch, "mug": mug, "kettle": kettle,
    "teapot": teapot, "shirt": shirt, "tshirt": tshirt, "abaya": abaya, "dress": dress,
    "shoe": shoe, "bag": bag, "backpack": backpack, "sunglasses": sunglasses,
    "perfume": perfume, "cream": cream, "lamp": lamp, "floor_lamp": floor_lamp,
    "plant": plant, "chair": chair, "cushion": cushion, "bottle": bottle,
    "football": football, "dumbbell": dumbbell, "bicycle": bicycle, "teddy": teddy,
    "blocks": blocks, "coffee": coffee, "dates": dates_box, "tea": tea,
    "keyboard": keyboard, "mouse": mouse, "book": book, "ebook": ebook,
    "course": course, "gift_card": gift_card, "rug": rug,
    "lorry": lorry, "parcel": parcel,
}

# The views of a product's gallery: the front picture, then other angles.
VIEWS = {
    "front": "",
    "turned": 'transform="translate(400 0) scale(-1 1) rotate(-10 200 210)"',
    "close": 'transform="translate(-100 -110) scale(1.5)"',
    "tilted": 'transform="rotate(12 200 210) translate(0 -6)"',
}


def product_svg(kind, colour, accent=GOLD, background=BACKGROUNDS[0], view="front", size=400, photo=False):
    """One product picture: a soft background, the object, an optional camera view.

    `photo` draws a table top and a window light behind it, as a customer's own photo.
    """
    body = KINDS[kind](colour, accent)
    if photo:
        back = (f'<rect width="400" height="400" fill="#E9E1D3"/>'
                f'<rect x="250" y="20" width="120" height="150" fill="{WHITE}" fill-opacity=".55"/>'
                f'<rect width="400" height="130" y="270" fill="#B58B61"/>'
                f'<rect width="400" height="6" y="270" fill="#9C7550"/>')
    else:
        back = (f'<rect width="400" height="400" fill="{background}"/>'
                f'<circle cx="330" cy="70" r="120" fill="{WHITE}" fill-opacity=".45"/>'
                f'<circle cx="60" cy="360" r="90" fill="{WHITE}" fill-opacity=".35"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 400 400">'
            f'{back}<g {VIEWS[view]}>{body}</g></svg>')


def icon_svg(kind, colour, accent=GOLD, ring=TEAL, size=200):
    """A category or sub-category icon: the object on a light disc, transparent outside."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 400 400">'
            f'<circle cx="200" cy="200" r="196" fill="{light(ring, .86)}"/>'
            f'<circle cx="200" cy="200" r="190" fill="none" stroke="{light(ring, .6)}" stroke-width="6"/>'
            f'<g transform="translate(40 36) scale(.8)">{KINDS[kind](colour, accent)}</g></svg>')


# --- marks of brands and shops ---------------------------------------------------------

def _mark(shape, fg, bg):
    """A simple geometric mark drawn inside a 0..100 box."""
    marks = {
        "ring": f'<circle cx="50" cy="50" r="30" fill="none" stroke="{fg}" stroke-width="12"/>',
        "bolt": f'<path d="M58 12 L26 56 H48 L40 88 L74 42 H52z" fill="{fg}"/>',
        "leaf": f'<path d="M20 80 C20 30 60 18 84 16 C84 50 70 82 20 80z" fill="{fg}"/><path d="M20 80 L62 38" stroke="{bg}" stroke-width="5"/>',
        "wave": f'<path d="M10 60 Q30 30 50 60 T90 60" fill="none" stroke="{fg}" stroke-width="12" stroke-linecap="round"/><path d="M10 36 Q30 6 50 36 T90 36" fill="none" stroke="{fg}" stroke-width="7" stroke-linecap="round" stroke-opacity=".6"/>',
        "star": f'<path d="M50 8 L61 38 L93 39 L68 59 L77 90 L50 72 L23 90 L32 59 L7 39 L39 38z" fill="{fg}"/>',
        "diamond": f'<path d="M50 8 L90 50 L50 92 L10 50z" fill="{fg}"/><path d="M50 30 L70 50 L50 70 L30 50z" fill="{bg}"/>',
        "sun": f'<circle cx="50" cy="50" r="20" fill="{fg}"/>' + "".join(
            f'<path d="M{50 + 28 * math.cos(math.radians(k * 45)):.1f} {50 + 28 * math.sin(math.radians(k * 45)):.1f} L{50 + 42 * math.cos(math.radians(k * 45)):.1f} {50 + 42 * math.sin(math.radians(k * 45)):.1f}" stroke="{fg}" stroke-width="8" stroke-linecap="round"/>'
            for k in range(8)),
        "moon": f'<path d="M64 12 A40 40 0 1 0 88 68 A32 32 0 1 1 64 12z" fill="{fg}"/>',
        "drop": f'<path d="M50 8 C70 38 80 52 80 64 A30 30 0 0 1 20 64 C20 52 30 38 50 8z" fill="{fg}"/>',
        "hex": f'<path d="M50 6 L88 28 V72 L50 94 L12 72 V28z" fill="none" stroke="{fg}" stroke-width="10" stroke-linejoin="round"/><circle cx="50" cy="50" r="12" fill="{fg}"/>',
        "arrow": f'<path d="M14 70 L50 30 L86 70" fill="none" stroke="{fg}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/><path d="M30 86 H70" stroke="{fg}" stroke-width="10" stroke-linecap="round"/>',
        "bars": "".join(f'<rect x="{14 + 20 * k}" y="{70 - 14 * k}" width="14" height="{16 + 14 * k}" rx="4" fill="{fg}"/>' for k in range(4)),
        "palm": f'<path d="M48 92 Q50 60 46 40" stroke="{fg}" stroke-width="8" fill="none" stroke-linecap="round"/>'
                f'<path d="M46 40 Q20 20 6 36 Q26 30 46 40 Q34 12 50 4 Q52 24 46 40 Q70 14 92 26 Q66 28 46 40 Q76 40 86 62 Q64 46 46 40z" fill="{fg}"/>',
        "crown": f'<path d="M12 76 L18 28 L38 50 L50 18 L62 50 L82 28 L88 76z" fill="{fg}"/><rect x="12" y="80" width="76" height="10" rx="4" fill="{fg}"/>',
        "knot": f'<circle cx="36" cy="50" r="24" fill="none" stroke="{fg}" stroke-width="10"/><circle cx="64" cy="50" r="24" fill="none" stroke="{fg}" stroke-width="10" stroke-opacity=".7"/>',
    }
    return marks[shape]


MARKS = ["ring", "bolt", "leaf", "wave", "star", "diamond", "sun", "moon", "drop", "hex",
         "arrow", "bars", "palm", "crown", "knot"]


def _font_size(text, width, start):
    """Cairo's Latin letters are roughly 0.55 em wide; shrink long words to fit."""
    return min(start, int(width / (0.58 * max(1, len(text)))))


def brand_logo_svg(name, shape, fg, bg, size=300):
    """A brand's logo: its mark above its word mark, on a rounded square."""
    fs = _font_size(name, 250, 52)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 300 300">'
            f'<rect width="300" height="300" rx="40" fill="{bg}"/>'
            f'<g transform="translate(86 34) scale(1.28)">{_mark(shape, fg, bg)}</g>'
            f'<text x="150" y="246" font-family="Cairo" font-weight="700" font-size="{fs}" '
            f'text-anchor="middle" fill="{fg}">{name}</text></svg>')


def shop_logo_svg(letter, shape, fg, bg, size=300):
    """A shop's logo: a round badge with its mark and a monogram."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 300 300">'
            f'<rect width="300" height="300" fill="{bg}"/>'
            f'<circle cx="150" cy="150" r="118" fill="none" stroke="{fg}" stroke-width="8" stroke-opacity=".45"/>'
            f'<g transform="translate(96 54) scale(1.08)">{_mark(shape, fg, bg)}</g>'
            f'<text x="150" y="238" font-family="Cairo" font-weight="700" font-size="64" '
            f'text-anchor="middle" fill="{fg}">{letter}</text></svg>')


def banner_svg(colour, accent, kinds, shape, width=1000, height=300, seed=0):
    """A shop or promotion banner: a colour field with soft shapes and a row of its goods."""
    c2 = dark(colour, .35)
    items = []
    n = len(kinds)
    for i, kind in enumerate(kinds):
        x = 420 + i * (560 / max(1, n)) - 40
        scale = 0.62 if i % 2 == 0 else 0.52
        y = 40 if i % 2 == 0 else 70
        items.append(f'<g transform="translate({x:.0f} {y}) scale({scale})">'
                     f'{KINDS[kind](kind_colour(kind, seed + i, avoid=colour), accent)}</g>')
    dots = "".join(
        f'<circle cx="{(seed * 97 + k * 131) % 380 + 20}" cy="{(seed * 53 + k * 71) % 260 + 20}" r="{3 + k % 4}" '
        f'fill="{accent}" fill-opacity=".5"/>' for k in range(14))
    # Drawn on a 1000 wide field; a taller picture gets a taller field with the
    # drawing centred in it and the wave kept at the bottom.
    vh = round(1000 * height / width)
    top = (vh - 300) / 2
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 1000 {vh}">'
            f'<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">'
            f'<stop offset="0" stop-color="{colour}"/><stop offset="1" stop-color="{c2}"/></linearGradient></defs>'
            f'<rect width="1000" height="{vh}" fill="url(#g)"/>'
            f'<circle cx="860" cy="-40" r="260" fill="{WHITE}" fill-opacity=".08"/>'
            f'<circle cx="120" cy="{vh + 30}" r="200" fill="{WHITE}" fill-opacity=".07"/>'
            f'<path d="M0 {vh - 50} Q250 {vh - 100} 500 {vh - 50} T1000 {vh - 60} V{vh} H0z" fill="{accent}" fill-opacity=".25"/>'
            f'<g transform="translate(0 {top:g})">'
            f'{dots}<g transform="translate(60 70) scale(1.6)" opacity=".9">{_mark(shape, accent, colour)}</g>'
            f'{"".join(items)}</g></svg>')


PERSON_SHIRTS = [TEAL, GOLD_DARK, SAGE, NAVY, "#A8553F", "#6C5B8E", "#3F7F9E", "#8E6C3F"]
PERSON_SKIN = ["#E8C4A0", "#C99872", "#A9764E", "#F1D3B6", "#8A5A3B"]


def avatar_svg(index, size=200, scarf=False):
    """A person's picture: head and shoulders on a tinted square."""
    shirt_c = PERSON_SHIRTS[index % len(PERSON_SHIRTS)]
    skin = PERSON_SKIN[(index * 3) % len(PERSON_SKIN)]
    bg = BACKGROUNDS[index % len(BACKGROUNDS)]
    hair = ["#2B1D14", "#4A3222", "#1A1A1A", "#6B4A2E"][index % 4]
    scarf_c = dark(shirt_c, .15)
    if scarf:
        behind = (f'<circle cx="100" cy="100" r="54" fill="{scarf_c}"/>'
                  f'<path d="M46 120 Q100 190 154 120 V150 H46z" fill="{scarf_c}"/>')
        above = f'<path d="M60 88 a40 40 0 0 1 80 0 q-40 -22 -80 0z" fill="{scarf_c}"/>'
    else:
        behind = ""
        above = f'<path d="M56 92 a44 44 0 0 1 88 0 q-20 -18 -44 -14 q-24 -4 -44 14z" fill="{hair}"/>'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 200 200">'
            f'<rect width="200" height="200" fill="{bg}"/>'
            f'<path d="M30 200 a70 64 0 0 1 140 0z" fill="{shirt_c}"/>'
            f'{behind}<circle cx="100" cy="96" r="40" fill="{skin}"/>{above}'
            f'<circle cx="86" cy="98" r="4" fill="{NAVY}"/><circle cx="114" cy="98" r="4" fill="{NAVY}"/>'
            f'<path d="M88 116 q12 9 24 0" fill="none" stroke="{NAVY}" stroke-width="3" stroke-linecap="round"/>'
            f'</svg>')


def kind_colour(kind, seed, avoid=None):
    """A plausible colour for a kind's goods on a banner, never the banner's own."""
    palette = [GOLD, "#E9E4DA", "#A8553F", "#D6CFC4", "#C98B6B", "#E2C87A"]
    if avoid is not None:
        palette = [c for c in palette if c.upper() != avoid.upper()]
    return palette[(hash_text(kind) + seed) % len(palette)]


def hash_text(text):
    """A stable small hash (Python's own hash changes between runs)."""
    h = 0
    for ch in text:
        h = (h * 31 + ord(ch)) % 1000003
    return h


def pdf_preview(title, lines):
    """A small two-page PDF with a title and sample text, in the PDF core font Helvetica."""
    def esc(t):
        return t.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")

    pages = []
    pages.append("BT /F1 26 Tf 60 720 Td (" + esc(title) + ") Tj ET\n"
                 "BT /F1 12 Tf 60 690 Td (Sample pages) Tj ET\n"
                 "0.106 0.357 0.439 rg 60 640 475 6 re f\n")
    body = "BT /F1 12 Tf 60 600 Td 16 TL\n" + "".join("(" + esc(l) + ") '\n" for l in lines) + "ET\n"
    pages.append(body)
    objects = ["<< /Type /Catalog /Pages 2 0 R >>",
               "<< /Type /Pages /Kids [" + " ".join(f"{4 + 2 * i} 0 R" for i in range(len(pages)))
               + f"] /Count {len(pages)} >>",
               "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"]
    for i, content in enumerate(pages):
        objects.append(f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] "
                       f"/Resources << /Font << /F1 3 0 R >> >> /Contents {5 + 2 * i} 0 R >>")
        data = content.encode("latin-1")
        objects.append(f"<< /Length {len(data)} >>\nstream\n{content}endstream")
    out = b"%PDF-1.4\n"
    offsets = []
    for n, obj in enumerate(objects, start=1):
        offsets.append(len(out))
        out += f"{n} 0 obj\n{obj}\nendobj\n".encode("latin-1")
    xref = len(out)
    out += f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n".encode("latin-1")
    out += "".join(f"{o:010d} 00000 n \n" for o in offsets).encode("latin-1")
    out += (f"trailer\n<< /Size {len(objects) + 1} /Root 1 0 R >>\nstartxref\n{xref}\n%%EOF\n").encode("latin-1")
    return out
