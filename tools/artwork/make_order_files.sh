#!/usr/bin/env bash
# Makes the sample shop's order files from our own drawings (order_art.py):
#   tools/sample_backend/data/invoices/{invoice-shop,invoice-seller,receipt-pos}.pdf
#       the invoices the shop answers, as arrays of their bytes
#   tools/sample_backend/data/storage/app/public/product/digital-product/qorvel-gift-card-code.pdf
#       the file uploaded after the sale of the shop's gift card
#   tools/sample_backend/data/storage/app/public/delivery-man/verification/proof-{door,handover}.png
#       a delivery man's photos as proof of delivery
#   tools/sample_backend/data/storage/app/public/refund/refund-{cracked-screen,parcel-label}.png
#       a customer's photos sent with a refund request
#
# Needs: python3, rsvg-convert (librsvg2-bin).
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
DATA="$ROOT/tools/sample_backend/data"
PY=/usr/bin/python3
[ -x "$PY" ] || PY=python3

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cat >"$WORK/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$ROOT/assets/fonts</dir>
  <cachedir>$WORK/cache</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE="$WORK/fonts.conf"

"$PY" "$HERE/order_art.py" "$WORK"

mkdir -p "$DATA/invoices" "$DATA/storage/app/public/product/digital-product" \
  "$DATA/storage/app/public/delivery-man/verification" "$DATA/storage/app/public/refund"
for name in invoice-shop invoice-seller receipt-pos; do
  rsvg-convert -f pdf -o "$DATA/invoices/$name.pdf" "$WORK/$name.svg"
done
rsvg-convert -f pdf -o "$DATA/storage/app/public/product/digital-product/qorvel-gift-card-code.pdf" \
  "$WORK/after-sell-gift-card.svg"
for name in proof-door proof-handover; do
  rsvg-convert -w 400 -h 400 -o "$DATA/storage/app/public/delivery-man/verification/$name.png" "$WORK/$name.svg"
done
for name in refund-cracked-screen refund-parcel-label; do
  rsvg-convert -w 400 -h 400 -o "$DATA/storage/app/public/refund/$name.png" "$WORK/$name.svg"
done
ls -l "$DATA/invoices" "$DATA/storage/app/public/delivery-man/verification" "$DATA/storage/app/public/refund"
