#!/usr/bin/env python3
"""Writes the SVG material of the sample shop's order files into a folder:
invoice-shop.svg, invoice-seller.svg and receipt-pos.svg (the invoices the shop
answers as byte arrays), after-sell-gift-card.svg (the code a seller uploads after
the sale of a gift card), proof-door.svg, proof-handover.svg (the photos a
delivery man takes as proof of delivery), and refund-cracked-screen.svg,
refund-parcel-label.svg (a customer's photos sent with a refund request).

Usage: order_art.py FOLDER"""
import os
import sys

TEAL = "#1B5B70"
NAVY = "#102D40"
GOLD = "#C9AE53"
SAGE = "#648475"
PAPER = "#FBF7EC"
FONT = "Cairo, Noto Sans"


def invoice(title, subtitle, rows, totals, note):
    """An A4 page (595 x 842 points) of our own invoice layout."""
    lines = []
    y = 300
    for name, qty, amount in rows:
        lines.append(f'<text x="60" y="{y}" font-family="{FONT}" font-size="13" fill="{NAVY}">{name}</text>')
        lines.append(f'<text x="380" y="{y}" text-anchor="end" font-family="{FONT}" font-size="13" fill="{NAVY}">{qty}</text>')
        lines.append(f'<text x="535" y="{y}" text-anchor="end" font-family="{FONT}" font-size="13" fill="{NAVY}">{amount}</text>')
        lines.append(f'<path d="M60 {y + 12}h475" stroke="{SAGE}" stroke-opacity="0.3"/>')
        y += 34
    y += 20
    for label, amount, strong in totals:
        weight = "700" if strong else "400"
        lines.append(f'<text x="380" y="{y}" text-anchor="end" font-family="{FONT}" font-size="13" font-weight="{weight}" fill="{TEAL}">{label}</text>')
        lines.append(f'<text x="535" y="{y}" text-anchor="end" font-family="{FONT}" font-size="13" font-weight="{weight}" fill="{NAVY}">{amount}</text>')
        y += 24
    body = "\n".join(lines)
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="595" height="842" viewBox="0 0 595 842">
<rect width="595" height="842" fill="white"/>
<rect width="595" height="120" fill="{TEAL}"/>
<path d="M0 120h595" stroke="{GOLD}" stroke-width="6"/>
<g transform="translate(60 34)">
<rect width="52" height="52" rx="12" fill="white" opacity="0.15"/>
<path d="M14 20h24l-2 22H16z" fill="none" stroke="white" stroke-width="3" stroke-linejoin="round"/>
<path d="M20 20a6 6 0 0 1 12 0" fill="none" stroke="{GOLD}" stroke-width="3" stroke-linecap="round"/>
</g>
<text x="130" y="68" font-family="{FONT}" font-size="26" font-weight="700" fill="white">Qorvel</text>
<text x="535" y="62" text-anchor="end" font-family="{FONT}" font-size="22" font-weight="700" fill="white">{title}</text>
<text x="535" y="88" text-anchor="end" font-family="{FONT}" font-size="12" fill="white" opacity="0.85">{subtitle}</text>
<text x="60" y="180" font-family="{FONT}" font-size="12" fill="{SAGE}">Billed to</text>
<text x="60" y="200" font-family="{FONT}" font-size="14" font-weight="700" fill="{NAVY}">Sample Customer</text>
<text x="60" y="218" font-family="{FONT}" font-size="12" fill="{NAVY}">Street 52, house 14, Karrada, Baghdad</text>
<rect x="60" y="250" width="475" height="28" rx="6" fill="{PAPER}"/>
<text x="72" y="269" font-family="{FONT}" font-size="12" font-weight="700" fill="{TEAL}">Item</text>
<text x="380" y="269" text-anchor="end" font-family="{FONT}" font-size="12" font-weight="700" fill="{TEAL}">Qty</text>
<text x="523" y="269" text-anchor="end" font-family="{FONT}" font-size="12" font-weight="700" fill="{TEAL}">Amount</text>
{body}
<path d="M60 770h475" stroke="{GOLD}" stroke-width="2"/>
<text x="297" y="795" text-anchor="middle" font-family="{FONT}" font-size="11" fill="{SAGE}">{note}</text>
</svg>
'''


def gift_card():
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="595" height="842" viewBox="0 0 595 842">
<rect width="595" height="842" fill="{PAPER}"/>
<rect x="90" y="180" width="415" height="250" rx="22" fill="{TEAL}"/>
<circle cx="450" cy="230" r="90" fill="white" opacity="0.08"/>
<path d="M90 330h415" stroke="{GOLD}" stroke-width="10"/>
<text x="130" y="250" font-family="{FONT}" font-size="30" font-weight="700" fill="white">Qorvel Gift Card</text>
<text x="130" y="290" font-family="{FONT}" font-size="18" fill="white" opacity="0.9">Worth $50 in the Qorvel sample shop</text>
<text x="130" y="395" font-family="monospace" font-size="24" font-weight="700" fill="white">QRVL-SAMP-LE50-0001</text>
<text x="297" y="500" text-anchor="middle" font-family="{FONT}" font-size="14" fill="{NAVY}">Enter the code at checkout. This card is a sample and has no value.</text>
</svg>
'''


def proof(handover):
    """A delivery photo: a parcel at a door, or held out by the delivery man."""
    if handover:
        scene = f'''<rect width="400" height="400" fill="#DCE7E3"/>
<rect y="290" width="400" height="110" fill="#B9C9C2"/>
<path d="M70 400 C90 300 150 260 200 262 C250 260 310 300 330 400z" fill="{TEAL}"/>
<circle cx="200" cy="190" r="52" fill="#C68F6B"/>
<path d="M146 178 C150 130 250 130 254 178 C240 160 160 160 146 178z" fill="{NAVY}"/>
<rect x="130" y="250" width="140" height="100" rx="8" fill="#C9A36B"/>
<path d="M200 250v100M130 290h140" stroke="{GOLD}" stroke-width="10"/>
<path d="M110 330 C120 300 140 296 150 300M290 330 C280 300 260 296 250 300" stroke="#C68F6B" stroke-width="22" stroke-linecap="round" fill="none"/>'''
    else:
        scene = f'''<rect width="400" height="400" fill="#EDE6D6"/>
<rect x="110" y="40" width="180" height="300" rx="6" fill="{TEAL}"/>
<rect x="128" y="60" width="144" height="120" rx="4" fill="{NAVY}" opacity="0.35"/>
<rect x="128" y="196" width="144" height="120" rx="4" fill="{NAVY}" opacity="0.35"/>
<circle cx="262" cy="200" r="7" fill="{GOLD}"/>
<rect y="340" width="400" height="60" fill="#CBBFA6"/>
<rect x="60" y="270" width="120" height="90" rx="6" fill="#C9A36B"/>
<path d="M120 270v90M60 305h120" stroke="{GOLD}" stroke-width="9"/>
<rect x="76" y="318" width="40" height="22" rx="2" fill="white" opacity="0.85"/>
<path d="M300 350h70" stroke="{SAGE}" stroke-width="8" stroke-linecap="round"/>'''
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400" viewBox="0 0 400 400">
{scene}
</svg>
'''


def refund_photo(label):
    """A customer's photo for a refund: the tablet with its cracked screen, or the
    parcel's label."""
    if label:
        scene = f'''<rect width="400" height="400" fill="#D9CBB0"/>
<rect x="30" y="60" width="340" height="280" rx="10" fill="#C9A36B"/>
<path d="M30 200h340" stroke="#B48E57" stroke-width="6"/>
<rect x="80" y="110" width="240" height="170" rx="8" fill="white"/>
<rect x="100" y="130" width="120" height="16" rx="4" fill="{NAVY}"/>
<rect x="100" y="160" width="200" height="10" rx="3" fill="{SAGE}" opacity="0.8"/>
<rect x="100" y="180" width="170" height="10" rx="3" fill="{SAGE}" opacity="0.8"/>
<g fill="{NAVY}">
<rect x="100" y="210" width="4" height="50"/><rect x="110" y="210" width="8" height="50"/>
<rect x="124" y="210" width="3" height="50"/><rect x="132" y="210" width="6" height="50"/>
<rect x="144" y="210" width="4" height="50"/><rect x="153" y="210" width="9" height="50"/>
<rect x="168" y="210" width="3" height="50"/><rect x="176" y="210" width="6" height="50"/>
<rect x="188" y="210" width="4" height="50"/><rect x="198" y="210" width="8" height="50"/>
</g>
<rect x="236" y="206" width="64" height="58" rx="6" fill="{GOLD}"/>
<path d="M250 236l10 10 26-26" stroke="white" stroke-width="7" fill="none" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M40 330 C120 300 200 345 270 318 L300 340 L252 352 C180 370 100 350 40 360z" fill="#9C7A45" opacity="0.55"/>'''
    else:
        scene = f'''<rect width="400" height="400" fill="#E6E0D4"/>
<rect y="300" width="400" height="100" fill="#CFC4AE"/>
<rect x="70" y="50" width="260" height="320" rx="22" fill="{NAVY}"/>
<rect x="86" y="72" width="228" height="276" rx="8" fill="{TEAL}"/>
<circle cx="200" cy="361" r="5" fill="#3D5566"/>
<path d="M140 72 L178 150 L150 190 L210 236 L188 290 L226 348" stroke="white" stroke-width="3" fill="none" opacity="0.9"/>
<path d="M178 150 L240 130 L314 150M150 190 L86 210M210 236 L280 260 L314 250M188 290 L120 320" stroke="white" stroke-width="2" fill="none" opacity="0.75"/>
<circle cx="178" cy="150" r="10" fill="white" opacity="0.35"/>
<path d="M86 72 L150 72 L86 140z" fill="white" opacity="0.08"/>'''
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400" viewBox="0 0 400 400">
{scene}
</svg>
'''


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    files = {
        "invoice-shop.svg": invoice(
            "INVOICE", "Qorvel, the shop's own goods",
            [("Kufa Arabica Coffee Beans 1 kg", "2", "$37.00"), ("Ceylon Black Tea 500 g", "1", "$7.25"),
             ("Qorvel Ceramic Mug Set", "1", "$8.10")],
            [("Sub total", "$52.35", False), ("Shipping", "$5.00", False), ("Total", "$57.35", True)],
            "A sample invoice of the Qorvel sample shop. It stands for every order of the shop's own goods."),
        "invoice-seller.svg": invoice(
            "INVOICE", "Sold by a seller of the Qorvel marketplace",
            [("Orbit Smart Watch S3", "1", "$149.00"), ("Sanad Silent Mouse", "1", "$19.99")],
            [("Sub total", "$168.99", False), ("Shipping", "$4.00", False), ("Total", "$172.99", True)],
            "A sample invoice of the Qorvel sample shop. It stands for every order of a seller's goods."),
        "receipt-pos.svg": invoice(
            "RECEIPT", "Paid at the shop's till",
            [("Sanad Mechanical Keyboard", "1", "$69.00"), ("Sanad Silent Mouse", "2", "$39.98")],
            [("Sub total", "$108.98", False), ("Extra discount", "-$10.90", False), ("Total", "$98.08", True),
             ("Paid", "$100.00", False), ("Change", "$1.92", False)],
            "A sample receipt of the Qorvel sample shop. It stands for every order made at a till."),
        "after-sell-gift-card.svg": gift_card(),
        "proof-door.svg": proof(False),
        "proof-handover.svg": proof(True),
        "refund-cracked-screen.svg": refund_photo(False),
        "refund-parcel-label.svg": refund_photo(True),
    }
    for name, text in files.items():
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
