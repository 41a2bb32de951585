#!/usr/bin/env python3
"""Checks the sample shop's catalogue (tests/fixtures/sample/catalogue.json).

    tools/artwork/check_catalogue.py [--catalogue FILE] [--pictures DIR] [--no-generator]

For each language the file is flattened as a server serves it, and then:
- every product has its list form and its details form, the details form holds every
  key of the list form with the same value, and every key has the type the readers want;
- sellers and their shops, categories, brands, authors and publishing houses have the
  types their readers want;
- ids are unique, and what products point at (seller, categories, brand) exists;
- every picture or file the catalogue names on the sample origin with status 200 exists
  in the picture folder, and nothing points at another host;
- catalogue.json is exactly what tools/artwork/make_catalogue.py writes, and the sample
  shop's data files what tools/sample_backend/make_data.py writes (unless --no-generator).
Prints each problem and exits 1 when there is one. Standard library only.
"""

import argparse
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ORIGIN = "https://sample.qorvel.invalid"
STORAGE = ORIGIN + "/storage/app/public/"

problems = []


def fail(where, text):
    problems.append(f"{where}: {text}")


# --- language -----------------------------------------------------------------------------

def is_translated(value):
    return isinstance(value, dict) and set(value) == {"en", "ar"} and all(isinstance(v, str) for v in value.values())


def flatten(value, lang, where="catalogue"):
    """The catalogue as a server answers in one language."""
    if is_translated(value):
        if not value["en"].strip() or not value["ar"].strip():
            fail(where, "a translated text is empty in one language")
        return value[lang]
    if isinstance(value, dict):
        if ("en" in value or "ar" in value) and not is_translated(value):
            fail(where, "an object with \"en\" or \"ar\" that is not a two-language text")
        return {k: flatten(v, lang, f"{where}.{k}") for k, v in value.items()}
    if isinstance(value, list):
        return [flatten(v, lang, f"{where}[{i}]") for i, v in enumerate(value)]
    return value


# --- value kinds ----------------------------------------------------------------------------
# Each returns None when the value is acceptable, else a description of what was wanted.

def is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def is_number(v):
    return (isinstance(v, (int, float))) and not isinstance(v, bool)


def text_form(v):
    if v is None:
        return "null"
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, str):
        return v
    return json.dumps(v)


INT_TEXT = re.compile(r"^[+-]?\d+$")
DEC_TEXT = re.compile(r"^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$")


def k_int(v):
    return None if v is None or is_int(v) else "an integer or null"


def k_text(v):
    return None if v is None or isinstance(v, str) else "a text or null"


def k_number(v):
    return None if v is None or is_number(v) else "a JSON number or null"


def k_number_required(v):
    return None if is_number(v) else "a JSON number"


def k_bool(v):
    return None if v is None or isinstance(v, bool) else "a boolean"


def k_text_int(v):
    return None if v is None or INT_TEXT.match(text_form(v)) else "an integer or the text of one"


def k_text_int_required(v):
    return None if v is not None and INT_TEXT.match(text_form(v)) else "an integer or the text of one (required)"


def k_text_dec(v):
    return None if v is None or DEC_TEXT.match(text_form(v)) else "a number or the text of one"


def k_text_dec_required(v):
    return None if v is not None and DEC_TEXT.match(text_form(v)) else "a number or the text of one (required)"


def k_any(v):
    return None


def k_array(v):
    return None if v is None or isinstance(v, list) else "an array"


def k_array_required(v):
    return None if isinstance(v, list) else "an array (required)"


def k_text_array(v):
    if v is None:
        return None
    if not isinstance(v, list) or not all(isinstance(x, str) for x in v):
        return "an array of texts"
    return None


def k_text_list_rule(v):
    """An array, or text that decodes to one."""
    if v is None or isinstance(v, list):
        return None
    if isinstance(v, str):
        if v == "null":
            return None
        try:
            return None if isinstance(json.loads(v), list) else "an array or array text"
        except ValueError:
            return "an array or array text"
    return "an array or array text"


def records(reader, allow_text=False, required=False):
    """A list of objects each read by `reader` (4.101's list rule when allow_text)."""
    def kind(v, where):
        if v is None:
            return None if not required else "an array (required)"
        if allow_text and isinstance(v, str):
            try:
                v = json.loads(v)
            except ValueError:
                return "an array of objects or its text"
        if not isinstance(v, list):
            return "an array of objects"
        for i, item in enumerate(v):
            if not isinstance(item, dict):
                return "an array of objects"
            reader(item, f"{where}[{i}]")
        return None
    kind.nested = True
    return kind


def record(reader, required=False):
    def kind(v, where):
        if v is None:
            return "an object (required)" if required else None
        if not isinstance(v, dict):
            return "an object"
        reader(v, f"{where}")
        return None
    kind.nested = True
    return kind


def check(obj, table, where, required=()):
    if not isinstance(obj, dict):
        fail(where, "not an object")
        return
    for key, kind in table:
        value = obj.get(key)
        if key in required and key not in obj:
            fail(where, f"\"{key}\" is missing")
            continue
        if getattr(kind, "nested", False):
            problem = kind(value, f"{where}.{key}")
        else:
            problem = kind(value)
        if problem:
            fail(where, f"\"{key}\" must be {problem}, is {json.dumps(value, ensure_ascii=False)[:80]}")


# --- records --------------------------------------------------------------------------------

def image_ref(obj, where):
    check(obj, [("key", k_text), ("path", k_text), ("status", k_int)], where)


IMAGE = record(image_ref)


def variation(obj, where):
    check(obj, [("type", k_text), ("price", k_number_required), ("sku", k_text), ("qty", k_int)], where,
          required=("price",))


def choice_options(obj, where):
    check(obj, [("name", k_text), ("title", k_text), ("options", k_text_array)], where)


def product_colour(obj, where):
    check(obj, [("name", k_text), ("code", k_text)], where)


def rating(obj, where):
    check(obj, [("average", k_any)], where)


def category_entry(obj, where):
    check(obj, [("position", k_int)], where)


def clearance_sale(obj, where):
    check(obj, [("id", k_int), ("added_by", k_text), ("product_id", k_int), ("setup_id", k_int),
                ("user_id", k_int), ("shop_id", k_int), ("is_active", k_int), ("discount_type", k_text),
                ("discount_amount", k_any), ("created_at", k_text), ("updated_at", k_text)], where)


def brand_of_product(obj, where):
    check(obj, [("name", k_text)], where)


PRODUCT_LIST_TABLE = [
    ("id", k_int), ("added_by", k_text), ("user_id", k_int), ("name", k_text), ("slug", k_text),
    ("product_type", k_text), ("category_ids", records(category_entry, allow_text=True)), ("unit", k_text),
    ("min_qty", k_int), ("refundable", k_text_int), ("digital_product_type", k_text),
    ("digital_file_ready", k_text), ("images", k_text_list_rule), ("images_full_url", records(image_ref)),
    ("thumbnail", k_text), ("colors_formatted", records(product_colour, allow_text=True)),
    ("attributes", k_text_list_rule), ("choice_options", records(choice_options, allow_text=True)),
    ("variation", records(variation, allow_text=True)), ("unit_price", k_number), ("purchase_price", k_number),
    ("tax", k_number), ("tax_model", k_text), ("tax_type", k_text), ("discount", k_number),
    ("discount_type", k_text), ("current_stock", k_int), ("details", k_text), ("created_at", k_text),
    ("updated_at", k_text), ("rating", records(rating)), ("shipping_cost", k_text_dec),
    ("multiply_qty", k_text_int), ("reviews_count", k_text_int), ("video_url", k_text),
    ("minimum_order_qty", k_text_int), ("wish_list_count", k_text_int), ("brand", record(brand_of_product)),
    ("thumbnail_full_url", IMAGE), ("digital_file_ready_full_url", IMAGE), ("preview_file_full_url", IMAGE),
    ("clearance_sale", record(clearance_sale)),
]
assert len(PRODUCT_LIST_TABLE) == 42


def product_list(obj, where):
    check(obj, PRODUCT_LIST_TABLE, where)
    cs = obj.get("clearance_sale")
    if isinstance(cs, dict) and cs.get("discount_amount") is not None and not DEC_TEXT.match(
            text_form(cs["discount_amount"])):
        # Not a failure for the reader (the amount is then empty), but the sample means every amount.
        fail(where, "clearance \"discount_amount\" is not a number")


def details_category(obj, where):
    check(obj, [("id", k_text), ("position", k_int)], where)


def colour_image(obj, where):
    check(obj, [("color", k_text), ("image_name", IMAGE)], where)


def colour_model(obj, where):
    check(obj, [("name", k_text), ("code", k_text)], where)
    code = obj.get("code")
    if code is not None and not re.match(r"^#[0-9A-Fa-f]{6}$", code):
        fail(where, f"colour code {code!r} is not # and six hexadecimal digits")


def review_customer(obj, where):
    check(obj, [("id", k_int), ("name", k_text), ("f_name", k_text), ("l_name", k_text), ("phone", k_text),
                ("image", k_text), ("email", k_text), ("email_verified_at", k_text), ("created_at", k_text),
                ("updated_at", k_text), ("street_address", k_text), ("country", k_text), ("city", k_text),
                ("zip", k_text), ("house_no", k_text), ("apartment_no", k_text), ("image_full_url", IMAGE)], where)


def reply(obj, where):
    check(obj, [("id", k_int), ("review_id", k_int), ("added_by_id", k_int), ("added_by", k_text),
                ("reply_text", k_text), ("created_at", k_text), ("updated_at", k_text)], where)


def review(obj, where):
    # The fields of the details record's reviews and of the review list's records together.
    check(obj, [("id", k_int), ("product_id", k_text_int_required), ("customer_id", k_text_int_required),
                ("comment", k_text), ("attachment", k_text_array), ("rating", k_int), ("status", k_int),
                ("created_at", k_text), ("updated_at", k_text), ("customer", record(review_customer)),
                ("reply", record(reply)), ("attachment_full_url", records(image_ref)),
                ("attachment_images_full_url", records(image_ref))], where,
          required=("product_id", "customer_id"))


def digital_variation(obj, where):
    check(obj, [("id", k_int), ("product_id", k_int), ("variant_key", k_text), ("sku", k_text),
                ("price", k_int), ("file", k_text), ("created_at", k_text), ("updated_at", k_text)], where)


def installment(obj, where):
    for key in ("months", "base_price", "markup_amount", "total_price", "monthly_amount",
                "final_installment_amount"):
        if not is_int(obj.get(key)):
            fail(where, f"\"{key}\" must be a whole number")
    check(obj, [("available", k_bool), ("reason", k_text), ("percentage", k_text), ("caption", k_text)], where)
    if obj.get("available") and is_int(obj.get("months")) and obj["months"] > 0:
        total = obj["base_price"] + obj["markup_amount"]
        monthly, rem = divmod(total, obj["months"])
        if (obj["total_price"], obj["monthly_amount"], obj["final_installment_amount"]) != (total, monthly,
                                                                                           monthly + rem):
            fail(where, "instalment amounts do not add up")


def storage_row(obj, where):
    check(obj, [("id", k_int), ("data_type", k_text), ("data_id", k_text), ("key", k_text), ("value", k_text),
                ("created_at", k_text), ("updated_at", k_text)], where)


def shop(obj, where):
    # Strict booleans serve the shop header and the more-stores records too.
    check(obj, [("id", k_int), ("seller_id", k_text_int_required), ("name", k_text), ("slug", k_text),
                ("address", k_text), ("contact", k_text), ("image", k_text), ("bottom_banner", k_text),
                ("offer_banner", k_text), ("vacation_start_date", k_text), ("vacation_end_date", k_text),
                ("vacation_note", k_text), ("vacation_status", k_bool), ("temporary_close", k_bool),
                ("created_at", k_text), ("updated_at", k_text), ("banner", k_text),
                ("image_full_url", IMAGE), ("banner_full_url", IMAGE)], where, required=("seller_id",))


def seller(obj, where):
    check(obj, [
        ("id", k_int), ("product_count", k_int), ("rating_count", k_int), ("average_rating", k_text_dec),
        ("shop", record(shop)), ("image_full_url", IMAGE),
        ("f_name", k_text), ("l_name", k_text), ("phone", k_text), ("image", k_text), ("email", k_text),
        ("status", k_text), ("created_at", k_text), ("updated_at", k_text), ("gst", k_text),
        ("bank_name", k_text), ("branch", k_text), ("account_no", k_text), ("app_language", k_text),
        ("orders_count", k_int), ("total_rating", k_int), ("sales_commission_percentage", k_int),
        # Integers (not text) so that the more-stores seller reads them too.
        ("pos_status", k_int), ("free_delivery_status", k_int), ("free_delivery_over_amount", k_int),
        ("minimum_order_amount", k_text_dec_required), ("storage", records(storage_row)),
    ], where, required=("pos_status", "minimum_order_amount", "free_delivery_status", "free_delivery_over_amount"))
    for key in ("pos_status", "free_delivery_status", "free_delivery_over_amount"):
        if obj.get(key) is None:
            fail(where, f"\"{key}\" is required")


DETAILS_TABLE = [
    ("id", k_int), ("added_by", k_text), ("user_id", k_int), ("name", k_text), ("slug", k_text),
    ("product_type", k_text), ("category_ids", records(details_category)), ("brand_id", k_int), ("unit", k_text),
    ("min_qty", k_int), ("refundable", k_int), ("digital_product_type", k_text), ("digital_file_ready", k_text),
    ("images_full_url", records(image_ref)), ("thumbnail_full_url", IMAGE), ("thumbnail", k_text),
    ("featured", k_int), ("video_provider", k_text), ("video_url", k_text),
    ("colors_formatted", records(colour_model)), ("variant_product", k_text_int_required),
    ("attributes", k_array_required), ("choice_options", records(choice_options)),
    ("variation", records(variation)), ("digital_product_file_types", k_array),
    ("digital_product_extensions", k_any), ("digital_variation", records(digital_variation)),
    ("published", k_int), ("unit_price", k_number_required), ("purchase_price", k_number_required),
    ("tax", k_number_required), ("tax_model", k_text), ("tax_type", k_text), ("discount", k_number_required),
    ("discount_type", k_text), ("current_stock", k_int), ("minimum_order_qty", k_text_int), ("details", k_text),
    ("free_shipping", k_int), ("created_at", k_text), ("updated_at", k_text), ("status", k_int),
    ("featured_status", k_int), ("meta_title", k_text), ("meta_description", k_text), ("meta_image", k_text),
    ("request_status", k_text_int_required), ("denied_note", k_text), ("shipping_cost", k_number_required),
    ("multiply_qty", k_int), ("code", k_text), ("reviews_count", k_text_int), ("average_review", k_any),
    ("reviews", records(review)), ("seller", record(seller)), ("wish_list_count", k_text_int),
    ("color_images_full_url", records(colour_image)), ("preview_file_full_url", IMAGE),
    ("digital_product_authors_names", k_text_array), ("digital_product_publishing_house_names", k_text_array),
    ("restock_requested_list", k_any), ("is_restock_requested", k_int), ("clearance_sale", record(clearance_sale)),
    ("installment", record(installment)),
]
assert len(DETAILS_TABLE) == 64


def product_details(obj, where):
    check(obj, DETAILS_TABLE, where, required=("variant_product", "attributes", "unit_price", "purchase_price",
                                               "tax", "discount", "request_status", "shipping_cost"))
    ext = obj.get("digital_product_extensions")
    if isinstance(ext, dict):
        for key, values in ext.items():
            if not isinstance(values, list) or not all(isinstance(x, str) for x in values):
                fail(where, f"extension {key!r} must hold an array of texts")
    elif ext is not None and not isinstance(ext, list):
        fail(where, "\"digital_product_extensions\" must be an object or an array")
    restock = obj.get("restock_requested_list")
    if restock is not None and (not isinstance(restock, list) or
                                not all(x is None or isinstance(x, str) for x in restock)):
        fail(where, "\"restock_requested_list\" must be an array of texts")
    for key in ("seller", "clearance_sale", "installment", "thumbnail_full_url", "preview_file_full_url"):
        # An absent object is unambiguous for every reader; null is not.
        if key in obj and obj[key] is None:
            fail(where, f"\"{key}\" is null: leave the key out instead")


def category(obj, where, level=0):
    check(obj, [("id", k_int), ("name", k_text), ("slug", k_text), ("icon", k_text), ("parent_id", k_int),
                ("position", k_int), ("created_at", k_text), ("updated_at", k_text)], where)
    if level < 2:
        check(obj, [("childes", records(lambda o, w: category(o, w, level + 1)))], where)
    if level < 2:
        check(obj, [("icon_full_url", IMAGE)], where)


def brand(obj, where):
    check(obj, [("id", k_int), ("name", k_text), ("image", k_text), ("status", k_int), ("created_at", k_text),
                ("updated_at", k_text), ("brand_products_count", k_int), ("image_full_url", IMAGE)], where)


def author(obj, where):
    check(obj, [("id", k_int), ("name", k_text), ("created_at", k_text), ("updated_at", k_text)], where)


# --- the whole catalogue ---------------------------------------------------------------------

def unique(ids, what):
    seen = set()
    for i in ids:
        if i in seen:
            fail(what, f"id {i} appears twice")
        seen.add(i)
    return seen


def walk_paths(value, where, found):
    if isinstance(value, dict):
        path = value.get("path")
        if isinstance(path, str) and "status" in value:
            found.append((where, path, value.get("status")))
        for k, v in value.items():
            walk_paths(v, f"{where}.{k}", found)
    elif isinstance(value, list):
        for i, v in enumerate(value):
            walk_paths(v, f"{where}[{i}]", found)


def check_language(cat, lang, pictures):
    where = f"[{lang}]"
    for i, entry in enumerate(cat["products"]):
        w = f"{where} product {entry.get('id')}"
        if "list" not in entry or "details" not in entry:
            fail(w, "needs both its list form and its details form")
            continue
        lst, det = entry["list"], entry["details"]
        product_list(lst, w + " list")
        product_details(det, w + " details")
        for key, value in lst.items():
            if key not in det:
                fail(w, f"details lack the list key \"{key}\"")
            elif det[key] != value:
                fail(w, f"details differ from the list form at \"{key}\"")
        if lst.get("id") != entry.get("id") or det.get("id") != entry.get("id"):
            fail(w, "the forms' ids differ from the entry's id")
    for s in cat["sellers"]:
        seller(s["seller"], f"{where} seller {s.get('id')}")
        if s["seller"].get("id") != s.get("id"):
            fail(f"{where} seller {s.get('id')}", "the record's id differs from the entry's id")
    shop(cat["inhouse"]["shop"], f"{where} in-house shop")
    for c in cat["categories"]:
        category(c, f"{where} category {c.get('id')}")
    for b in cat["brands"]:
        brand(b, f"{where} brand {b.get('id')}")
    for a in cat["authors"] + cat["publishing_houses"]:
        author(a, f"{where} author {a.get('id')}")

    found = []
    walk_paths(cat, where, found)
    for w, path, status in found:
        if path is None:
            continue
        if not path.startswith(ORIGIN + "/"):
            fail(w, f"{path} is not on the sample origin {ORIGIN}")
            continue
        if status != 200:
            continue
        if not path.startswith(STORAGE):
            fail(w, f"{path} is outside {STORAGE}")
            continue
        rel = path[len(STORAGE):]
        if not os.path.isfile(os.path.join(pictures, rel)):
            fail(w, f"names {rel}, which is not in {os.path.relpath(pictures, ROOT)}")
    return found


def check_ids(cat):
    products = cat["products"]
    unique([p.get("id") for p in products], "products")
    unique([p["list"].get("slug") for p in products if "list" in p], "product slugs")
    seller_ids = unique([s.get("id") for s in cat["sellers"]], "sellers")
    cat_ids = []

    def collect(nodes):
        for n in nodes or []:
            cat_ids.append(n.get("id"))
            collect(n.get("childes"))
    collect(cat["categories"])
    cat_set = unique(cat_ids, "categories")
    brand_set = unique([b.get("id") for b in cat["brands"]], "brands")
    unique([a.get("id") for a in cat["authors"]], "authors")
    unique([a.get("id") for a in cat["publishing_houses"]], "publishing houses")
    unique([r.get("id") for p in products for r in p.get("details", {}).get("reviews", [])], "reviews")
    unique([d.get("id") for p in products for d in p.get("details", {}).get("digital_variation", [])],
           "digital variations")
    for p in products:
        w = f"product {p.get('id')}"
        meta = p.get("meta", {})
        lst = p.get("list", {})
        sid = meta.get("seller_id")
        if sid != 0 and sid not in seller_ids:
            fail(w, f"seller {sid} does not exist")
        if (lst.get("added_by") == "admin") != (sid == 0):
            fail(w, "\"added_by\" does not match the seller")
        path = [int(c["id"]) for c in lst.get("category_ids", [])]
        if path != meta.get("category_path"):
            fail(w, "category_ids differ from meta.category_path")
        for c in path:
            if c not in cat_set:
                fail(w, f"category {c} does not exist")
        if lst.get("brand") and lst["brand"].get("id") not in brand_set:
            fail(w, "brand does not exist")
        det = p.get("details", {})
        if sid and det.get("seller", {}).get("id") != sid:
            fail(w, "details' seller is not the product's seller")
        variations = lst.get("variation") or []
        if variations and lst.get("current_stock") != sum(v.get("qty") or 0 for v in variations):
            fail(w, "current_stock is not the sum of the variations' stock")


def check_generator(path):
    sys.path.insert(0, HERE)
    import make_catalogue
    text = make_catalogue.dump(make_catalogue.build())
    with open(path, encoding="utf-8") as f:
        if f.read() != text:
            fail(os.path.relpath(path, ROOT), "differs from what tools/artwork/make_catalogue.py writes")


def check_shop_data():
    """The sample shop's data files are what tools/sample_backend/make_data.py writes."""
    sys.path.insert(0, os.path.join(ROOT, "tools", "sample_backend"))
    import make_data
    for relative, record in (("api/v1/config.json", make_data.CONFIG), ("api/v1/get-guest-id.json", make_data.GUEST_ID)):
        path = make_data.DATA / relative
        text = json.dumps(record, ensure_ascii=False, indent=2) + "\n"
        if not path.exists() or path.read_text(encoding="utf-8") != text:
            fail(os.path.relpath(str(path), ROOT), "differs from what tools/sample_backend/make_data.py writes")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--catalogue", default=os.path.join(ROOT, "tests", "fixtures", "sample", "catalogue.json"))
    parser.add_argument("--pictures", default=os.path.join(ROOT, "tests", "fixtures", "images", "catalogue"))
    parser.add_argument("--no-generator", action="store_true", help="skip the comparison with the generator")
    args = parser.parse_args()
    with open(args.catalogue, encoding="utf-8") as f:
        raw = json.load(f)
    named = set()
    for lang in raw.get("languages", ["ar", "en"]):
        cat = flatten(raw, lang)
        for _, path, status in check_language(cat, lang, args.pictures):
            if isinstance(path, str) and status == 200 and path.startswith(STORAGE):
                named.add(os.path.normpath(path[len(STORAGE):]))
    check_ids(raw)
    for folder, _, names in os.walk(args.pictures):
        for name in names:
            rel = os.path.normpath(os.path.relpath(os.path.join(folder, name), args.pictures))
            if rel not in named:
                fail(os.path.relpath(args.pictures, ROOT), f"{rel} is named by nothing in the catalogue")
    if not args.no_generator:
        check_generator(args.catalogue)
        check_shop_data()
    for p in sorted(set(problems)):
        print(p)
    if problems:
        print(f"{len(set(problems))} problems")
        return 1
    print(f"catalogue ok: {len(raw['products'])} products, {len(raw['sellers'])} sellers, "
          f"{len(raw['brands'])} brands, {len(named)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
