#!/usr/bin/python3
"""Builds assets/data/countries.json, the country list of the phone-code picker.

Sources (Debian packages):
  * iso-codes            /usr/share/iso-codes/json/iso_3166-1.json (codes, English names)
                         /usr/share/locale/ar/LC_MESSAGES/iso_3166-1.mo (Arabic names)
  * python3-phonenumbers phonenumbers.country_code_for_region (dial codes)

Output: a JSON array of {"name", "code", "dial_code", "name_ar"} sorted by the
English name (accents ignored), so the list opens with Afghanistan.
The English "name" is what the picker shows and matches; "name_ar" is extra.

Usage: tools/artwork/make_countries.py [output-path]
"""
import gettext
import json
import os
import sys
import unicodedata

import phonenumbers

ISO_JSON = "/usr/share/iso-codes/json/iso_3166-1.json"
LOCALE_DIR = "/usr/share/locale"

# Friendlier English names for entries whose ISO short name reads like an index entry.
NAME_OVERRIDES = {
    "BN": "Brunei",
    "CD": "Democratic Republic of the Congo",
    "CG": "Republic of the Congo",
    "FK": "Falkland Islands",
    "FM": "Micronesia",
    "PS": "Palestine",
    "RU": "Russia",
    "VA": "Vatican City",
    "VG": "British Virgin Islands",
    "VI": "U.S. Virgin Islands",
}

# Arabic names where the catalogue's translation is an index-style form.
NAME_AR_OVERRIDES = {
    "BO": "بوليفيا",
    "CD": "جمهورية الكونغو الديمقراطية",
    "CG": "جمهورية الكونغو",
    "FM": "ميكرونيزيا",
    "IR": "إيران",
    "KP": "كوريا الشمالية",
    "KR": "كوريا الجنوبية",
    "LA": "لاوس",
    "MD": "مولدوفا",
    "PS": "فلسطين",
    "RU": "روسيا",
    "SY": "سوريا",
    "TR": "تركيا",
    "TW": "تايوان",
    "TZ": "تنزانيا",
    "VA": "الفاتيكان",
    "VE": "فنزويلا",
    "VN": "فيتنام",
}

# Territories without a calling code of their own in the phone-number data:
# the code that serves them in practice.
DIAL_FALLBACK = {
    "AQ": 672,  # Antarctica (Australian external territories range)
    "BV": 47,   # Bouvet Island (Norway)
    "GS": 500,  # South Georgia (shares the Falklands code)
    "HM": 672,  # Heard Island and McDonald Islands
    "PN": 64,   # Pitcairn (New Zealand range)
    "TF": 262,  # French Southern Territories (Réunion range)
    "UM": 1,    # U.S. Minor Outlying Islands
}

# Not in ISO 3166-1 but has its own calling code.
EXTRA = [
    {"alpha_2": "XK", "name": "Kosovo", "name_ar": "كوسوفو"},
]


def sort_key(name):
    plain = unicodedata.normalize("NFKD", name)
    plain = "".join(ch for ch in plain if not unicodedata.combining(ch))
    return (plain.casefold(), name)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "data", "countries.json")

    with open(ISO_JSON, encoding="utf-8") as fh:
        entries = json.load(fh)["3166-1"]
    try:
        ar = gettext.translation("iso_3166-1", localedir=LOCALE_DIR, languages=["ar"])
    except OSError:
        ar = None

    def arabic(entry, code):
        if code in NAME_AR_OVERRIDES:
            return NAME_AR_OVERRIDES[code]
        if ar is None:
            return None
        for key in (entry.get("common_name"), entry["name"]):
            if key:
                text = ar.gettext(key)
                if text != key:
                    return text
        return None

    countries = []
    for e in entries + EXTRA:
        code = e["alpha_2"]
        dial = phonenumbers.country_code_for_region(code) or DIAL_FALLBACK.get(code)
        if not dial:
            print(f"skipped {code} {e['name']}: no calling code", file=sys.stderr)
            continue
        name = NAME_OVERRIDES.get(code) or e.get("common_name") or e["name"]
        item = {"name": name, "code": code, "dial_code": f"+{dial}"}
        name_ar = e.get("name_ar") or arabic(e, code)
        if name_ar:
            item["name_ar"] = name_ar
        countries.append(item)

    countries.sort(key=lambda c: sort_key(c["name"]))
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "w", encoding="utf-8") as fh:
        # One country a line: easy to read and to diff.
        fh.write("[\n")
        fh.write(",\n".join("  " + json.dumps(c, ensure_ascii=False) for c in countries))
        fh.write("\n]\n")
    print(f"{out}: {len(countries)} countries")


if __name__ == "__main__":
    main()
