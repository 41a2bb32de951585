#pragma once
// Each feature of the sample shop is one module file (sample_<feature>.cpp) with one
// function that registers its answers on the server; registerSampleShop calls them all.
// Answers that are plain data files need no module: the server serves every file of
// the data folder (GET /api/v1/x serves data/api/v1/x.json).

class FakeBackend;
class SampleShop;

// The whole sample shop: every module below, in the order they are listed (the server
// program and the benchmarks serve it so; a suite names the modules it needs).
void registerSampleShop(FakeBackend &backend, SampleShop &shop);

// GET /api/v1/config, with the shop under maintenance when asked to be.
void registerConfig(FakeBackend &backend, SampleShop &shop);

// GET /storage/app/public/..., the catalogue's pictures before the data folder's own.
void registerCataloguePictures(FakeBackend &backend, SampleShop &shop);

// The sellers: GET /api/v1/seller/list/{top,new,all}, /api/v1/seller/more,
// /api/v1/seller?seller_id= and /api/v1/seller/{id}/products.
void registerShopSellers(FakeBackend &backend, SampleShop &shop);

// The catalogue's product lists: the home's paged lists, brand and category products,
// the home sections, related products, the shop-again list and the clearance search.
void registerCatalogueLists(FakeBackend &backend, SampleShop &shop);

// Accounts: sign-in, registration, codes and password reset, kept in the state file.
void registerAuth(FakeBackend &backend, SampleShop &shop);

// The cart and its shipping choice: one cart per guest id, in memory for the run.
void registerCart(FakeBackend &backend, SampleShop &shop);

// The category tree (GET /api/v1/categories, whole or ?seller_id=) and the brands
// (GET /api/v1/brands, paged or ?seller_id=).
void registerCategories(FakeBackend &backend, SampleShop &shop);

// The product page: GET /api/v1/products/details/<slug>, /api/v1/products/counter/<id>
// and /api/v1/products/social-share-link/<slug>.
void registerProductDetails(FakeBackend &backend, SampleShop &shop);

// The address book (per customer by token, else per guest id, in memory for the run;
// two addresses for the sample customer), the delivery restrictions and the geocoder.
void registerAddresses(FakeBackend &backend, SampleShop &shop);

// The customers' wishlists, in memory for the run: add, remove and the list with each
// product's row. One product is refused with a message.
void registerWishlist(FakeBackend &backend, SampleShop &shop);

// Product reviews, in memory for the run: each product's list (from the catalogue), the
// review of one product in one order, and a signed-in customer's new reviews, changes
// and picture removals; the pictures sent are served back.
void registerReviews(FakeBackend &backend, SampleShop &shop);

// The promotions: GET /api/v1/banners (every kind), /api/v1/flash-deals (one deal that
// ends today), /api/v1/flash-deals/products/<id> and /api/v1/deals/featured.
void registerPromotions(FakeBackend &backend, SampleShop &shop);

// The customer's notifications: GET /api/v1/notifications (a signed-in customer's first
// ten of 25, three new; none for a guest) and /api/v1/notifications/seen?id=, which
// marks one seen for the run.
void registerNotifications(FakeBackend &backend, SampleShop &shop);

// The contact form: POST /api/v1/contact-us, kept for the run and thanked for in the
// request's language (a body without its five texts is refused with 422).
void registerContactUs(FakeBackend &backend, SampleShop &shop);

// The customers' compare lists, in memory for the run (two products for the sample
// customer), and the shop's attributes (GET /api/v1/attributes).
void registerCompare(FakeBackend &backend, SampleShop &shop);

// The customers' restock requests, in memory for the run: 23 for the sample customer,
// paged or whole, deletable one by one or all at once; requests the product page sends
// join them.
void registerRestock(FakeBackend &backend, SampleShop &shop);

// The coupons: a shop's (GET /api/v1/coupons/{id}/seller-wise-coupons), the customer's
// list, those the cart's checked lines can take, and a code's discount on those lines.
void registerCoupons(FakeBackend &backend, SampleShop &shop);

// The checkout: the offline methods, the placements by cash, wallet and offline method
// (one order per shop of the checked lines, which leave the cart), and the placing of an
// order paid at the gateway.
void registerCheckout(FakeBackend &backend, SampleShop &shop);

// The payment gateway, on a port of its own: "/api/v1/digital-payment" and
// "/api/v1/add-to-fund" answer its page, whose "Pay", "Decline" and "Cancel" go back to
// the shop's return pages (<base>/payment-success, -fail, -cancel); paying places the
// order (registerCheckout) or fills the wallet (registerAuth).
void registerGateway(FakeBackend &backend, SampleShop &shop);

// The customers' chats with sellers and delivery men, in memory for the run: the sample
// customer's ten conversations (GET /api/v1/customer/chat/list/<type>, get-messages,
// search), seen marks and the messages sent, their pictures and files served back.
void registerChat(FakeBackend &backend, SampleShop &shop);

// The customers' orders (SampleShop::orders()): the sample customer's 25 in every
// status, the list by status tab ("ongoing", "delivered", "canceled") in pages of ten,
// one order's tracking, and cancelling a pending order.
void registerOrders(FakeBackend &backend, SampleShop &shop);

// Instalments for signed-in customers: the offer for the cart's checked lines (12.5 %
// over 4 months, coupons honoured), the placement, which turns those lines into a new
// plan, and each customer's plans (two for the sample customer), in memory for the run.
void registerInstallments(FakeBackend &backend, SampleShop &shop);

// The customers' wallets, for signed-in customers: the history by transaction type in
// pages (34 entries for the sample customer; top-ups paid at the gateway and other money
// moved add theirs, in memory for the run) and the shop's three add-fund offers.
void registerWallet(FakeBackend &backend, SampleShop &shop);

// The customers' loyalty points, for signed-in customers: the point history (14 rows for
// the sample customer) and points turned into wallet money at the configuration's rate
// (its minimum up to the points held; 400 otherwise), in memory for the run.
void registerLoyalty(FakeBackend &backend, SampleShop &shop);

// The customers' support tickets, in memory for the run: five for the sample customer
// with their conversations; new tickets, replies (pictures served back) and closing.
void registerSupport(FakeBackend &backend, SampleShop &shop);

// The refunds of the customers' order lines, in memory for the run: a line's quote, its
// requests with their logs, and new requests with their pictures (served back under
// /storage/app/public/refund/); the sample customer starts with one refunded and one
// pending.
void registerRefunds(FakeBackend &backend, SampleShop &shop);
