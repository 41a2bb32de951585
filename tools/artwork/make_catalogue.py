#!/usr/bin/env python3
"""Builds the sample shop's catalogue and its pictures.

    tools/artwork/make_catalogue.py              writes tests/fixtures/sample/catalogue.json
    tools/artwork/make_catalogue.py --pictures   also renders tests/fixtures/images/catalogue/
    tools/artwork/make_catalogue.py --check      exits 1 when catalogue.json differs from what
                                                 this script writes (nothing is written)

The output is the same on every run: no clock, no randomness, no hash seeds.
Texts that the shop translates are written {"en": ..., "ar": ...}; a server replaces
each such object by the text of the request's language (see tests/fixtures/sample/README.md).
Pictures need rsvg-convert (Debian librsvg2-bin) and the Cairo font of assets/fonts.
"""

import argparse
import datetime
import json
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import catalogue_art as art  # noqa: E402

ORIGIN = "https://sample.qorvel.invalid"
STORAGE = ORIGIN + "/storage/app/public/"
CATALOGUE = os.path.join(ROOT, "tests", "fixtures", "sample", "catalogue.json")
PICTURES = os.path.join(ROOT, "tests", "fixtures", "images", "catalogue")
# Every date of the catalogue is written as seen on this day; shop vacations also carry
# their offsets in days so that a server can move them around its own today.
REFERENCE_DATE = "2025-06-01"

# Files to produce: path under PICTURES -> (kind of file, payload, width, height).
FILES = {}


def T(en, ar):
    return {"en": en, "ar": ar}


def picture(rel, svg, w, h):
    FILES[rel] = ("svg", svg, w, h)
    return image_ref(rel)


def image_ref(rel):
    return {"key": rel.rsplit("/", 1)[-1], "path": STORAGE + rel, "status": 200}


def missing_ref(key=None):
    """What the backend sends for a file it does not have."""
    return {"key": key, "path": None, "status": 404}


def stamp(day, hour=10, minute=0):
    """A server time stamp `day` days before the reference date."""
    t = datetime.date.fromisoformat(REFERENCE_DATE) - datetime.timedelta(days=day)
    return f"{t.isoformat()}T{hour:02d}:{minute:02d}:00.000000Z"


def date_from_reference(days):
    return (datetime.date.fromisoformat(REFERENCE_DATE) + datetime.timedelta(days=days)).isoformat()


# --- attributes, authors, publishing houses ---------------------------------------------

ATTRIBUTES = [
    {"id": 1, "name": T("Size", "المقاس"), "created_at": stamp(400), "updated_at": stamp(400)},
    {"id": 2, "name": T("Fabric", "القماش"), "created_at": stamp(400), "updated_at": stamp(400)},
    {"id": 3, "name": T("Storage", "السعة"), "created_at": stamp(400), "updated_at": stamp(400)},
]
ATTRIBUTE_BY_ID = {a["id"]: a for a in ATTRIBUTES}

AUTHORS = [
    (1, "Huda Al-Tamimi", "هدى التميمي"),
    (2, "Karim Nasser", "كريم ناصر"),
    (3, "Salma Yousif", "سلمى يوسف"),
    (4, "Omar Haddad", "عمر حداد"),
    (5, "Rana Al-Jubouri", "رنا الجبوري"),
    (6, "Yusuf Kamal", "يوسف كمال"),
]
PUBLISHING_HOUSES = [
    (1, "Dar Al-Warraq", "دار الوراق"),
    (2, "Two Rivers Press", "مطبعة الرافدين"),
    (3, "Little Lantern Books", "كتب الفانوس الصغير"),
    (4, "Qalam Academy", "أكاديمية قلم"),
]


def author_records(rows):
    return [{"id": i, "name": T(en, ar), "created_at": stamp(300 - i), "updated_at": stamp(300 - i)}
            for i, en, ar in rows]


# --- categories --------------------------------------------------------------------------
# (id, English, Arabic, icon kind, icon colour, sub-categories)
# a sub-category: (id, English, Arabic, icon kind, icon colour, sub-sub-categories)
CATEGORY_TREE = [
    (1, "Electronics", "الإلكترونيات", "phone", art.NAVY, [
        (11, "Phones & Tablets", "الهواتف والأجهزة اللوحية", "phone", art.TEAL,
         [(51, "Smartphones", "الهواتف الذكية"), (52, "Tablets", "الأجهزة اللوحية")]),
        (12, "Audio", "الصوتيات", "headphones", "#B83A3A",
         [(53, "Headphones", "سماعات الرأس"), (54, "Speakers", "مكبرات الصوت")]),
        (13, "Computers", "الحواسيب", "laptop", art.SAGE,
         [(55, "Laptops", "الحواسيب المحمولة"), (56, "Keyboards & Mice", "لوحات المفاتيح والفئران")]),
        (14, "Wearables", "الأجهزة القابلة للارتداء", "watch", art.TEAL, []),
        (15, "Cameras", "الكاميرات", "camera", "#6C5B8E", []),
    ]),
    (2, "Fashion", "الأزياء", "shirt", "#B83A3A", [
        (16, "Men", "الرجال", "shirt", art.TEAL,
         [(57, "Shirts", "القمصان"), (58, "T-shirts", "التيشيرتات")]),
        (17, "Women", "النساء", "abaya", art.NAVY,
         [(59, "Abayas", "العبايات"), (60, "Dresses", "الفساتين")]),
        (18, "Shoes", "الأحذية", "shoe", art.GOLD, []),
        (19, "Bags", "الحقائب", "bag", "#A8553F", []),
        (20, "Accessories", "الإكسسوارات", "sunglasses", art.NAVY,
         [(61, "Sunglasses", "النظارات الشمسية"), (62, "Watches", "الساعات")]),
    ]),
    (3, "Home & Kitchen", "المنزل والمطبخ", "kettle", art.GOLD, [
        (21, "Kitchen", "المطبخ", "mug", art.TEAL,
         [(63, "Mugs & Cups", "الأكواب والفناجين"), (64, "Kettles & Teapots", "الغلايات والأباريق")]),
        (22, "Lighting", "الإضاءة", "lamp", art.GOLD, []),
        (23, "Decor", "الديكور", "plant", "#D6CFC4",
         [(65, "Cushions & Rugs", "الوسائد والسجاد"), (66, "Plants & Pots", "النباتات والأصص")]),
        (24, "Furniture", "الأثاث", "chair", art.SAGE, []),
    ]),
    (4, "Books & Learning", "الكتب والتعلم", "book", art.TEAL, [
        (25, "E-books", "الكتب الإلكترونية", "ebook", art.GOLD,
         [(67, "Novels", "الروايات"), (68, "Science & Technology", "العلوم والتقنية"),
          (69, "Children's Books", "كتب الأطفال")]),
        (26, "Printed Books", "الكتب المطبوعة", "book", "#B83A3A", []),
        (27, "Courses & Gift Cards", "الدورات وبطاقات الهدايا", "course", art.SAGE, []),
    ]),
    (5, "Beauty & Care", "الجمال والعناية", "perfume", "#C98B8B", [
        (28, "Perfumes", "العطور", "perfume", art.GOLD, []),
        (29, "Skincare", "العناية بالبشرة", "cream", art.SAGE, []),
    ]),
    (6, "Sports & Outdoors", "الرياضة والهواء الطلق", "football", art.TEAL, [
        (30, "Fitness", "اللياقة البدنية", "dumbbell", art.NAVY, []),
        (31, "Football", "كرة القدم", "football", art.SAGE, []),
        (32, "Cycling & Outdoors", "الدراجات والرحلات", "bicycle", art.TEAL,
         [(70, "Bottles & Gear", "القوارير والمعدات")]),
    ]),
    (7, "Kids & Toys", "الأطفال والألعاب", "teddy", "#A8553F", [
        (33, "Toys", "الألعاب", "teddy", art.GOLD,
         [(71, "Soft Toys", "الألعاب المحشوة"), (72, "Learning Toys", "الألعاب التعليمية")]),
        (34, "Kids' Fashion", "أزياء الأطفال", "tshirt", art.TEAL, []),
    ]),
    (8, "Groceries", "البقالة", "coffee", art.SAGE, []),
]

# category id -> (top id, sub id or None, sub-sub id or None)
CATEGORY_PATH = {}
for top in CATEGORY_TREE:
    CATEGORY_PATH[top[0]] = (top[0], None, None)
    for sub in top[5]:
        CATEGORY_PATH[sub[0]] = (top[0], sub[0], None)
        for subsub in sub[5]:
            CATEGORY_PATH[subsub[0]] = (top[0], sub[0], subsub[0])


def slugify(text):
    out = []
    for ch in text.lower():
        if ch.isascii() and ch.isalnum():
            out.append(ch)
        elif out and out[-1] != "-":
            out.append("-")
    return "".join(out).strip("-")


def category_records():
    def base(cid, en, ar, parent, position, day):
        return {"id": cid, "name": T(en, ar), "slug": slugify(en), "icon": None, "parent_id": parent,
                "position": position, "created_at": stamp(day), "updated_at": stamp(day - 5)}

    tree = []
    for order, (cid, en, ar, kind, colour, subs) in enumerate(CATEGORY_TREE, start=1):
        rec = base(cid, en, ar, 0, 0, 420 - cid)
        rec["icon"] = f"{slugify(en)}.png"
        childes = []
        for sid, sen, sar, skind, scolour, subsubs in subs:
            srec = base(sid, sen, sar, cid, 1, 410 - sid)
            srec["icon"] = f"{slugify(sen)}.png"
            grand = [base(gid, gen, gar, sid, 2, 400 - gid) for gid, gen, gar in subsubs]
            # A sub-category without sub-sub-categories has no "childes" key at all.
            if grand:
                srec["childes"] = grand
            srec["icon_full_url"] = picture(f"category/{slugify(sen)}.png",
                                            art.icon_svg(skind, scolour, art.GOLD, ring=art.TEAL), 200, 200)
            childes.append(srec)
        rec["home_status"] = 1 if cid <= 6 else 0
        rec["priority"] = order
        rec["childes"] = childes
        rec["icon_full_url"] = picture(f"category/{slugify(en)}.png",
                                       art.icon_svg(kind, colour, art.GOLD, ring=art.GOLD if cid % 2 else art.TEAL),
                                       200, 200)
        tree.append(rec)
    return tree


# --- brands ------------------------------------------------------------------------------
# (id, English, Arabic, mark, foreground, background)
BRANDS = [
    (1, "Barq", "برق", "bolt", art.GOLD, art.NAVY),
    (2, "Qamar", "قمر", "moon", art.WHITE, art.TEAL),
    (3, "Noor", "نور", "sun", art.NAVY, "#F3E6BD"),
    (4, "Sahara Living", "صحارى للمعيشة", "palm", art.WHITE, art.SAGE),
    (5, "Najm", "نجم", "star", art.GOLD, art.TEAL_DARK),
    (6, "Waha", "واحة", "leaf", art.SAGE, "#EEF3EA"),
    (7, "Falak", "فلك", "ring", art.WHITE, "#3F7F9E"),
    (8, "Mawj", "موج", "wave", art.TEAL, "#E3EFF2"),
    (9, "Lulu", "لؤلؤ", "drop", "#C98B8B", "#FBF0EE"),
    (10, "Tajj", "تاج", "crown", art.GOLD, "#2E2430"),
    (11, "Sanad", "سند", "hex", art.WHITE, art.NAVY),
    (12, "Raya", "راية", "arrow", art.WHITE, "#A8553F"),
    (13, "Zayn", "زين", "diamond", art.NAVY, art.GOLD),
    (14, "Ufuq", "أفق", "bars", art.TEAL, "#F6F1E2"),
    (15, "Aqda", "عقدة", "knot", art.WHITE, "#6C5B8E"),
    (16, "nomad", "نوماد", "arrow", art.NAVY, "#E9E4DA"),
    (17, "Nova", "نوفا", "star", art.WHITE, "#3F7F9E"),
    (18, "Atlas Outdoor", "أطلس للرحلات", "hex", art.GOLD, art.SAGE),
    (19, "Dana", "دانة", "drop", art.WHITE, art.GOLD_DARK),
    (20, "Hikma", "حكمة", "ring", art.GOLD, art.TEAL),
    (21, "Kahraman", "كهرمان", "sun", "#A8553F", "#FBEFD9"),
    (22, "Zaitoon", "زيتون", "leaf", art.WHITE, "#55713F"),
    (23, "Ruba", "ربى", "wave", art.WHITE, art.SAGE),
    (24, "Samar", "سمر", "moon", art.GOLD, art.NAVY),
    (25, "Faris", "فارس", "crown", art.WHITE, art.TEAL_DARK),
    (26, "Yasmin", "ياسمين", "star", "#6C5B8E", "#F1EEF5"),
    (27, "Orbit", "أوربت", "ring", art.NAVY, "#DCE8EA"),
    (28, "Bayt", "بيت", "hex", art.WHITE, "#A8553F"),
    (29, "Mishkat Lighting & Home Design Studio", "استوديو مشكاة لتصميم الإضاءة والمنزل", "sun",
     art.GOLD, art.NAVY),
    (30, "Tiba", "طيبة", "diamond", art.WHITE, art.SAGE),
]
BRAND_NAMES = {b[0]: T(b[1], b[2]) for b in BRANDS}


def brand_records(counts):
    out = []
    for bid, en, ar, mark, fg, bg in BRANDS:
        # Long names get a short word mark on the logo.
        word = en if len(en) <= 14 else en.split()[0]
        rel = f"brand/{slugify(en)}.png"
        out.append({"id": bid, "name": T(en, ar), "image": rel.split("/")[-1], "status": 1,
                    "created_at": stamp(500 - bid * 3), "updated_at": stamp(200 - bid),
                    "brand_products_count": counts.get(bid, 0),
                    "image_full_url": picture(rel, art.brand_logo_svg(word, mark, fg, bg), 300, 300)})
    return out


# --- sellers and shops ----------------------------------------------------------------------
# (id, shop English, shop Arabic, first, last, mark, colour, kinds on the banner, state)
SELLERS = [
    (1, "Nadir Electronics", "نادر للإلكترونيات", "Nadir", "Hamdan", "hex", art.TEAL,
     ["phone", "headphones", "watch", "laptop"], "open"),
    (2, "Layla Fashion House", "دار ليلى للأزياء", "Layla", "Saeed", "crown", "#8E3B46",
     ["shirt", "abaya", "bag", "shoe"], "past_vacation"),
    (3, "Dar Al-Warraq Books", "دار الوراق للكتب", "Hassan", "Warraq", "knot", art.NAVY,
     ["book", "ebook", "course"], "open"),
    (4, "Home & Hearth", "بيت ودفء", "Mariam", "Aziz", "sun", art.SAGE,
     ["kettle", "lamp", "plant", "mug"], "vacation"),
    (5, "Sportive Zone", "منطقة سبورتيف", "Ali", "Kadhim", "bolt", "#3F7F9E",
     ["football", "dumbbell", "bottle", "teddy"], "open"),
    (6, "Bloom Beauty", "بلوم للتجميل", "Zainab", "Ali", "drop", "#C98B8B",
     ["perfume", "cream", "perfume"], "open"),
    (7, "Little Stars Toys", "النجوم الصغيرة للألعاب", "Sara", "Fadhil", "star", art.GOLD_DARK,
     ["teddy", "blocks", "tshirt"], "open"),
    (8, "Baghdad Gadgets", "أدوات بغداد", "Mustafa", "Jawad", "bars", art.TEAL_DARK,
     ["tablet", "speaker", "mouse"], "open"),
    (9, "Tigris Home", "بيت دجلة", "Noor", "Abbas", "wave", "#A8553F",
     ["chair", "cushion", "rug"], "open"),
    (10, "Basra Dates Co.", "شركة تمور البصرة", "Ahmed", "Basri", "palm", "#6B4A2E",
     ["dates", "coffee", "tea"], "open"),
    (11, "Erbil Outdoor", "أربيل للرحلات", "Dilan", "Aziz", "arrow", "#55713F",
     ["bicycle", "backpack", "bottle"], "vacation"),
    (12, "Mosul Crafts", "حرف الموصل", "Yasir", "Younis", "diamond", "#6C5B8E",
     ["rug", "teapot", "cushion"], "open"),
    (13, "Karbala Perfumes", "عطور كربلاء", "Hussein", "Mahdi", "moon", art.NAVY,
     ["perfume", "perfume", "cream"], "temporary_close"),
    (14, "Najaf Stationery", "قرطاسية النجف", "Fatima", "Hadi", "bars", art.TEAL,
     ["book", "backpack", "blocks"], "open"),
    (15, "Kufa Coffee Roasters", "محمصة الكوفة", "Kareem", "Salman", "leaf", "#4A2E22",
     ["coffee", "mug", "kettle"], "open"),
    (16, "Samarra Shoes", "أحذية سامراء", "Abbas", "Taha", "ring", art.GOLD_DARK,
     ["shoe", "shoe", "bag"], "open"),
]
# Vacation windows in days from today (start, end).
VACATIONS = {"vacation": {4: (-2, 5), 11: (-1, 10)}, "past_vacation": {2: (-30, -20)}}
TOP_SELLERS = [1, 2, 5, 4, 3, 8, 13, 6, 15, 11, 9]
NEW_SELLERS = [16, 15, 14, 13, 12]
MORE_STORES = [1, 2, 3, 4, 5, 6, 9, 13, 15]
# Shops whose minimum order is not the rotation's: one shop asks for a large one.
MINIMUM_ORDERS = {1: 50}
# Large shops whose whole range this sample does not carry: the lists show their own count.
LISTED_PRODUCT_COUNTS = {8: 1200, 10: 35000}


def seller_records(stats):
    out = []
    for sid, en, ar, first, last, mark, colour, kinds, state in SELLERS:
        st = stats.get(sid, {"products": 0, "reviews": 0, "rating_sum": 0, "orders": 0})
        if st["reviews"]:
            average = round(st["rating_sum"] / st["reviews"], 1)
        else:
            # Sellers without products on this sample still have their old ratings.
            average = [4.2, 3.8, 4.6, 4.0, 4.9, 3.5][sid % 6]
        rating_count = st["reviews"] if st["reviews"] else 3 + sid % 9
        window = VACATIONS.get(state, {}).get(sid)
        slug = slugify(en)
        logo = picture(f"shop/{slug}.png",
                       art.shop_logo_svg(en[0], mark, art.WHITE, colour), 300, 300)
        banner = picture(f"shop/banner/{slug}.png",
                         art.banner_svg(colour, art.GOLD if colour != art.GOLD_DARK else art.WHITE, kinds, mark,
                                        seed=sid), 1000, 300)
        shop = {
            "id": sid, "seller_id": sid, "name": T(en, ar), "slug": slug,
            "address": T(f"{sid * 7} Al-Rasheed Street, Baghdad", f"شارع الرشيد {sid * 7}، بغداد"),
            "contact": f"+96477012{sid:05d}", "image": logo["key"],
            "bottom_banner": None, "offer_banner": None,
            "vacation_start_date": date_from_reference(window[0]) if window else None,
            "vacation_end_date": date_from_reference(window[1]) if window else None,
            "vacation_note": T("We are on holiday and will be back soon.", "نحن في إجازة وسنعود قريبًا.")
            if window else None,
            "vacation_status": window is not None,
            "temporary_close": state == "temporary_close",
            "created_at": stamp(600 - sid * 20), "updated_at": stamp(30 + sid),
            "banner": banner["key"],
            "image_full_url": logo, "banner_full_url": banner,
        }
        seller = {
            "id": sid, "f_name": first, "l_name": last, "phone": f"+96477090{sid:05d}",
            "image": f"{slugify(first + ' ' + last)}.png",
            "email": f"{slugify(first)}.{slugify(last)}@sellers.qorvel.invalid",
            # The backend really sends these; clients must never keep them.
            "password": f"sample-not-a-secret-{sid}", "remember_token": f"sample-remember-{sid}",
            "auth_token": f"sample-auth-{sid}", "cm_firebase_token": f"sample-push-{sid}",
            "status": "approved", "created_at": stamp(600 - sid * 20), "updated_at": stamp(30 + sid),
            "bank_name": "Rafidain Bank", "branch": "Baghdad", "account_no": f"IQ{sid:04d}0000",
            "holder_name": f"{first} {last}", "sales_commission_percentage": None, "gst": None,
            "pos_status": 1 if sid % 3 else 0,
            "minimum_order_amount": MINIMUM_ORDERS.get(sid, [0, 10, 12.5, 25][sid % 4]),
            "free_delivery_status": 1 if sid % 2 else 0,
            "free_delivery_over_amount": [0, 100, 150][sid % 3],
            "app_language": "ar",
            "product_count": LISTED_PRODUCT_COUNTS.get(sid, st["products"]), "rating_count": rating_count,
            "average_rating": average, "orders_count": st["orders"] + 40 + sid * 13,
            "total_rating": rating_count,
            "storage": [],
            "shop": shop,
            "image_full_url": picture(f"seller/{slugify(first + ' ' + last)}.png",
                                      art.avatar_svg(sid, scarf=sid in (2, 4, 6, 7, 14)), 200, 200),
        }
        meta = {
            "state": state,
            "vacation_days": list(window) if window else None,
            "lists": [name for name, ids in (("top", TOP_SELLERS), ("new", NEW_SELLERS), ("all", list(range(1, 17))))
                      if sid in ids],
            "top_rank": TOP_SELLERS.index(sid) + 1 if sid in TOP_SELLERS else None,
            "new_rank": NEW_SELLERS.index(sid) + 1 if sid in NEW_SELLERS else None,
            "more_store_rank": MORE_STORES.index(sid) + 1 if sid in MORE_STORES else None,
            "has_products": st["products"] > 0,
            "avg_rating": average,
            "total_review": st["reviews"],
        }
        out.append({"id": sid, "meta": meta, "seller": seller})
    return out


def inhouse_shop():
    """Seller id 0, the shop's own store; its pictures also stand in the configuration."""
    logo = picture("company/qorvel-fav-icon.png", open(os.path.join(HERE, "src", "qorvel_logo.svg")).read(), 300, 300)
    cover = picture("company/qorvel-cover.png",
                    art.banner_svg(art.TEAL_DARK, art.GOLD, ["phone", "shirt", "mug", "book", "perfume"], "crown",
                                   seed=0), 1000, 300)
    company_logo = picture("company/qorvel-logo.png",
                           open(os.path.join(HERE, "src", "qorvel_logo.svg")).read(), 512, 512)
    shop = {
        "id": 0, "seller_id": 0, "name": T("Qorvel", "قورفل"), "slug": "qorvel",
        "address": T("1 Al-Mansour Street, Baghdad", "شارع المنصور 1، بغداد"), "contact": "+9647701234567",
        "image": logo["key"], "bottom_banner": None, "offer_banner": None,
        "vacation_start_date": None, "vacation_end_date": None, "vacation_note": None,
        "vacation_status": False, "temporary_close": False,
        "created_at": stamp(700), "updated_at": stamp(10), "banner": cover["key"],
        "image_full_url": logo, "banner_full_url": cover,
    }
    st = seller_stats().get(0)
    meta = {"avg_rating": round(st["rating_sum"] / st["reviews"], 1) if st["reviews"] else 0.0,
            "total_review": st["reviews"], "total_order": st["orders"], "total_product": st["products"]}
    return {"seller_id": 0, "meta": meta, "shop": shop,
            "config_pictures": {"company_logo": company_logo, "company_cover_image": cover,
                                "company_fav_icon": logo}}


# --- customers and reviews ------------------------------------------------------------------
CUSTOMERS = [
    (1, "Ahmed", "Karim"), (2, "Zahraa", "Hussein"), (3, "Omar", "Faisal"), (4, "Maryam", "Jalil"),
    (5, "Yousif", "Salim"), (6, "Hiba", "Nouri"), (7, "Mohammed", "Rasheed"), (8, "Sara", "Majeed"),
    (9, "Ali", "Hassan"), (10, "Dina", "Khalil"), (11, "Tariq", "Aziz"), (12, "Nada", "Qasim"),
]
CUSTOMERS_WITHOUT_PICTURE = {5, 11}


def customer(cid):
    _, first, last = CUSTOMERS[cid - 1]
    rel = f"profile/{slugify(first + ' ' + last)}.png"
    ref = (missing_ref(f"{slugify(first)}.png") if cid in CUSTOMERS_WITHOUT_PICTURE
           else picture(rel, art.avatar_svg(cid + 3, scarf=cid in (2, 4, 6, 8, 10, 12)), 200, 200))
    return {"id": cid, "name": f"{first} {last}", "f_name": first, "l_name": last,
            "phone": f"+96477100{cid:05d}", "image": ref["key"], "email": f"{slugify(first)}{cid}@mail.qorvel.invalid",
            "email_verified_at": None, "created_at": stamp(300 + cid), "updated_at": stamp(20 + cid),
            "street_address": None, "country": None, "city": None, "zip": None, "house_no": None,
            "apartment_no": None, "image_full_url": ref}


COMMENTS = [
    (5, "Excellent quality, exactly as described. Delivery took two days."),
    (5, "ممتاز جدًا، الجودة عالية والتغليف محكم. أنصح به."),
    (4, "Good value for the price. The colour is a little darker than in the picture."),
    (4, "جيد، لكن التوصيل تأخر يومًا واحدًا عن الموعد."),
    (3, "It is fine for everyday use, nothing special."),
    (5, "I bought this as a gift for my brother and he loved it. I have been using mine every day for "
        "three weeks now: the battery easily lasts the whole working day, the sound is clear and full even "
        "at low volume, and the cushions stay comfortable for hours. The case is sturdy and fits in my bag. "
        "The only small thing I would change is the length of the charging cable, which is rather short."),
    (2, "لم يعجبني المقاس، كان أصغر من المتوقع. خدمة العملاء كانت متعاونة في الاستبدال."),
    (4, "Solid build. Setup was easy and the instructions were clear in both Arabic and English."),
    (1, "Arrived damaged; the seller replaced it, but it took a week."),
    (5, "منتج رائع وسعر مناسب، وصل قبل الموعد. اشتريت قطعة ثانية لوالدتي وسأطلب مرة أخرى بالتأكيد من هذا المتجر لأن "
        "التعامل كان راقيًا والرد على الأسئلة سريعًا جدًا."),
    (3, "Average. Does the job."),
    (4, "Nice design, light and practical."),
    # For books and e-books.
    (5, "A moving story from the first page; the file opened at once on my phone and my tablet."),
    (4, "Well written and good value, though the middle chapters move slowly."),
    (5, "قصص جميلة يطلبها أطفالي كل ليلة قبل النوم، والصور كبيرة وواضحة."),
    (5, "رواية مؤثرة عن عائلة من البصرة، قرأتها في ليلتين."),
    (4, "A good read for the price; the illustrated edition is worth the extra."),
]

# product id -> list of (comment index, customer id or None, picture count, with reply)
REVIEWS = {
    101: [(5, 1, 2, True), (0, 2, 0, False), (9, 3, 1, False), (2, 4, 0, True), (4, None, 0, False),
          (7, 6, 0, False), (1, 7, 0, False)],
    102: [(0, 8, 0, False), (2, 9, 1, False), (7, 10, 0, True)],
    112: [(1, 2, 1, True), (6, 4, 0, True), (2, 6, 0, False), (11, 8, 0, False), (0, 12, 0, False)],
    109: [(0, 3, 0, False), (1, 5, 0, False)],
    151: [(6, 7, 0, True)],
    130: [(8, 9, 0, True)],
    123: [(12, 10, 0, False), (15, 11, 0, False), (13, 1, 0, False), (16, 12, 0, False)],
    150: [(7, 2, 0, False), (0, 3, 0, False)],
    143: [(11, 4, 1, False), (4, 5, 0, False), (0, 6, 0, False)],
    148: [(3, 7, 0, False), (1, 8, 0, False)],
    135: [(4, 9, 0, False), (10, 10, 0, False), (2, 11, 0, False)],
    115: [(1, 12, 0, False), (0, 1, 0, False)],
    140: [(11, 2, 0, False)],
    118: [(3, 3, 0, False), (0, 4, 0, False), (10, 5, 0, False), (6, 6, 0, False)],
    104: [(2, 7, 0, False), (0, 8, 0, False)],
    155: [(1, 9, 0, False), (0, 10, 0, False), (3, 11, 0, False)],
    145: [(0, 12, 0, False)],
    133: [(10, 1, 0, False), (4, 2, 0, False)],
    126: [(14, 3, 0, False)],
    110: [(2, 4, 0, False), (3, 5, 0, False)],
}
REPLY_TEXTS = [
    "Thank you for your kind words! We are glad you enjoy it.",
    "شكرًا لملاحظتك، تواصلنا معك لترتيب الاستبدال.",
    "We are sorry about the delay and have improved our packaging since.",
]


# --- products -------------------------------------------------------------------------------

COLOURS = {
    "Black": "#1A1A1A", "White": "#F2F2F2", "Teal": "#1B5B70", "Gold": "#C9AE53", "Red": "#B83A3A",
    "Navy": "#102D40", "Sand": "#D8C3A0", "Rose": "#C98B8B", "Sage": "#648475", "Blue": "#3F7F9E",
}


def P(pid, seller, cat, brand, kind, colour, en, ar, den, dar, price, **kw):
    d = dict(pid=pid, seller=seller, cat=cat, brand=brand, kind=kind, colour=colour, en=en, ar=ar,
             den=den, dar=dar, price=price)
    d.update(kw)
    return d


# seller 0 is the in-house shop.
PRODUCTS = [
    # Nadir Electronics
    P(101, 1, 53, 1, "headphones", "#1A1A1A", "Barq X1 Wireless Headphones", "سماعات برق X1 اللاسلكية",
      "Over-ear headphones with active noise cancelling and 40 hours of battery.",
      "سماعات رأس بعزل نشط للضوضاء وبطارية تدوم 40 ساعة.", 89.99, discount=("percent", 15), stock=None,
      colours=["Black", "Teal"], angles=["turned", "close"], featured=True, orders=320, searches=95,
      colour_prices={"Black": 89.99, "Teal": 94.99}, colour_stock={"Black": 24, "Teal": 16},
      reviews_count_text=True, installment=False),
    P(102, 1, 51, 2, "phone", "#1A1A1A", "Qamar Q12 Smartphone", "هاتف قمر Q12 الذكي",
      "A 6.5-inch phone with a triple camera and a two-day battery.",
      "هاتف بشاشة 6.5 بوصة وكاميرا ثلاثية وبطارية تدوم يومين.", 429.0, discount=("flat", 30),
      colours=["Black", "Gold"], options=[(3, ["128GB", "256GB"])], option_prices={"256GB": 60},
      angles=["turned", "tilted"], featured=True, orders=210, searches=140, installment=True, tax=5),
    P(103, 1, 52, 2, "tablet", art.TEAL, "Qamar Tab 11 Tablet", "جهاز قمر تاب 11 اللوحي",
      "An 11-inch tablet for reading, drawing and video calls.", "جهاز لوحي 11 بوصة للقراءة والرسم ومكالمات الفيديو.",
      319, stock=12, orders=45, installment=True, tax=5),
    P(104, 1, 55, 7, "laptop", "#8A9399",
      "Falak Air 14 Laptop, 16 GB RAM, 512 GB SSD, Full HD Display with Backlit Keyboard and All-Day Battery",
      "حاسوب فلك إير 14 المحمول بذاكرة 16 غيغابايت وقرص 512 غيغابايت وشاشة عالية الدقة ولوحة مفاتيح مضيئة وبطارية تدوم طوال اليوم",
      "A light 14-inch laptop for work and study.", "حاسوب محمول خفيف بشاشة 14 بوصة للعمل والدراسة.",
      899.5, discount=("percent", 8), stock=6, angles=["turned", "close", "tilted"], featured=True, orders=60,
      installment=True, tax=5, tags=["long_name"]),
    P(105, 1, 54, 5, "speaker", art.SAGE, "Najm Mini Bluetooth Speaker", "مكبر صوت نجم ميني بلوتوث",
      "A pocket speaker with a strap and 12 hours of play.", "مكبر صوت صغير بحزام ويعمل 12 ساعة.",
      39.5, stock=0, orders=150, tags=["out_of_stock"]),
    P(106, 1, 15, 3, "camera", "#6C5B8E", "Noor Instant Camera", "كاميرا نور الفورية",
      "Prints credit-card-sized photos in seconds.", "تطبع صورًا بحجم البطاقة خلال ثوانٍ.",
      129, discount=("flat", 10), stock=7, orders=30, installment=False),
    P(107, 1, 14, 27, "watch", "#1A1A1A", "Orbit Smart Watch S3", "ساعة أوربت الذكية S3",
      "Heart rate, sleep and step tracking with a week of battery.", "تتبع نبض القلب والنوم والخطوات وبطارية لأسبوع.",
      149, colours=["Black", "Rose"], colour_stock={"Black": 15, "Rose": 10}, orders=88, searches=60),
    P(108, 1, 56, 11, "keyboard", art.NAVY, "Sanad Mechanical Keyboard", "لوحة مفاتيح سند الميكانيكية",
      "Quiet mechanical switches with Arabic and English keycaps.", "مفاتيح ميكانيكية هادئة بحروف عربية وإنجليزية.",
      69, stock=18, orders=52),
    # Its seller wrote the Arabic name in English: a name that starts with digits.
    P(109, 1, 56, 11, "mouse", art.TEAL, "Sanad Silent Mouse", "2.4 GHz Sanad Silent Mouse",
      "A wireless mouse with silent clicks.", "فأرة لاسلكية بنقرات صامتة.", 19.99, stock=60, orders=410,
      rating_form="number"),
    P(110, 1, 53, 1, "headphones", art.GOLD, "Barq Studio Over-Ear Headphones", "سماعات برق ستوديو",
      "Studio headphones with a detachable cable.", "سماعات استوديو بسلك قابل للفصل.", 159, stock=9,
      clearance=("percentage", 20), orders=40),
    P(111, 1, 51, 2, "phone", art.SAGE, "Qamar Q9 Smartphone", "هاتف قمر Q9 الذكي",
      "Last year's model with a 6.1-inch screen.", "طراز العام الماضي بشاشة 6.1 بوصة.", 249, stock=5,
      clearance=("flat", 25), orders=75, installment=True),
    # Layla Fashion House
    P(112, 2, 57, 10, "shirt", "#B83A3A", "Classic Oxford Shirt", "قميص أكسفورد كلاسيكي",
      "A button-down shirt that works for the office and the weekend.", "قميص بأزرار يناسب العمل وعطلة نهاية الأسبوع.",
      34.0, discount=("flat", 5), colours=["Red", "Navy", "Sand"],
      options=[(1, [" S", " M ", " L", " XL "]), (2, ["Cotton Blend", " Linen "])],
      option_prices={"XL": 2, "Linen": 6}, zero_variant="Navy-XL-Linen", angles=["turned", "close"],
      featured=True, orders=260, searches=120, restock=["Navy-XL-Linen"], unit="pc",
      tags=["shirt_three_colours"]),
    P(113, 2, 57, 10, "shirt", art.SAGE, "Linen Summer Shirt", "قميص صيفي من الكتان",
      "Light linen for hot days.", "كتان خفيف للأيام الحارة.", 29, discount=("percent", 20),
      options=[(1, ["S", "M", "L"])], orders=90),
    P(114, 2, 58, 16, "tshirt", art.TEAL, "Everyday Cotton T-shirt", "تيشيرت قطني يومي",
      "Soft combed cotton, regular fit.", "قطن ممشط ناعم بقصة عادية.", 12.5, colours=["Teal", "White", "Black"],
      options=[(1, ["S", "M", "L"])], orders=380, searches=70),
    P(115, 2, 59, 9, "abaya", "#1A1A1A", "Embroidered Black Abaya", "عباية سوداء مطرزة",
      "Flowing crepe with gold embroidery on the sleeves.", "كريب منسدل بتطريز ذهبي على الأكمام.", 79,
      discount=("percent", 25), options=[(1, ["52", "54", "56", "58"])], featured=True, orders=140, searches=150),
    P(116, 2, 59, 9, "abaya", "#D8C3A0", "Sand Abaya with Gold Trim", "عباية رملية بحواف ذهبية",
      "A light abaya for summer evenings.", "عباية خفيفة لأمسيات الصيف.", 95, stock=8,
      clearance=("percentage", "15.00"), orders=35),
    P(117, 2, 60, 26, "dress", art.TEAL, "Teal Evening Dress", "فستان سهرة فيروزي",
      "A floor-length dress with a satin belt.", "فستان طويل بحزام من الساتان.", 120,
      options=[(1, ["S", "M", "L"])], all_zero=True, orders=12, tags=["out_of_stock"]),
    P(118, 2, 18, 16, "shoe", "#3F7F9E", "Runner Sneakers", "حذاء رانر الرياضي",
      "Cushioned sneakers for long walks.", "حذاء مريح للمشي الطويل.", 64.99, colours=["Blue", "Gold"],
      options=[(1, ["40", "41", "42", "43", "44"])], zero_variant="Gold-44", angles=["turned", "close"],
      orders=170, searches=80, unit="pair"),
    P(119, 2, 19, 21, "bag", "#A8553F", "Leather Tote Bag", "حقيبة يد جلدية",
      "Full-grain leather with an inner zip pocket.", "جلد طبيعي بجيب داخلي بسحاب.", 85, discount=("flat", 15),
      stock=14, orders=66),
    P(120, 2, 19, 16, "backpack", art.NAVY, "City Backpack", "حقيبة ظهر للمدينة",
      "Fits a 15-inch laptop; water-resistant.", "تتسع لحاسوب 15 بوصة ومقاومة للماء.", 45, stock=3, orders=58),
    P(121, 2, 61, 13, "sunglasses", "#1A1A1A", "Zayn Aviator Sunglasses", "نظارة زين الشمسية",
      "Polarised lenses with UV400 protection.", "عدسات مستقطبة بحماية UV400.", 35, discount=("percent", 30),
      stock=30, orders=120),
    P(122, 2, 62, 10, "watch", art.GOLD, "Tajj Classic Watch", "ساعة تاج الكلاسيكية",
      "A classic watch on a gold strap.", "ساعة كلاسيكية بحزام ذهبي اللون.", 210, stock=4, orders=20,
      installment=True),
    # Dar Al-Warraq Books (digital unless marked physical)
    P(123, 3, 67, None, "ebook", art.SAGE, "The Date Palm Gardener", "بستاني النخيل",
      "A novel about three generations of a family of palm growers in Basra.",
      "رواية عن ثلاثة أجيال من عائلة تزرع النخيل في البصرة.", 9, digital="ready_product",
      extensions={"pdf": ["Standard", "Illustrated"], "epub": ["Standard"]},
      digital_prices={"pdf-Standard": 9, "pdf-Illustrated": 14, "epub-Standard": 8},
      authors=[1], publishers=[1], preview="made:sample-chapter.pdf", featured=True, orders=190, searches=45,
      tags=["two_extensions"]),
    P(124, 3, 67, None, "ebook", "#A8553F", "Rivers of Memory", "أنهار الذاكرة",
      "A novel told in letters between two sisters.", "رواية في رسائل بين أختين.", 7.5,
      digital="ready_after_sell", authors=[3], publishers=[2], preview="made:sample-reading.mp3", orders=70),
    P(125, 3, 68, 20, "ebook", art.TEAL, "Introduction to Clean Code", "مقدمة في الشيفرة النظيفة",
      "Practical habits for readable programs, with exercises.", "عادات عملية لبرامج مقروءة مع تمارين.", 15,
      discount=("percent", 20), digital="ready_product", extensions={"pdf": ["Standard", "Annotated"]},
      digital_prices={"pdf-Standard": 15, "pdf-Annotated": 19}, authors=[2, 6], publishers=[4], preview="pdf",
      orders=95),
    P(126, 3, 69, None, "ebook", art.GOLD, "Stars for Little Readers", "نجوم للقراء الصغار",
      "Bedtime stories with large pictures.", "قصص قبل النوم بصور كبيرة.", 5, digital="ready_product",
      extensions={"epub": ["Standard"]}, digital_prices={"epub-Standard": 5}, authors=[5], publishers=[3],
      preview="png", orders=140),
    P(127, 3, 67, None, "ebook", art.NAVY,
      "A Long Night in Basra: Stories of the Old Port, the Merchants Who Sailed From It and the Families They Left Behind",
      "ليلة طويلة في البصرة: حكايات الميناء القديم والتجار الذين أبحروا منه والعائلات التي تركوها خلفهم",
      "Twelve linked stories.", "اثنتا عشرة قصة مترابطة.", 11, discount=("flat", 2), digital="ready_product",
      extensions={"pdf": ["Standard"]}, digital_prices={"pdf-Standard": 11}, authors=[1, 4], publishers=[2],
      preview="made:sample-page.png", orders=25, tags=["long_name"]),
    P(128, 3, 27, 20, "course", art.GOLD, "Arabic Calligraphy Course", "دورة الخط العربي",
      "Twenty video lessons in the Naskh and Thuluth scripts.", "عشرون درسًا مصورًا في خطي النسخ والثلث.", 25.0,
      digital="ready_product", extensions={"mp4": ["720p", "1080p"]},
      digital_prices={"mp4-720p": 25, "mp4-1080p": 30}, authors=[4], publishers=[4], no_ready_file=True,
      preview="made:sample-lesson.mp4", video_url="https://www.youtube.com/watch?v=Qv7CaLlg4Ph", orders=48),
    P(129, 3, 26, 20, "book", "#B83A3A", "The Baghdad Cookbook (printed)", "كتاب الطبخ البغدادي (مطبوع)",
      "120 family recipes, hardcover.", "120 وصفة عائلية، غلاف مقوى.", 22, stock=9, authors=[3], publishers=[2],
      orders=33),
    P(130, 3, 26, 20, "book", art.SAGE, "Poems of the Two Rivers (printed)", "قصائد الرافدين (مطبوع)",
      "An anthology of modern poetry.", "مختارات من الشعر الحديث.", 14, stock=0, authors=[6], publishers=[2],
      orders=10, rating_form="text", tags=["out_of_stock"]),
    P(131, 3, 68, None, "ebook", "#6C5B8E", "Data Science for Beginners", "علم البيانات للمبتدئين",
      "From spreadsheets to your first model.", "من الجداول إلى نموذجك الأول.", 18, digital="ready_product",
      extensions={"pdf": ["Standard"]}, digital_prices={"pdf-Standard": 18}, authors=[2], publishers=[4],
      preview="made:sample-notebooks.zip", orders=15),
    # Home & Hearth (the shop is on vacation)
    P(132, 4, 63, 28, "mug", art.TEAL, "Ceramic Coffee Mug", "كوب قهوة خزفي", "350 ml, dishwasher safe.",
      "سعة 350 مل وآمن في غسالة الصحون.", 11, stock=50, orders=230),
    P(133, 4, 64, 21, "kettle", "#B8733A", "Copper Kettle 1.7 L", "غلاية نحاسية 1.7 لتر",
      "Boils a full kettle in four minutes.", "تغلي الماء خلال أربع دقائق.", 49, discount=("percent", 10),
      stock=11, orders=80),
    P(134, 4, 64, 4, "teapot", art.NAVY, "Porcelain Teapot", "إبريق شاي من البورسلين",
      "Holds six glasses of tea.", "يتسع لستة أكواب شاي.", 32, stock=16, orders=44),
    P(135, 4, 22, 29, "lamp", "#1A1A1A", "Nordic Desk Lamp", "مصباح مكتب نوردك",
      "An adjustable arm and warm LED light.", "ذراع قابلة للتعديل وضوء دافئ.", 42, colours=["Black", "White"],
      colour_stock={"Black": 7, "White": 5}, orders=64),
    P(136, 4, 22, 29, "floor_lamp", art.GOLD, "Mishkat Floor Lamp", "مصباح أرضي مشكاة",
      "A linen shade on a slim steel stand.", "غطاء من الكتان على حامل فولاذي نحيف.", 110, stock=4,
      clearance=("flat", 12.5), orders=18),
    P(137, 4, 65, 4, "cushion", art.GOLD, "Velvet Cushion", "وسادة مخملية", "45 × 45 cm with a hidden zip.",
      "45 × 45 سم بسحاب مخفي.", 18, colours=["Gold", "Teal", "Rose"], orders=96),
    P(138, 4, 65, 4, "rug", art.TEAL, "Hand-woven Rug 120 × 180 cm", "سجادة منسوجة يدويًا 120 × 180 سم",
      "Wool on cotton, woven in Mosul.", "صوف على قطن، نسجت في الموصل.", 140, stock=0, orders=9,
      tags=["out_of_stock"]),
    P(139, 4, 66, 22, "plant", "#D6CFC4", "Snake Plant in Ceramic Pot", "نبتة الثعبان في أصيص خزفي",
      "Easy to care for; needs little light.", "سهلة العناية وتحتاج إلى قليل من الضوء.", 26, stock=20, orders=58),
    # Sportive Zone
    P(140, 5, 31, 18, "football", art.TEAL, "Pro Match Football", "كرة قدم برو ماتش",
      "Thermo-bonded panels for true flight.", "ألواح ملتحمة حراريًا لطيران ثابت.", 29, discount=("percent", 10),
      options=[(1, ["4", "5"])], orders=130, searches=40),
    P(141, 5, 30, 18, "dumbbell", art.NAVY, "Adjustable Dumbbells 2 × 10 kg", "دمبل قابل للتعديل 2 × 10 كغ",
      "Change the weight in seconds.", "غيّر الوزن خلال ثوانٍ.", 75, discount=("flat", 10), stock=10, orders=70,
      unit="kg"),
    P(142, 5, 70, 18, "bottle", art.TEAL, "Atlas Insulated Bottle 750 ml", "قارورة أطلس المعزولة 750 مل",
      "Keeps water cold for 24 hours.", "تحافظ على برودة الماء 24 ساعة.", 21, colours=["Teal", "Gold", "Black"],
      orders=200),
    P(143, 5, 32, 18, "bicycle", art.TEAL, "Atlas City Bicycle", "دراجة أطلس للمدينة",
      "Seven gears, a light aluminium frame and mudguards.", "سبع سرعات وإطار ألمنيوم خفيف وواقيات طين.", 349,
      stock=2, angles=["turned", "close", "tilted"], featured=True, installment=True, orders=22),
    P(144, 5, 18, 17, "shoe", art.NAVY, "Aero Running Shoes", "حذاء الجري إيرو", "Breathable mesh and a light sole.",
      "شبك يسمح بالتهوية ونعل خفيف.", 79, discount=("percent", 15), stock=13,
      clearance=("percentage", "0"), orders=55, unit="pair", tags=["clearance_without_amount"]),
    P(145, 5, 71, 26, "teddy", "#A8553F", "Large Teddy Bear", "دب محشو كبير", "60 cm of soft plush.",
      "60 سم من القماش الناعم.", 24, stock=25, orders=160),
    P(146, 5, 72, 14, "blocks", "#B83A3A", "Alphabet Blocks Set", "مجموعة مكعبات الحروف",
      "26 wooden blocks with English and Arabic letters.", "26 مكعبًا خشبيًا بحروف عربية وإنجليزية.", 16,
      stock=30, clearance=("percentage", 10), orders=85, tags=["clearance_over_no_discount"]),
    P(147, 5, 34, 26, "tshirt", art.GOLD, "Kids Dino T-shirt", "تيشيرت ديناصور للأطفال",
      "Cotton T-shirt with a printed dinosaur.", "تيشيرت قطني بطبعة ديناصور.", 9.5,
      options=[(1, ["2Y", "4Y", "6Y"])], zero_variant="6Y", orders=75),
    # The in-house shop
    P(148, 0, 63, 28, "mug", art.GOLD, "Qorvel Ceramic Mug Set", "طقم أكواب قورفل الخزفية",
      "Sold in sets; order at least three.", "تباع كمجموعات؛ اطلب ثلاثة على الأقل.", 9.0,
      discount=("percent", 10), stock=120, min_qty=3, orders=300, featured=True, tags=["minimum_order_3"]),
    P(149, 0, 27, None, "gift_card", art.TEAL, "Qorvel Gift Card $50", "بطاقة هدايا قورفل 50 دولارًا",
      "Sent by e-mail after payment.", "ترسل بالبريد الإلكتروني بعد الدفع.", 50, digital="ready_after_sell",
      orders=110),
    P(150, 0, 51, 2, "phone", art.GOLD, "Qamar Q12 Pro Smartphone", "هاتف قمر Q12 برو الذكي",
      "A 6.7-inch display, 256 GB and a periscope camera.", "شاشة 6.7 بوصة وسعة 256 غيغابايت وكاميرا بعدسة مقربة.",
      599, discount=("percent", 5), stock=14, angles=["turned", "close"], featured=True, installment=True, tax=5,
      orders=140, searches=160),
    P(151, 0, 53, 1, "headphones", art.SAGE, "Barq Neckband Headphones", "سماعات برق بطوق الرقبة",
      "Light neckband with magnetic earbuds.", "طوق رقبة خفيف بسماعات مغناطيسية.", 49, stock=40, orders=95,
      rating_form="integer"),
    P(152, 0, 8, 15, "coffee", "#4A2E22", "Kufa Arabica Coffee Beans 1 kg", "حبوب بن عربي من الكوفة 1 كغ",
      "Medium roast with notes of cocoa and cardamom.", "تحميص متوسط بنكهة الكاكاو والهيل.", 18.5, stock=70,
      unit="kg", orders=250, min_qty_text=True),
    P(153, 0, 8, 30, "dates", art.GOLD, "Basra Premium Dates Box", "علبة تمور البصرة الفاخرة",
      "One kilo of Barhi dates.", "كيلو من تمر البرحي.", 14, stock=80, unit="kg", orders=310, featured=True),
    P(154, 0, 8, 22, "tea", art.NAVY, "Ceylon Black Tea 500 g", "شاي سيلاني أسود 500 غ",
      "Strong leaf tea for the samovar.", "شاي أوراق قوي للسماور.", 7.25, stock=0, unit="gms", orders=190,
      tags=["out_of_stock"]),
    P(155, 0, 28, 9, "perfume", "#C98B8B", "Lulu Rose Perfume 100 ml", "عطر لؤلؤ الورد 100 مل",
      "Taif rose with musk.", "ورد طائفي مع المسك.", 65, discount=("percent", 12), stock=35, orders=105),
    P(156, 0, 28, 19, "perfume", art.GOLD, "Dana Oud Perfume 50 ml", "عطر دانة العود 50 مل",
      "Oud and amber, long-lasting.", "عود وعنبر يدوم طويلًا.", 120, stock=12, clearance=("percentage", 20),
      orders=60, installment=False),
    P(157, 0, 29, 6, "cream", art.SAGE, "Waha Aloe Face Cream", "كريم وجه واحة بالصبار",
      "Light daily moisturiser.", "مرطب يومي خفيف.", 13.5, stock=44, orders=130),
    P(158, 0, 23, 4, None, None, "Scented Candle Trio", "ثلاث شموع معطرة",
      "Three candles: oud, rose and vanilla.", "ثلاث شموع: عود وورد وفانيلا.", 21, stock=15, orders=40,
      tags=["no_picture"]),
    P(159, 0, 14, 17, "watch", art.TEAL, "Nova Fitness Tracker", "متتبع اللياقة نوفا",
      "Steps, heart rate and sleep; five days of battery.", "الخطوات ونبض القلب والنوم؛ بطارية لخمسة أيام.",
      59.9, stock=27, orders=115),
    P(160, 0, 24, 25, "chair", art.SAGE, "Faris Office Chair", "كرسي فارس المكتبي",
      "Lumbar support and breathable fabric.", "دعم لأسفل الظهر وقماش يسمح بالتهوية.", 189,
      discount=("flat", 20), stock=6, installment=True, orders=38),
]

# The four shops a shopper visits most in this sample carry a wider range (ids 161-232):
# the in-house shop, Nadir Electronics (minimum order 50), Home & Hearth (on vacation) and
# Karbala Perfumes (closed for now). These were listed before the products above, so they
# come last in the "latest" lists; a few are on clearance or discounted, Karbala
# Perfumes features three, and each shop has a digital book with its author.
def R(pid, seller, cat, brand, kind, colour, en, ar, den, dar, price, **kw):
    kw.setdefault("orders", (pid * 7) % 23)
    kw.setdefault("stock", 5 + (pid * 11) % 40)
    kw.setdefault("created_day", 230 + (pid - 160) * 2)
    return P(pid, seller, cat, brand, kind, colour, en, ar, den, dar, price, **kw)


def EBOOK(pid, seller, cat, colour, en, ar, den, dar, price, authors, publishers):
    return R(pid, seller, cat, None, "ebook", colour, en, ar, den, dar, price, digital="ready_product",
             extensions={"pdf": ["Standard"]}, digital_prices={"pdf-Standard": price}, authors=authors,
             publishers=publishers, stock=None)


SHOP_RANGE = [
    # The in-house shop
    R(161, 0, 64, 28, "kettle", art.TEAL, "Qorvel Electric Kettle 1.5 L", "غلاية قورفل الكهربائية 1.5 لتر",
      "Boil-dry protection and a hidden element.", "حماية من التشغيل دون ماء وعنصر تسخين مخفي.", 24),
    R(162, 0, 62, 17, "watch", art.NAVY, "Nova Classic Watch", "ساعة نوفا الكلاسيكية",
      "A gold-tone case on a navy strap.", "هيكل ذهبي اللون على حزام كحلي.", 75),
    R(163, 0, 19, 16, "backpack", art.SAGE, "Qorvel Everyday Backpack", "حقيبة ظهر قورفل اليومية",
      "A padded laptop sleeve and two side pockets.", "جيب مبطن للحاسوب وجيبان جانبيان.", 32),
    R(164, 0, 8, 22, "tea", art.SAGE, "Green Tea with Mint 250 g", "شاي أخضر بالنعناع 250 غ",
      "Gunpowder green tea with dried mint.", "شاي أخضر ملفوف مع نعناع مجفف.", 6.5, unit="gms"),
    R(165, 0, 8, 15, "coffee", "#A8553F", "Cardamom Arabic Coffee 500 g", "قهوة عربية بالهيل 500 غ",
      "Light roast, ground with green cardamom.", "تحميص فاتح مطحون مع الهيل الأخضر.", 12, unit="gms"),
    R(166, 0, 8, 30, "dates", "#6B4A2E", "Medjool Dates 500 g", "تمر مجهول 500 غ",
      "Large soft dates from the Jordan valley.", "تمور كبيرة طرية من وادي الأردن.", 11, unit="gms"),
    R(167, 0, 53, 1, "headphones", "#C98B8B", "Barq Lite Headphones", "سماعات برق لايت",
      "Folding on-ear headphones, 30 hours of play.", "سماعات قابلة للطي تعمل 30 ساعة.", 35,
      discount=("percent", 10)),
    R(168, 0, 54, 5, "speaker", art.TEAL, "Najm Home Speaker", "مكبر صوت نجم المنزلي",
      "Room-filling sound with a fabric cover.", "صوت يملأ الغرفة بغطاء من القماش.", 79),
    R(169, 0, 65, 4, "cushion", "#3F7F9E", "Linen Cushion Cover", "غطاء وسادة من الكتان",
      "45 × 45 cm, washable.", "45 × 45 سم وقابل للغسل.", 8.5),
    R(170, 0, 66, 22, "plant", "#A8553F", "Olive Tree in Clay Pot", "شجرة زيتون في أصيص فخاري",
      "A young olive tree for a sunny balcony.", "شجرة زيتون صغيرة لشرفة مشمسة.", 38),
    EBOOK(171, 0, 67, art.TEAL, "Tales of the Tigris", "حكايات دجلة", "Short stories from the river towns.",
          "قصص قصيرة من مدن النهر.", 6, [3, 5], [1]),
    EBOOK(172, 0, 68, art.GOLD, "Saving at Home: A Family Budget Guide", "التوفير في البيت: دليل ميزانية الأسرة",
          "Simple tables for a month's spending.", "جداول بسيطة لمصروف الشهر.", 5, [2], [4]),
    R(173, 0, 70, 18, "bottle", art.GOLD, "Qorvel Steel Bottle 500 ml", "قارورة قورفل الفولاذية 500 مل",
      "Double-walled; keeps tea hot for 12 hours.", "جدار مزدوج يحفظ الشاي ساخنًا 12 ساعة.", 14),
    # Nadir Electronics
    R(174, 1, 51, 2, "phone", "#3F7F9E", "Qamar Q7 Smartphone", "هاتف قمر Q7 الذكي",
      "A 6.4-inch screen and a 5000 mAh battery.", "شاشة 6.4 بوصة وبطارية 5000 ملي أمبير.", 179),
    R(175, 1, 51, 2, "phone", "#C98B8B", "Qamar Q12 Mini Smartphone", "هاتف قمر Q12 ميني الذكي",
      "All of the Q12 in a 5.8-inch body.", "كل مزايا Q12 بحجم 5.8 بوصة.", 349, discount=("percent", 6)),
    R(176, 1, 52, 2, "tablet", "#1A1A1A", "Qamar Tab 8 Kids Tablet", "جهاز قمر تاب 8 للأطفال",
      "A rubber case and parental controls.", "غطاء مطاطي وأدوات رقابة أبوية.", 119),
    R(177, 1, 52, 7, "tablet", art.GOLD, "Falak Pad Pro 12.9", "جهاز فلك باد برو 12.9",
      "A large screen for drawing, with a pen.", "شاشة كبيرة للرسم مع قلم.", 799, installment=True),
    R(178, 1, 55, 7, "laptop", art.NAVY, "Falak Book 15 Laptop", "حاسوب فلك بوك 15 المحمول",
      "A 15-inch screen and a number pad.", "شاشة 15 بوصة ولوحة أرقام.", 649,
      installment="blank_caption"),
    R(179, 1, 55, 7, "laptop", "#D8C3A0", "Falak Air 13 Laptop", "حاسوب فلك إير 13 المحمول",
      "Last season's model in sand.", "طراز الموسم الماضي باللون الرملي.", 749, clearance=("flat", 50)),
    R(180, 1, 54, 5, "speaker", "#B83A3A", "Najm Party Speaker", "مكبر صوت نجم للحفلات",
      "Loud, with lights and a carry handle.", "صوت عالٍ بأضواء ومقبض للحمل.", 119),
    R(181, 1, 54, 5, "speaker", art.NAVY, "Najm Go Waterproof Speaker", "مكبر صوت نجم غو المقاوم للماء",
      "Floats and plays for 10 hours.", "يطفو على الماء ويعمل 10 ساعات.", 45),
    R(182, 1, 53, 1, "headphones", "#8E3B46", "Barq Kids Headphones", "سماعات برق للأطفال",
      "Volume kept at a safe level.", "صوت محدود بمستوى آمن.", 22),
    R(183, 1, 15, 3, "camera", "#1A1A1A", "Noor Action Camera 4K", "كاميرا نور الرياضية 4K",
      "Waterproof to 30 m with a helmet mount.", "مقاومة للماء حتى 30 م مع حامل للخوذة.", 189),
    R(184, 1, 15, 3, "camera", art.SAGE, "Noor Compact Camera", "كاميرا نور المدمجة",
      "A 10× zoom that fits a pocket.", "تقريب 10 أضعاف بحجم الجيب.", 239, clearance=("percentage", 15)),
    R(185, 1, 14, 27, "watch", art.GOLD, "Orbit Fit Band", "سوار أوربت الرياضي",
      "Steps and sleep on a slim band.", "الخطوات والنوم على سوار نحيف.", 39),
    R(186, 1, 56, 11, "keyboard", art.TEAL, "Sanad Compact Keyboard", "لوحة مفاتيح سند المدمجة",
      "Bluetooth, for three devices.", "بلوتوث لثلاثة أجهزة.", 35),
    R(187, 1, 56, 11, "mouse", "#1A1A1A", "Sanad Gaming Mouse", "فأرة سند للألعاب",
      "Six buttons and an adjustable weight.", "ستة أزرار ووزن قابل للتعديل.", 29, discount=("flat", 4)),
    EBOOK(188, 1, 68, art.NAVY, "Smartphone Photography Made Simple", "التصوير بالهاتف ببساطة",
          "Light, framing and editing on your phone.", "الضوء والتأطير والتحرير على هاتفك.", 8, [6], [4]),
    # Home & Hearth
    R(189, 4, 63, 28, "mug", "#B83A3A", "Stoneware Mug Pair", "زوج أكواب حجرية",
      "Two glazed mugs, 300 ml each.", "كوبان مزججان سعة كل منهما 300 مل.", 15),
    R(190, 4, 63, 28, "mug", art.NAVY, "Espresso Cups, Set of 4", "فناجين إسبريسو، طقم من 4",
      "Small navy cups with saucers.", "فناجين كحلية صغيرة مع صحونها.", 17),
    R(191, 4, 64, 21, "kettle", "#1A1A1A", "Stovetop Kettle 2 L", "غلاية للموقد 2 لتر",
      "Enamelled steel with a whistle.", "فولاذ مطلي بالمينا مع صفارة.", 29),
    R(192, 4, 64, 21, "teapot", art.GOLD, "Brass Dallah Coffee Pot", "دلة قهوة نحاسية",
      "Hand-finished brass for Arabic coffee.", "نحاس مشغول يدويًا للقهوة العربية.", 45),
    R(193, 4, 64, 4, "teapot", art.SAGE, "Glass Teapot with Infuser", "إبريق شاي زجاجي بمصفاة",
      "Heat-proof glass, 800 ml.", "زجاج مقاوم للحرارة سعة 800 مل.", 24),
    R(194, 4, 22, 29, "lamp", art.TEAL, "Arc Reading Lamp", "مصباح قراءة مقوس",
      "A dimmable light on a curved arm.", "ضوء قابل للتعتيم على ذراع مقوسة.", 38),
    R(195, 4, 22, 29, "floor_lamp", "#1A1A1A", "Rattan Floor Lamp", "مصباح أرضي من الروطان",
      "A woven shade that casts soft patterns.", "غطاء منسوج يرسم ظلالًا ناعمة.", 95),
    R(196, 4, 22, 29, "lamp", art.GOLD, "Brass Bedside Lamp", "مصباح سرير نحاسي",
      "A touch switch with three levels.", "مفتاح لمس بثلاثة مستويات.", 34, discount=("percent", 15)),
    R(197, 4, 65, 4, "cushion", "#B83A3A", "Embroidered Cushion", "وسادة مطرزة",
      "Hand embroidery in red and gold.", "تطريز يدوي بالأحمر والذهبي.", 22),
    R(198, 4, 65, 4, "cushion", art.SAGE, "Cotton Floor Cushion", "وسادة أرضية قطنية",
      "A large cushion for sitting on the floor.", "وسادة كبيرة للجلوس على الأرض.", 28),
    R(199, 4, 65, 4, "rug", "#A8553F", "Kilim Runner 70 × 200 cm", "سجادة كليم ممر 70 × 200 سم",
      "Flat-woven wool for a hallway.", "صوف منسوج مسطح للممرات.", 85),
    R(200, 4, 65, 4, "rug", art.NAVY, "Round Wool Rug 150 cm", "سجادة صوف دائرية 150 سم",
      "A thick pile in deep navy.", "وبر كثيف بلون كحلي داكن.", 120, clearance=("flat", 20)),
    R(201, 4, 66, 22, "plant", art.TEAL, "Pothos in Hanging Pot", "نبتة البوتس في أصيص معلق",
      "Trailing leaves for a bright corner.", "أوراق متدلية لزاوية مضيئة.", 19),
    R(202, 4, 66, 22, "plant", "#A8553F", "Aloe Vera in Terracotta", "صبار الألوفيرا في أصيص فخاري",
      "Needs water once a fortnight.", "يحتاج إلى الماء مرة كل أسبوعين.", 15),
    R(203, 4, 24, 28, "chair", art.GOLD, "Velvet Accent Chair", "كرسي مخملي",
      "Gold velvet on oak legs.", "مخمل ذهبي على أرجل من البلوط.", 210),
    R(204, 4, 24, 28, "chair", "#A8553F", "Wooden Dining Chair", "كرسي طعام خشبي",
      "Solid beech, sold one by one.", "خشب زان صلب ويباع بالقطعة.", 65),
    R(205, 4, 24, 4, "chair", art.TEAL, "Folding Balcony Chair", "كرسي شرفة قابل للطي",
      "Weather-proof and light.", "مقاوم للطقس وخفيف.", 39),
    EBOOK(206, 4, 25, "#A8553F", "Home Cooking from Mosul", "الطبخ المنزلي من الموصل",
          "Forty dishes from a family kitchen.", "أربعون طبقًا من مطبخ عائلي.", 7, [3], [2]),
    # Karbala Perfumes (closed for now)
    R(207, 13, 28, 19, "perfume", art.GOLD, "Karbala Royal Oud 100 ml", "عود كربلاء الملكي 100 مل",
      "Aged oud with rose and saffron.", "عود معتق مع الورد والزعفران.", 95, featured=True, orders=60),
    R(208, 13, 28, 9, "perfume", "#C98B8B", "Damask Rose Oil 12 ml", "زيت الورد الدمشقي 12 مل",
      "Pure rose oil in a roll-on bottle.", "زيت ورد صافٍ في قارورة بكرة.", 35, featured=True, orders=48),
    R(209, 13, 28, 24, "perfume", "#6C5B8E", "Night Musk 75 ml", "مسك الليل 75 مل",
      "Soft musk with violet.", "مسك ناعم مع البنفسج.", 48),
    R(210, 13, 28, 19, "perfume", "#A8553F", "Amber Woods 100 ml", "خشب العنبر 100 مل",
      "Warm amber and cedar.", "عنبر دافئ وخشب الأرز.", 62),
    R(211, 13, 28, 23, "perfume", art.TEAL, "Sea Breeze 50 ml", "نسيم البحر 50 مل",
      "Fresh and light for summer.", "منعش وخفيف للصيف.", 29, clearance=("percentage", 20)),
    R(212, 13, 28, 24, "perfume", art.NAVY, "Midnight Saffron 100 ml", "زعفران منتصف الليل 100 مل",
      "Saffron, leather and vanilla.", "زعفران وجلد وفانيلا.", 110, featured=True, orders=30),
    R(213, 13, 28, 26, "perfume", "#B83A3A", "Pomegranate Blossom 50 ml", "زهر الرمان 50 مل",
      "A bright fruity floral.", "عطر زهري فاكهي مشرق.", 39),
    R(214, 13, 28, 9, "perfume", "#D8C3A0", "White Musk 30 ml", "المسك الأبيض 30 مل",
      "Clean musk for every day.", "مسك نظيف لكل يوم.", 18, clearance=("flat", 3)),
    R(215, 13, 28, 23, "perfume", art.SAGE, "Green Vetiver 100 ml", "نجيل الهند الأخضر 100 مل",
      "Earthy vetiver with bergamot.", "نجيل ترابي مع البرغموت.", 55),
    R(216, 13, 28, 19, "perfume", "#1A1A1A", "Black Oud Intense 50 ml", "العود الأسود المركز 50 مل",
      "Smoky oud that lasts all day.", "عود مدخن يدوم طوال اليوم.", 85, discount=("percent", 10)),
    R(217, 13, 28, 26, "perfume", "#3F7F9E", "Jasmine Night 50 ml", "ليل الياسمين 50 مل",
      "Night-blooming jasmine and musk.", "ياسمين ليلي ومسك.", 42),
    R(218, 13, 28, 24, "perfume", "#8E3B46", "Bakhoor Incense Oil 15 ml", "زيت البخور 15 مل",
      "The scent of bakhoor without the smoke.", "رائحة البخور بلا دخان.", 22, clearance=("percentage", 15)),
    R(219, 13, 28, 26, "perfume", "#B6A451", "Orange Blossom Mist 100 ml", "رذاذ زهر البرتقال 100 مل",
      "A light mist for hair and clothes.", "رذاذ خفيف للشعر والملابس.", 16),
    R(220, 13, 28, 9, "bottle", "#C98B8B", "Rose Body Mist 200 ml", "رذاذ الجسم بالورد 200 مل",
      "A soft rose mist after the shower.", "رذاذ ورد ناعم بعد الاستحمام.", 19),
    R(221, 13, 28, 23, "bottle", art.TEAL, "Fresh Citrus Body Mist 200 ml", "رذاذ الجسم بالحمضيات 200 مل",
      "Lemon, lime and mint.", "ليمون وليمون أخضر ونعناع.", 17, clearance=("flat", 2)),
    R(222, 13, 29, 19, "cream", art.GOLD, "Oud Hand Cream 75 ml", "كريم اليدين بالعود 75 مل",
      "Rich cream with a hint of oud.", "كريم غني بلمسة من العود.", 12),
    R(223, 13, 29, 9, "cream", "#C98B8B", "Rose Night Cream 50 ml", "كريم الليل بالورد 50 مل",
      "Rose water and shea butter.", "ماء الورد وزبدة الشيا.", 24),
    R(224, 13, 29, 6, "cream", art.SAGE, "Olive Oil Body Butter", "زبدة الجسم بزيت الزيتون",
      "For dry skin in winter.", "للبشرة الجافة في الشتاء.", 15),
    R(225, 13, 29, 6, "cream", "#6C5B8E", "Lavender Foot Balm", "بلسم القدمين بالخزامى",
      "Soothing balm for tired feet.", "بلسم مهدئ للأقدام المتعبة.", 9.5, clearance=("percentage", 25)),
    R(226, 13, 29, 6, "cream", "#D8C3A0", "Shea Lip Balm Trio", "ثلاثي مرطب الشفاه بزبدة الشيا",
      "Honey, mint and plain.", "عسل ونعناع وبلا نكهة.", 7),
    R(227, 13, 29, 6, "cream", art.TEAL, "Aloe After-Sun Gel", "جل الصبار بعد الشمس",
      "Cooling gel with aloe vera.", "جل منعش بالصبار.", 11),
    R(228, 13, 29, 23, "cream", "#A8553F", "Argan Hair Cream", "كريم الشعر بالأرغان",
      "Tames frizz without weighing hair down.", "يروض الشعر المجعد دون أن يثقله.", 14),
    R(229, 13, 29, 26, "bottle", "#6C5B8E", "Lavender Bath Oil 250 ml", "زيت الاستحمام بالخزامى 250 مل",
      "A few drops in a warm bath.", "بضع قطرات في حمام دافئ.", 16, clearance=("percentage", 10)),
    R(230, 13, 27, None, "gift_card", "#8E3B46", "Karbala Perfumes Gift Card $25",
      "بطاقة هدايا عطور كربلاء 25 دولارًا", "Sent by e-mail after payment.", "ترسل بالبريد الإلكتروني بعد الدفع.",
      25, digital="ready_after_sell", stock=None),
    R(231, 13, 28, 24, "perfume", "#4A2E22", "Coffee & Cardamom 50 ml", "القهوة والهيل 50 مل",
      "Roasted coffee, cardamom and tonka.", "قهوة محمصة وهيل وتونكا.", 58),
    EBOOK(232, 13, 25, "#C98B8B", "The Perfumer's Notebook", "دفتر العطّار",
          "How the old perfumers of Karbala blended oils.", "كيف مزج عطارو كربلاء القدامى زيوتهم.", 6, [5], [3]),
]
PRODUCTS += SHOP_RANGE

# The season's clearance sale beyond the products that name their own: most of the
# catalogue, so that the clearance pages page (20 to a page) and their filters have
# something to narrow. Cheap products get a share off, dearer ones a share or an amount
# in turn; a product's own discount stays beside it (the clearance amount wins).
CLEARANCE_SEASON = [101, 103, 105, 106, 108, 109, 117, 120, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131,
                    132, 133, 134, 135, 137, 138, 139, 141, 142, 143, 145, 147, 151, 152, 153, 154, 157, 158,
                    159, 160]
SEASON_SHARES = [10, 20, 15, 25, 30]
SEASON_AMOUNTS = [5, 10, 15]


def season_clearance(p):
    """The clearance offer of a product in the season's sale, or None."""
    if p["pid"] not in CLEARANCE_SEASON:
        return None
    n = CLEARANCE_SEASON.index(p["pid"])
    if p["price"] < 40 or n % 2 == 0:
        return ("percentage", SEASON_SHARES[n % len(SEASON_SHARES)])
    return ("flat", SEASON_AMOUNTS[n % len(SEASON_AMOUNTS)])


def money(x):
    """Keeps whole prices whole and others at two decimals."""
    if isinstance(x, int):
        return x
    return round(x, 2)


def effective(price, discount):
    if not discount:
        return price
    kind, amount = discount
    value = price - amount if kind == "flat" else price - price * amount / 100
    return max(0.0, value)


def installment_for(p, price):
    if p.get("installment") is None:
        return None
    if p["installment"] is False:
        return {"available": False, "reason": "price_below_minimum", "percentage": "0", "months": 0,
                "base_price": 0, "markup_amount": 0, "total_price": 0, "monthly_amount": 0,
                "final_installment_amount": 0, "caption": None}
    pct = "12.5" if price < 500 else "10"
    months = 6 if price < 500 else 12
    base = int(price + 0.5)
    scaled = int(pct.split(".")[0]) * 10000 + int((pct.split(".")[1] if "." in pct else "0").ljust(4, "0")[:4])
    markup = (scaled * base + 500000) // 1000000
    total = base + markup
    monthly, rem = divmod(total, months)
    return {"available": True, "reason": None, "percentage": pct, "months": months, "base_price": base,
            "markup_amount": markup, "total_price": total, "monthly_amount": monthly,
            "final_installment_amount": monthly + rem,
            # "blank_caption": an offer whose note holds nothing but blanks (shown without one).
            "caption": "  " if p["installment"] == "blank_caption" else
            T(f"Pay in {months} monthly instalments", f"ادفع على {months} أقساط شهرية")}


def build_products(sellers_by_id):
    entries = []
    review_id = 1
    for p in PRODUCTS:
        pid, sid = p["pid"], p["seller"]
        slug = f"{slugify(p['en'])[:60].strip('-')}-{(pid * 2654435761) % 16 ** 6:06x}"
        digital = p.get("digital")
        created_day = p.get("created_day", 220 - (pid - 100) * 3)
        colour, accent = p["colour"], art.GOLD if p["colour"] != art.GOLD else art.TEAL
        bg = art.BACKGROUNDS[pid % len(art.BACKGROUNDS)]
        kind = p["kind"]

        # Pictures: the thumbnail, the gallery (front, then angles, then one per colour).
        gallery_refs, colour_images, image_names = [], [], []
        if kind is None:
            thumb_ref = missing_ref("def.png")
            thumbnail = "def.png"
        else:
            thumbnail = f"{slug}.png"
            thumb_ref = picture(f"product/thumbnail/{slug}.png", art.product_svg(kind, colour, accent, bg), 400, 400)
            views = ["front"] + p.get("angles", [])
            for v in views:
                name = f"{slug}-{v}.png"
                gallery_refs.append(picture(f"product/{name}", art.product_svg(kind, colour, accent, bg, view=v),
                                            600, 600))
                image_names.append(name)
            for cname in p.get("colours", []):
                code = COLOURS[cname]
                name = f"{slug}-{cname.lower()}.png"
                ref = picture(f"product/{name}", art.product_svg(kind, code, accent, bg), 600, 600)
                if code.upper() != colour.upper():
                    gallery_refs.append(ref)
                    image_names.append(name)
                colour_images.append({"color": code.lstrip("#"), "image_name": ref})

        # Options and variations.
        colours = p.get("colours", [])
        options = p.get("options", [])
        choice_options = [{"name": f"choice_{aid}", "title": ATTRIBUTE_BY_ID[aid]["name"], "options": values}
                          for aid, values in options]
        keys = [[c] for c in colours] if colours else [[]]
        for _, values in options:
            keys = [k + [v] for k in keys for v in values]
        variations = []
        price = p["price"]
        if colours or options:
            for n, parts in enumerate(keys):
                vtype = "-".join(parts).replace(" ", "")
                vprice = p.get("colour_prices", {}).get(parts[0], price) if colours else price
                for part in parts:
                    vprice = vprice + p.get("option_prices", {}).get(part.strip(), 0)
                if p.get("all_zero") or vtype == p.get("zero_variant"):
                    qty = 0
                elif colours and not options and "colour_stock" in p:
                    qty = p["colour_stock"][parts[0]]
                else:
                    qty = 2 + (pid * 7 + n * 5) % 13
                sku = f"{slug[:6].upper().rstrip('-')}-{vtype.upper()}"
                variations.append({"type": vtype, "price": money(vprice), "sku": sku, "qty": qty})
        if variations:
            stock = sum(v["qty"] for v in variations)
        elif digital:
            stock = 0
        else:
            stock = p.get("stock", 20) if p.get("stock") is not None else 20

        discount = p.get("discount")
        disc_type, disc_amount = (discount if discount else ("flat", 0))
        tax = p.get("tax", 5 if sid == 0 else 0)
        tax_model = "include" if sid == 0 else "exclude"

        # Clearance sale.
        clearance = None
        offer = p.get("clearance") or season_clearance(p)
        if offer:
            ctype, camount = offer
            clearance = {"id": pid - 100, "added_by": "admin" if sid == 0 else "seller", "product_id": pid,
                         "setup_id": 10 + sid, "user_id": 1 if sid == 0 else sid, "shop_id": sid,
                         "is_active": 1, "discount_type": ctype, "discount_amount": camount,
                         "created_at": stamp(20), "updated_at": stamp(18)}

        # Reviews.
        reviews = []
        for n, (ci, cust, pics, reply) in enumerate(REVIEWS.get(pid, [])):
            rating, comment = COMMENTS[ci]
            attachments = []
            for k in range(pics):
                rel = f"review/{slug}-{n + 1}-{k + 1}.png"
                attachments.append(picture(rel, art.product_svg(kind, colour, accent, photo=True,
                                                                view=["front", "tilted", "close"][k % 3]), 400, 400))
            review = {"id": review_id, "product_id": pid, "customer_id": cust if cust else 9000 + review_id,
                      "order_id": 5000 + review_id, "comment": comment,
                      "attachment": [a["key"] for a in attachments], "rating": rating, "status": 1,
                      "created_at": stamp(60 - n * 4, 9 + n), "updated_at": stamp(60 - n * 4, 9 + n)}
            if cust:
                review["customer"] = customer(cust)
            if reply:
                review["reply"] = {"id": review_id, "review_id": review_id, "added_by_id": sid if sid else 1,
                                   "added_by": "admin" if sid == 0 else "seller",
                                   "reply_text": REPLY_TEXTS[review_id % len(REPLY_TEXTS)],
                                   "created_at": stamp(58 - n * 4), "updated_at": stamp(58 - n * 4)}
            review["attachment_full_url"] = attachments
            review["attachment_images_full_url"] = attachments
            reviews.append(review)
            review_id += 1
        if reviews:
            avg = sum(r["rating"] for r in reviews) / len(reviews)
            form = p.get("rating_form", "text4")
            if form == "number":
                average = round(avg, 1)
            elif form == "integer":
                average = int(round(avg))
            elif form == "text":
                average = f"{avg:.1f}"
            else:
                average = f"{avg:.4f}"
            rating = [{"average": average, "product_id": pid}]
        else:
            average = 0
            rating = []
        reviews_count = str(len(reviews)) if p.get("reviews_count_text") else len(reviews)

        cat_path = [c for c in CATEGORY_PATH[p["cat"]] if c is not None]
        category_ids = [{"id": str(c), "position": n + 1} for n, c in enumerate(cat_path)]
        brand = p["brand"]
        brand_obj = None
        if brand:
            brand_obj = {"id": brand, "name": BRAND_NAMES[brand], "image": f"{slugify(BRANDS[brand - 1][1])}.png",
                         "status": 1, "image_full_url": image_ref(f"brand/{slugify(BRANDS[brand - 1][1])}.png")}

        ready_file = None
        if digital == "ready_product" and not p.get("no_ready_file"):
            ready_file = f"{slug}.pdf"
            FILES[f"product/digital-product/{ready_file}"] = ("pdf", (p["en"], [p["den"]]), 0, 0)
        ready_ref = image_ref(f"product/digital-product/{ready_file}") if ready_file else missing_ref()
        preview_ref = missing_ref()
        if p.get("preview") == "pdf":
            rel = f"product/preview/{slug}.pdf"
            FILES[rel] = ("pdf", (p["en"], [p["den"], "", "Chapter one", "",
                                            "This is a sample of the book as the shop shows it before you buy."]),
                          0, 0)
            preview_ref = image_ref(rel)
        elif str(p.get("preview", "")).startswith("made:"):
            # Made by make_previews.sh and kept as they are.
            rel = "product/preview/" + p["preview"][len("made:"):]
            FILES[rel] = ("made", None, 0, 0)
            preview_ref = image_ref(rel)
        elif p.get("preview") == "png":
            preview_ref = picture(f"product/preview/{slug}.png", art.product_svg(kind, colour, accent, bg,
                                                                               view="close"), 600, 600)

        images_value = image_names if sid != 0 else json.dumps(image_names)
        min_qty = p.get("min_qty", 1)
        shipping_cost = 0 if digital else [0, 2.5, 5, 3][pid % 4]
        details_html = T(f"<p>{p['den']}</p><ul><li>Sold by {('Qorvel' if sid == 0 else SELLERS[sid - 1][1])}</li>"
                         f"<li>Delivery across Iraq</li></ul>",
                         f"<p>{p['dar']}</p><ul><li>يبيعه {('قورفل' if sid == 0 else SELLERS[sid - 1][2])}</li>"
                         f"<li>توصيل إلى جميع أنحاء العراق</li></ul>")

        lst = {
            "id": pid, "added_by": "admin" if sid == 0 else "seller", "user_id": 1 if sid == 0 else sid,
            "name": T(p["en"], p["ar"]), "slug": slug, "product_type": "digital" if digital else "physical",
            "category_ids": category_ids, "unit": p.get("unit", "pc"), "min_qty": 1, "refundable": 0 if digital else 1,
            "digital_product_type": digital, "digital_file_ready": ready_file,
            "images": images_value, "images_full_url": gallery_refs, "thumbnail": thumbnail,
            "colors_formatted": [{"name": c, "code": COLOURS[c]} for c in colours],
            "attributes": [str(aid) for aid, _ in options],
            "choice_options": choice_options, "variation": variations,
            "unit_price": price, "purchase_price": money(price * 0.7),
            "tax": tax, "tax_model": tax_model, "tax_type": "percent",
            "discount": disc_amount, "discount_type": disc_type, "current_stock": stock,
            "details": details_html, "created_at": stamp(created_day), "updated_at": stamp(created_day // 3),
            "rating": rating, "shipping_cost": shipping_cost, "multiply_qty": 1 if pid % 5 == 0 else 0,
            "reviews_count": reviews_count, "video_url": p.get("video_url"),
            "minimum_order_qty": str(min_qty) if p.get("min_qty_text") else min_qty,
            "wish_list_count": (pid * 13) % 40, "brand": brand_obj,
            "thumbnail_full_url": thumb_ref, "digital_file_ready_full_url": ready_ref,
            "preview_file_full_url": preview_ref,
        }
        if clearance:
            lst["clearance_sale"] = clearance

        details = dict(lst)
        details.update({
            "brand_id": brand, "featured": 1 if p.get("featured") else 0, "video_provider": "youtube",
            "variant_product": 1 if variations else 0,
            "digital_product_file_types": list(p.get("extensions", {}).keys()),
            "digital_product_extensions": p.get("extensions") or [],
            "digital_variation": [
                {"id": pid * 10 + n, "product_id": pid, "variant_key": key, "sku": f"D{pid}-{key.upper()}",
                 "price": price_, "file": f"{slug}-{key.lower()}.{key.split('-')[0]}",
                 "created_at": stamp(created_day), "updated_at": stamp(created_day)}
                for n, (key, price_) in enumerate(p.get("digital_prices", {}).items())],
            "published": 1, "free_shipping": 1 if shipping_cost == 0 and not digital else 0, "status": 1,
            "featured_status": 1 if p.get("featured") else 0, "meta_title": T(p["en"], p["ar"]),
            "meta_description": None, "meta_image": None, "request_status": 1, "denied_note": None,
            "code": f"QV{pid:05d}", "average_review": average, "reviews": reviews,
            "color_images_full_url": colour_images,
            "digital_product_authors_names": [T(*AUTHORS[a - 1][1:]) for a in p.get("authors", [])],
            "digital_product_publishing_house_names": [T(*PUBLISHING_HOUSES[h - 1][1:]) for h in
                                                       p.get("publishers", [])],
            "restock_requested_list": p.get("restock", []),
            "is_restock_requested": 1 if p.get("restock") else 0,
        })
        if sid != 0:
            details["seller"] = sellers_by_id[sid]
        inst = installment_for(p, effective(price, discount))
        if inst is not None:
            details["installment"] = inst
        if kind is None:
            details.pop("average_review")

        tags = list(p.get("tags", []))
        if digital:
            tags.append("digital")
        if discount and discount[1]:
            tags.append("percent_discount" if discount[0] == "percent" else "flat_discount")
        if clearance:
            tags.append("clearance")
        if sid == 4:
            tags.append("shop_on_vacation")
        if sid == 0:
            tags.append("in_house")
        if colours:
            tags.append("colours")
        if options:
            tags.append("options")
        if any(v["qty"] == 0 for v in variations) and not p.get("all_zero"):
            tags.append("variation_out_of_stock")
        if p.get("angles"):
            tags.append("angles")
        if inst and inst["available"]:
            tags.append("installment")
        meta = {
            "seller_id": sid, "category_path": cat_path, "brand_id": brand, "kind": kind,
            "featured": bool(p.get("featured")), "order_count": p.get("orders", 0),
            "search_count": p.get("searches", 0), "author_ids": p.get("authors", []),
            "publishing_house_ids": p.get("publishers", []), "tags": sorted(set(tags)),
        }
        entries.append({"id": pid, "meta": meta, "list": lst, "details": details})
    return entries


def seller_stats():
    stats = {}
    for p in PRODUCTS:
        st = stats.setdefault(p["seller"], {"products": 0, "reviews": 0, "rating_sum": 0, "orders": 0})
        st["products"] += 1
        st["orders"] += p.get("orders", 0)
        for ci, *_ in REVIEWS.get(p["pid"], []):
            st["reviews"] += 1
            st["rating_sum"] += COMMENTS[ci][0]
    return stats


def build():
    FILES.clear()
    stats = seller_stats()
    sellers = seller_records(stats)
    sellers_by_id = {s["id"]: s["seller"] for s in sellers}
    categories = category_records()
    counts = {}
    for p in PRODUCTS:
        if p["brand"]:
            counts[p["brand"]] = counts.get(p["brand"], 0) + 1
    brands = brand_records(counts)
    inhouse = inhouse_shop()
    products = build_products(sellers_by_id)
    catalogue = {
        "about": "The sample shop's catalogue. Generated by tools/artwork/make_catalogue.py; edit that script, "
                 "not this file. Layout and serving rules: tests/fixtures/sample/README.md.",
        "origin": ORIGIN,
        "languages": ["ar", "en"],
        "fallback_language": "en",
        "reference_date": REFERENCE_DATE,
        "inhouse": inhouse,
        "sellers": sellers,
        "categories": categories,
        "brands": brands,
        "attributes": ATTRIBUTES,
        "authors": author_records(AUTHORS),
        "publishing_houses": author_records(PUBLISHING_HOUSES),
        "products": products,
    }
    return catalogue


def dump(catalogue):
    return json.dumps(catalogue, ensure_ascii=False, indent=1) + "\n"


def fontconfig_env(tmp):
    conf = os.path.join(tmp, "fonts.conf")
    with open(conf, "w") as f:
        f.write(f"""<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>{os.path.join(ROOT, 'assets', 'fonts')}</dir>
  <cachedir>{os.path.join(tmp, 'cache')}</cachedir>
</fontconfig>
""")
    env = dict(os.environ)
    env["FONTCONFIG_FILE"] = conf
    return env


def render_pictures():
    if shutil.which("rsvg-convert") is None:
        sys.exit("rsvg-convert missing: apt-get install librsvg2-bin")
    tmp = tempfile.mkdtemp()
    env = fontconfig_env(tmp)

    def one(item):
        rel, (kind, payload, w, h) = item
        out = os.path.join(PICTURES, rel)
        if kind == "made":
            return
        os.makedirs(os.path.dirname(out), exist_ok=True)
        if kind == "pdf":
            title, lines = payload
            data = art.pdf_preview(title.encode("latin-1", "replace").decode("latin-1"), lines)
            with open(out, "wb") as f:
                f.write(data)
            return
        svg = os.path.join(tmp, rel.replace("/", "_") + ".svg")
        with open(svg, "w") as f:
            f.write(payload)
        subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", out, svg], check=True, env=env)

    try:
        with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
            list(pool.map(one, sorted(FILES.items())))
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    # Files no longer named by the catalogue go.
    wanted = {os.path.normpath(os.path.join(PICTURES, rel)) for rel in FILES}
    for folder, _, names in os.walk(PICTURES):
        for name in names:
            path = os.path.normpath(os.path.join(folder, name))
            if path not in wanted:
                os.remove(path)
    print(f"rendered {len(FILES)} files into {os.path.relpath(PICTURES, ROOT)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--pictures", action="store_true", help="also render the pictures")
    parser.add_argument("--check", action="store_true", help="compare with the committed catalogue.json only")
    args = parser.parse_args()
    text = dump(build())
    if args.check:
        with open(CATALOGUE, encoding="utf-8") as f:
            if f.read() != text:
                print("catalogue.json is not what make_catalogue.py writes: run tools/artwork/make_catalogue.py")
                return 1
        print("catalogue.json is up to date")
        return 0
    os.makedirs(os.path.dirname(CATALOGUE), exist_ok=True)
    with open(CATALOGUE, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"wrote {os.path.relpath(CATALOGUE, ROOT)} ({len(text.encode('utf-8')) // 1024} KB, "
          f"{len(PRODUCTS)} products)")
    if args.pictures:
        render_pictures()
    return 0


if __name__ == "__main__":
    sys.exit(main())
