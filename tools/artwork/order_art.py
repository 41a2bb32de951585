#!/usr/bin/env python3
"""Writes the SVG material of the sample shop's order files into a folder:
invoice-shop.svg, invoice-seller.svg and receipt-pos.svg (the invoices the shop
answers as byte arrays), after-sell-gift-card.svg (the code a seller uploads after
the sale of a gift card), and proof-door.svg, proof-handover.svg (the photos a
delivery man takes as proof of delivery).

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
    }
    for name, text in files.items():
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
