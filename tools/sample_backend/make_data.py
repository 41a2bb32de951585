#!/usr/bin/env python3
"""Writes the sample shop's data folder (tools/sample_backend/data).

The sample shop serves what this script writes: JSON answers under data/api/v1/ (GET
/api/v1/config serves data/api/v1/config.json) and pictures under data/storage/ at the
paths the records name. Run it after changing the shop:

    python3 tools/sample_backend/make_data.py

Links in the records use the placeholder origin ORIGIN; the server replaces it with its
own address in every JSON answer it sends, so pictures and links point back at
whichever port it got. Pictures are our own (drawn by tools/artwork). The test fixtures
(tests/fixtures) are separate and stay small; this folder grows into a realistic shop.
"""
import json
import pathlib
import shutil

# Replaced by the server's own address in every JSON answer (FakeBackend::sampleOrigin).
ORIGIN = "https://sample.qorvel.invalid"

ROOT = pathlib.Path(__file__).resolve().parents[2]
DATA = pathlib.Path(__file__).resolve().parent / "data"
ASSETS = ROOT / "assets" / "images"

# The shop's configuration record.
# Twelve questions with plain-text answers (the page shows them as text).
FAQ_TEXTS = [
    ('How long does delivery take?',
     'Orders inside Baghdad arrive within 2 days; other cities within 3 to 5 days.'),
    ('Can I pay on delivery?', 'Yes. Cash on delivery is available for every order.'),
    ('How do I track my order?',
     'Open More, then Track order, and enter your order number and phone number.'),
    ('Can I change my delivery address after ordering?',
     'Yes, until the seller confirms the order. Contact the seller from the order page.'),
    ('How do refunds work?', 'Approved refunds are paid to your wallet within 7 days.'),
    ('Which currencies can I see prices in?',
     'US dollars and Iraqi dinars. Choose one under More, then Settings.'),
    ('How do I become a seller?', 'Open an account on our seller site; we check every shop before it opens.'),
    ('Are the products original?', 'Every seller is checked, and fake goods are refunded in full.'),
    ('What are loyalty points?',
     'You earn points on every delivered order and can turn them into wallet money.'),
    ('How do I contact customer care?', 'Write to us from Contact us or open a support ticket; we answer within a day.'),
    ('Can I return a product I opened?',
     'Unused items in their original packaging can be returned within 7 days of the order.'),
    ('Is my payment information safe?', 'Card payments go straight to the payment provider; we never store card numbers.'),
]
FAQ = [{'id': i + 1, 'question': q, 'answer': a, 'ranking': i + 1, 'status': 1,
        'created_at': '2024-01-15T09:12:00.000000Z', 'updated_at': '2024-02-02T11:40:00.000000Z'}
       for i, (q, a) in enumerate(FAQ_TEXTS)]

CONFIG = {'brand_setting': '1',
          'digital_product_setting': '1',
          'system_default_currency': 1,
          'digital_payment': True,
          'cash_on_delivery': True,
          'seller_registration': '1',
          'pos_active': '1',
          'company_phone': '+9647701234567',
          'company_email': 'support@qorvel.example',
          'company_cover_image': {'key': 'cover.jpg',
                                  'path': ORIGIN + '/storage/app/public/company/cover.jpg',
                                  'status': 200},
          'company_logo': {'key': 'logo.png',
                           'path': ORIGIN + '/storage/app/public/company/logo.png',
                           'status': 200},
          'company_name': 'Qorvel',
          'delivery_country_restriction': 0,
          'delivery_zip_code_area_restriction': 0,
          'base_urls': {'product_image_url': ORIGIN + '/storage/app/public/product',
                        'product_thumbnail_url': ORIGIN + '/storage/app/public/product/thumbnail',
                        'digital_product_url': ORIGIN + '/storage/app/public/product/digital-product',
                        'brand_image_url': ORIGIN + '/storage/app/public/brand',
                        'customer_image_url': ORIGIN + '/storage/app/public/profile',
                        'banner_image_url': ORIGIN + '/storage/app/public/banner',
                        'category_image_url': ORIGIN + '/storage/app/public/category',
                        'review_image_url': ORIGIN + '/storage/app/public',
                        'seller_image_url': ORIGIN + '/storage/app/public/seller',
                        'shop_image_url': ORIGIN + '/storage/app/public/shop',
                        'notification_image_url': ORIGIN + '/storage/app/public/notification',
                        'delivery_man_image_url': ORIGIN + '/storage/app/public/delivery-man'},
          'static_urls': {'contact_us': ORIGIN + '/contacts',
                          'brands': ORIGIN + '/brands',
                          'categories': ORIGIN + '/categories',
                          'customer_account': ORIGIN + '/user-account'},
          'about_us': '<h2>About Qorvel</h2><p>Qorvel brings trusted sellers into one shop. We check '
                      'every seller, deliver across Iraq and answer every question within a day.</p>'
                      '<p>Write to <a href="mailto:care@qorvel.example">care@qorvel.example</a>, call '
                      '<a href="tel:+9647800000000">+964 780 000 0000</a> or visit '
                      '<a href="https://qorvel.example/about">qorvel.example</a>.</p>',
          # The file: link must do nothing when tapped.
          'privacy_policy': '<h2>Privacy policy</h2><p>We keep only what we need to deliver your orders: your name, '
                            'phone number and addresses. We never sell your data.</p>'
                            '<p>The full text is on <a href="https://qorvel.example/privacy">our site</a>; questions '
                            'go to <a href="mailto:privacy@qorvel.example">privacy@qorvel.example</a> or '
                            '<a href="tel:+9647800000001">+964 780 000 0001</a>. A copy kept on this computer: '
                            '<a href="file:///etc/hostname">local copy</a>.</p>',
          'faq': FAQ,
          'terms_&_conditions': '<h2>Terms and conditions</h2><p>By placing an order you agree to pay the shown '
                                'price and to receive the goods at the address you give.</p>',
          'refund_policy': {'status': 1,
                            'content': '<p>Refunds are paid to your wallet within 7 days of the approved '
                                       'request.</p>'},
          'return_policy': {'status': 1,
                            'content': '<p>Unused items can be returned within 7 days of the order in their '
                                       'original packaging.</p>'},
          'cancellation_policy': {'status': 1,
                                  'content': '<p>An order can be cancelled until the seller confirms it.</p>'},
          # The shop's own free delivery (the cart's, from 150) in the shop's currency.
          'shipping_policy': {'status': '1',
                              'content': '<p>Qorvel\'s own goods ship free on orders of $150 or more; each seller '
                                         'sets its own free-delivery amount, which your cart shows.</p>'},
          'currency_list': [{'id': 1,
                             'name': 'US Dollar',
                             'symbol': '$',
                             'code': 'USD',
                             'status': True,
                             'exchange_rate': '1',
                             'created_at': '2024-01-10T08:00:00.000000Z',
                             'updated_at': '2024-01-10T08:00:00.000000Z'},
                            {'id': 2,
                             'name': 'Iraqi Dinar',
                             'symbol': 'د.ع',
                             'code': 'IQD',
                             'status': True,
                             'exchange_rate': '1310',
                             'created_at': '2024-01-10T08:00:00.000000Z',
                             'updated_at': '2024-03-01T08:00:00.000000Z'}],
          'currency_symbol_position': 'left',
          'business_mode': 'multi',
          'language': [{'code': 'ar', 'name': 'Arabic'}, {'code': 'en', 'name': 'English'}],
          'colors': [{'id': 1, 'name': 'Black', 'code': '#000000', 'created_at': None, 'updated_at': None},
                     {'id': 2, 'name': 'White', 'code': '#FFFFFF', 'created_at': None, 'updated_at': None},
                     {'id': 3, 'name': 'Teal', 'code': '#0D5670', 'created_at': None, 'updated_at': None}],
          'unit': ['kg', 'pc', 'gms', 'ltrs', 'pair'],
          'shipping_method': 'sellerwise_shipping',
          'email_verification': False,
          'phone_verification': True,
          'firebase_verification': False,
          'country_code': 'IQ',
          'social_login': [{'login_medium': 'google', 'status': True},
                           {'login_medium': 'facebook', 'status': True},
                           {'login_medium': 'apple', 'status': True}],
          'currency_model': 'multi_currency',
          'forgot_password_verification': 'phone',
          'announcement': {'status': '1',
                           'color': '#0D5670',
                           'text_color': '#FFFFFF',
                           'announcement': ('Free delivery on Qorvel\'s own goods from $150 — the Baghdad book fair titles'
                                            ' and the new spring collection are in the shop now')},
          'software_version': '15.0',
          'decimal_point_settings': 2,
          'inhouse_selected_shipping_type': 'order_wise',
          'billing_input_by_customer': 1,
          'minimum_order_limit': 1,
          'wallet_status': 1,
          'loyalty_point_status': 1,
          'loyalty_point_exchange_rate': 100,
          'loyalty_point_minimum_point': 200,
          'payment_methods': [{'key_name': 'stripe',
                               'additional_datas': {'gateway_title': 'Card',
                                                    'gateway_image': '2024-01-20-stripe.png'}},
                              {'key_name': 'paypal',
                               'additional_datas': {'gateway_title': 'PayPal',
                                                    'gateway_image': '2024-01-20-paypal.png'}},
                              {'key_name': 'zain_cash',
                               'additional_datas': {'gateway_title': 'ZainCash',
                                                    'gateway_image': '2024-01-20-zain-cash.png'}}],
          'offline_payment': {'name': 'offline_payment',
                              'image': ORIGIN + '/assets/back-end/img/pay-offline.png'},
          'payment_method_image_path': ORIGIN + '/storage/app/public/payment_modules/gateway_image',
          'ref_earning_status': '1',
          'active_theme': 'default',
          'popular_tags': [{'id': 4,
                            'tag': 'phone',
                            'created_at': '2024-02-01T10:00:00.000000Z',
                            'updated_at': '2024-02-01T10:00:00.000000Z'},
                           {'id': 7,
                            'tag': 'headphones',
                            'created_at': '2024-02-03T10:00:00.000000Z',
                            'updated_at': '2024-02-03T10:00:00.000000Z'},
                           {'id': 9,
                            'tag': 'shirt',
                            'created_at': '2024-02-05T10:00:00.000000Z',
                            'updated_at': '2024-02-05T10:00:00.000000Z'}],
          'guest_checkout': 1,
          'add_funds_to_wallet': 1,
          'minimum_add_fund_amount': 5,
          'maximum_add_fund_amount': 1000,
          'referral_customer_signup_url': ORIGIN + '/customer/auth/sign-up?referral_code=',
          'order_verification': 1,
          'inhouse_temporary_close': {'status': 0},
          'inhouse_vacation_add': {'status': 0,
                                   'vacation_start_date': None,
                                   'vacation_end_date': None,
                                   'vacation_note': None},
          'map_api_status': 1,
          'default_location': {'lat': '33.3152', 'lng': '44.3661'},
          'user_app_version_control': {'for_android': {'status': 1,
                                                       'version': '15.0',
                                                       'link': ORIGIN + '/download'},
                                       'for_ios': {'status': 1,
                                                   'version': '15.0',
                                                   'link': ORIGIN + '/download'}},
          'company_fav_icon': {'key': 'fav_icon.png',
                               'path': ORIGIN + '/storage/app/public/company/fav_icon.png',
                               'status': 200},
          'primary_color': '#0D5670',
          'secondary_color': '#C9AE53',
          'maintenance_mode': {'maintenance_status': 0,
                               'selected_maintenance_system': {'branch_panel': 0,
                                                               'customer_app': 0,
                                                               'web_app': 0,
                                                               'deliveryman_app': 0,
                                                               'user_app': 0},
                               'maintenance_messages': {'business_number': 1,
                                                        'business_email': 1,
                                                        'maintenance_message': 'We are improving Qorvel',
                                                        'message_body': 'The shop will be back shortly. Thank you '
                                                                        'for your patience.'},
                               'maintenance_type_and_duration': {'maintenance_duration': 'until_change',
                                                                 'start_date': None,
                                                                 'end_date': None}},
          'customer_login': {'login_option': {'manual_login': 1, 'otp_login': 1, 'social_login': 1},
                             'social_media_login_options': {'google': 1, 'facebook': 1, 'apple': 1}},
          'customer_verification': {'status': 1, 'phone': 1, 'email': 0, 'firebase': 0},
          'refund_day_limit': 7,
          'otp_resend_time': 60,
          'has_local_db': False,
          'local_m_mode': False}

GUEST_ID = {"guest_id": 4711}

# Picture files: where the records point -> which of our pictures goes there.
PICTURES = {
    "storage/app/public/company/logo.png": "qorvel_logo.png",
    "storage/app/public/company/fav_icon.png": "qorvel_logo.png",
    "storage/app/public/company/cover.jpg": "qorvel_splash_poster.jpg",
    "storage/app/public/payment_modules/gateway_image/2024-01-20-stripe.png": "pay_wallet.png",
    "storage/app/public/payment_modules/gateway_image/2024-01-20-paypal.png": "pay_wallet.png",
    "storage/app/public/payment_modules/gateway_image/2024-01-20-zain-cash.png": "pay_wallet.png",
    "assets/back-end/img/pay-offline.png": "pay_wallet.png",
}


def write_json(relative, record):
    path = DATA / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(record, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


def main():
    # Only what this script writes is replaced: the banners, invoices and other files of
    # the artwork scripts live in the same folder.
    if (DATA / "api").exists():
        shutil.rmtree(DATA / "api")
    write_json("api/v1/config.json", CONFIG)
    write_json("api/v1/get-guest-id.json", GUEST_ID)
    for target, source in PICTURES.items():
        path = DATA / target
        path.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(ASSETS / source, path)
    print(f"sample shop data written to {DATA}")


if __name__ == "__main__":
    main()
