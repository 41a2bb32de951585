/*
 * Builds one scrolling page that shows the shared widgets side by side in their various states,
 * with sample data and handlers that do nothing. The constructor creates each sample, arranges
 * samples with row() and column(), wraps them in a titled frame with section() and appends that to
 * the page's vertical layout. A stretch closes the layout, and addSection() relies on it being the
 * last item when it inserts further blocks. Texts are translated and several theme colours read
 * while the constructor runs.
 */
#include "common/basewidget/widget_gallery.h"
#include "common/basewidget/amount_widget.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/category_filter_item.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_directionality_widget.h"
#include "common/basewidget/custom_expanded_app_bar_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/custom_loader_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/image_dialog_widget.h"
#include "common/basewidget/link_button_widget.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/not_logged_in_bottom_sheet_widget.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/rating_bar.h"
#include "common/basewidget/shimmer_widget.h"
#include "common/basewidget/title_row_widget.h"
#include "common/basewidget/widget_style.h"
#include "common/basewidget/code_picker_dialog.h"
#include "common/basewidget/code_picker_widget.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A titled block of the gallery.
QWidget *section(const QString &title, QWidget *content)
{
    // Created without a parent: the layout it is added to gives it one. In the same way the frame
    // becomes the parent of the heading and of `content`, so the caller hands over ownership.
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("gallerySection"));
    frame->setProperty("card", true);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(10);
    auto *heading = new QLabel(title);
    heading->setProperty("hint", true);
    heading->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::DemiBold));
    column->addWidget(heading);
    column->addWidget(content);
    return frame;
}

// Puts widgets side by side in a holder without margins, since section() already supplies them.
// Top alignment lets each widget keep its own height instead of being stretched to the tallest in
// the row.
QWidget *row(std::initializer_list<QWidget *> widgets, int spacing = 12)
{
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *w : widgets)
        layout->addWidget(w, 0, Qt::AlignTop);
    return holder;
}

// The vertical counterpart of row(). No alignment is given, so the widgets fill the width of the
// column, and a row() inside it spans the whole section.
QWidget *column(std::initializer_list<QWidget *> widgets, int spacing = 12)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    return holder;
}

// Sample shop data (names the backend would send) in the language on show.
QString sample(const char *english, const char *arabic)
{
    // The choice follows the layout direction, not the language code, so any right-to-left layout
    // gets the Arabic text. Both strings are read as UTF-8.
    return QApplication::layoutDirection() == Qt::RightToLeft ? QString::fromUtf8(arabic) : QString::fromUtf8(english);
}

// A page of the sample carousel: a rounded tile in one of the brand's colours.
class CarouselSampleTile : public QWidget
{
public:
    CarouselSampleTile(int index, QString caption) : m_index(index), m_caption(std::move(caption)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        static const QRgb colours[] = {0xFF0D5670, 0xFF176D86, 0xFFC9AE53, 0xFF3A7D44, 0xFF8E4162};
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QRectF box = QRectF(rect()).adjusted(4, 4, -4, -4);
        QPainterPath shape;
        shape.addRoundedRect(box, 12, 12);
        QLinearGradient fill(box.topLeft(), box.bottomRight());
        // The gradient runs from the tile's own colour to the next one in the table, slightly
        // darkened. The remainder wraps the end: index 4 starts with the fifth colour and ends
        // with the first. The index must not be negative, as the remainder would then be negative
        // too.
        fill.setColorAt(0, QColor::fromRgba(colours[m_index % 5]));
        fill.setColorAt(1, QColor::fromRgba(colours[(m_index + 1) % 5]).darker(115));
        p.fillPath(shape, fill);
        p.setPen(Qt::white);
        p.setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraLarge(), QFont::Bold));
        p.drawText(box, Qt::AlignCenter, m_caption);
    }

private:
    int m_index;
    QString m_caption;
};

// Gives a message for text that is empty or only spaces and an empty string for anything else: "
// " yields the message, " a " does not. It has the shape of a text field validator and is used as
// one below.
QString requiredRule(const QString &text)
{
    return text.trimmed().isEmpty() ? getTranslated("enter_first_name") : QString();
}

} // namespace

WidgetGallery::WidgetGallery(const QString &sampleImageUrl, QWidget *parent)
    : QScrollArea(parent), m_page(new QWidget)
{
    setObjectName(QStringLiteral("widgetGallery"));
    // The page follows the width of the viewport and scrolls when its layout needs more height
    // than there is.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    m_page->setObjectName(QStringLiteral("widgetGalleryPage"));
    m_page->setProperty("page", true);
    // Without this attribute a plain QWidget does not paint a background set by a style sheet.
    m_page->setAttribute(Qt::WA_StyledBackground);
    auto *page = new QVBoxLayout(m_page);
    page->setContentsMargins(16, 16, 16, 16);
    page->setSpacing(16);
    // Passed wherever a sample should look as if it can be tapped. Samples that leave out onTap
    // show the state without a handler, such as the last CustomButton and the last TitleRowWidget.
    auto noop = [] {};

    // App bars.
    auto *resetAction = new QToolButton;
    resetAction->setAutoRaise(true);
    resetAction->setIcon(MaterialIcons::icon(QStringLiteral("refresh"), WidgetStyle::textColor(this), 20));
    // The parameters are designated initialisers: members left out keep their defaults, and those
    // given must stand in the order the struct declares them, or the code does not compile. This
    // holds for the samples further down as well.
    page->addWidget(section(QStringLiteral("CustomAppBar"),
                            column({new CustomAppBar({.title = getTranslated("settings")}),
                                    new CustomAppBar({.title = getTranslated("filter"), .showResetIcon = true,
                                                      .reset = resetAction}),
                                    new CustomAppBar({.title = getTranslated("please_login"),
                                                      .isBackButtonExist = false})})));

    // Buttons in their states.
    page->addWidget(section(
        QStringLiteral("CustomButton"),
        column({row({new CustomButton({.onTap = noop, .buttonLabel = getTranslated("login")}),
                     new CustomButton({.onTap = noop, .buttonLabel = getTranslated("continue_shopping"),
                                       .isBorder = true})}),
                row({new CustomButton({.onTap = noop, .buttonLabel = getTranslated("buy_now"), .isBuy = true}),
                     new CustomButton({.onTap = noop, .buttonLabel = getTranslated("login"),
                                       .leftIcon = QStringLiteral("assets/images/google.png")})}),
                row({new CustomButton({.onTap = noop, .buttonLabel = getTranslated("login"), .isLoading = true}),
                     new CustomButton({.buttonLabel = getTranslated("login")})})})));

    // Pictures: loading, loaded, fallback; assets plain and tinted.
    auto *shimmer = new ShimmerWidget;
    // The placeholder has the size and corner radius of the two pictures beside it, 96 by 96 with
    // radius 8, so that the states can be compared directly.
    shimmer->setFixedSize(96, 96);
    shimmer->setCornerRadius(8);
    // The same picture widget appears with the given address and with an empty one, which has
    // nothing to load. The lock is drawn plain and tinted. The empty QWidget at the end gives
    // spare width somewhere to go besides the pictures.
    page->addWidget(section(
        QStringLiteral("CustomImageWidget / CustomAssetImageWidget"),
        row({shimmer,
             new CustomImageWidget(sampleImageUrl, {.height = 96, .width = 96, .radius = 8}),
             new CustomImageWidget(QString(), {.height = 96, .width = 96, .radius = 8}),
             new CustomAssetImageWidget(QStringLiteral("assets/svg/lock.svg"), {.height = 48}),
             new CustomAssetImageWidget(QStringLiteral("assets/svg/lock.svg"),
                                        {.height = 48, .color = WidgetStyle::schemePrimary(this)}),
             new CustomAssetImageWidget(QStringLiteral("assets/images/cart.png"),
                                        {.height = 40, .color = WidgetStyle::secondary(this)}),
             new QWidget})));

    // Amounts and numbers that keep their direction.
    auto *price = new QLabel(QStringLiteral("$1,250.00 (-15%)"));
    // The price label mixes a currency sign, digits, a minus and brackets, the kind of text that
    // right-to-left layout can rearrange; it is wrapped to keep its direction. Spacing 0 stacks
    // the amounts as they would stand in a summary.
    page->addWidget(section(QStringLiteral("AmountWidget / CustomDirectionalityWidget"),
                            column({new AmountWidget(getTranslated("sub_total"), QStringLiteral("$1,250.00")),
                                    new AmountWidget(getTranslated("discount"), QStringLiteral("-$45.50")),
                                    new CustomDirectionalityWidget(price)},
                                   0)));

    // Text fields.
    auto *withError = new CustomTextFieldWidget({.hintText = getTranslated("first_name"),
                                                 .labelText = getTranslated("first_name"),
                                                 .validator = requiredRule,
                                                 .isRequired = true});
    // Run at once, while the field is still empty, so that requiredRule() has its message to give
    // and the error state is there without any typing.
    withError->validate();
    auto *tooltipField = new CustomTextFieldWidget({.hintText = getTranslated("referral_code"),
                                                    .suffixIcon = QStringLiteral("assets/images/faq.png"),
                                                    .isToolTipSuffix = true,
                                                    .toolTipMessage = getTranslated("referral_code")});
    // Rows of two or three fields share the width; the note field stands directly in the column
    // and gets the full width for its three lines.
    page->addWidget(section(
        QStringLiteral("CustomTextFieldWidget"),
        column({row({new CustomTextFieldWidget({.hintText = getTranslated("enter_email"),
                                                .labelText = getTranslated("email"),
                                                .inputType = TextInputType::emailAddress,
                                                .prefixIcon = QStringLiteral("assets/images/email.png"),
                                                .isRequired = true}),
                     withError}),
                row({new CustomTextFieldWidget({.hintText = getTranslated("password"),
                                                .labelText = getTranslated("password"),
                                                .isPassword = true,
                                                .prefixIcon = QStringLiteral("assets/svg/lock.svg")}),
                     new CustomTextFieldWidget({.hintText = getTranslated("enter_mobile_number"),
                                                .labelText = getTranslated("phone"),
                                                .inputType = TextInputType::phone,
                                                .showCodePicker = true,
                                                .countryDialCode = QStringLiteral("+964")})}),
                row({new CustomTextFieldWidget({.hintText = QStringLiteral("0.00"),
                                                .labelText = getTranslated("amount"),
                                                .isAmount = true}),
                     new CustomTextFieldWidget({.hintText = getTranslated("email"), .isEnabled = false}),
                     tooltipField}),
                new CustomTextFieldWidget({.hintText = getTranslated("write_your_note"),
                                           .labelText = getTranslated("note"),
                                           .maxLines = 3})})));

    // The code picker, closed and open.
    auto *pickerDialog = new CodePickerDialog(CountryCodes::all(),
                                              QList<CountryCode>{*CountryCodes::firstMatch(CountryCodes::all(),
                                                                                          QStringLiteral("IQ"))});
    // Added to a layout, a dialog loses its window flags and becomes an ordinary child drawn
    // inside the page. The fixed size limits the room it takes there. The selected country is
    // dereferenced straight from the lookup, so the list must contain an entry that matches IQ.
    pickerDialog->setFixedSize(360, 300);
    // The closed pickers name the same country in two ways, by its code and by its English name.
    // The empty QWidget beneath them can take up the height left over beside the taller dialog.
    page->addWidget(section(
        QStringLiteral("CodePickerWidget"),
        row({column({new CodePickerWidget({.initialSelection = QStringLiteral("IQ")}),
                     new CodePickerWidget({.initialSelection = QStringLiteral("Iraq"), .showCountryIcon = true,
                                           .showOnlyCountryWhenClosed = true}),
                     new QWidget}),
             pickerDialog})));

    // Loading and dialogs.
    auto *loader = new CustomLoaderWidget(120);
    loader->setFixedHeight(120);
    auto *imageDialog = new ImageDialog(sampleImageUrl);
    // This dialog too is embedded as a child and not opened, so its size is fixed here.
    imageDialog->setFixedSize(220, 220);
    page->addWidget(section(QStringLiteral("CustomLoaderWidget / ImageDialog"), row({loader, imageDialog})));

    // Empty and guest states.
    auto *empty = new NoInternetOrDataScreenWidget;
    // Takes the translation key itself, not a text from getTranslated() as most samples here do.
    // The widget before it is built with its defaults, for comparison.
    auto *emptyCart = new NoInternetOrDataScreenWidget(QStringLiteral("no_product_in_cart"),
                                                       QStringLiteral("assets/images/empty_cart.png"), true);
    page->addWidget(section(QStringLiteral("NoInternetOrDataScreenWidget"), row({empty, emptyCart})));
    auto *sheet = new NotLoggedInBottomSheetWidget;
    // Holds the sheet at a set width, leaving the rest of the row to the guest widget beside it.
    sheet->setFixedWidth(380);
    page->addWidget(section(QStringLiteral("NotLoggedInWidget / NotLoggedInBottomSheetWidget"),
                            row({new NotLoggedInWidget, sheet})));

    // Section headings: a link, countdowns on a home section and on a details page,
    // and the flash-deal banner.
    using namespace std::chrono_literals;
    // The sum has the type of its finest unit, seconds: 191262, which splits back into 2 days, 5
    // hours, 7 minutes and 42 seconds. It converts to the milliseconds of eventDuration without
    // loss. The rows get a fixed time and no countdown source, so the numbers stand still.
    const auto countdown = 2 * 24h + 5h + 7min + 42s;
    auto *homeSection = new QFrame;
    homeSection->setObjectName(QStringLiteral("galleryHomeSection"));
    // The selector names this one frame, so the background and the rounded corners do not reach
    // the heading inside it. The frame imitates a home section on the primary colour, against
    // which the countdown can be judged.
    homeSection->setStyleSheet(QStringLiteral("#galleryHomeSection { background: %1; border-radius: 10px; }")
                                   .arg(WidgetStyle::primary(this).name()));
    auto *homeColumn = new QVBoxLayout(homeSection);
    homeColumn->setContentsMargins(0, 4, 0, 4);
    homeColumn->addWidget(new TitleRowWidget({.title = getTranslated("flash_deal"), .onTap = noop,
                                              .eventDuration = countdown}));
    // The durations are chosen for their edges: 9h 3min 5s has no days and single digits for the
    // rest, while 100 days and 59 seconds gives a three-digit day count with zero hours and
    // minutes. The last row is a banner with neither link nor countdown.
    page->addWidget(section(
        QStringLiteral("TitleRowWidget / TimerBox"),
        column({new TitleRowWidget({.title = getTranslated("latest_products"), .onTap = noop}), homeSection,
                new TitleRowWidget({.title = getTranslated("featured_deals"), .onTap = noop,
                                    .eventDuration = 9h + 3min + 5s, .isDetailsPage = true}),
                new TitleRowWidget({.title = getTranslated("flash_deal"), .onTap = noop,
                                    .eventDuration = 100 * 24h + 59s, .isFlash = true, .isBackButton = true}),
                new TitleRowWidget({.title = getTranslated("flash_deal"), .isFlash = true})})));

    // The carousel: a share of the width per page, the centre page enlarged.
    auto *carousel = new CarouselWidget({.height = 160, .viewportFraction = 0.65, .enlargeCenterPage = true});
    // The function makes a tile for a page index. Captions count from one, so index 0 reads "1";
    // the five pages use each colour of the tile's table once as the starting colour.
    carousel->setPages(5, [](int index) { return new CarouselSampleTile(index, QString::number(index + 1)); },
                       QStringLiteral("gallery"));
    page->addWidget(section(QStringLiteral("CarouselWidget"), carousel));

    // Filter rows: ticked, open, a long name, no name.
    page->addWidget(section(
        QStringLiteral("CategoryFilterItem"),
        column({new CategoryFilterItem({.title = sample("Phones and tablets", "الهواتف والأجهزة اللوحية"),
                                        .checked = true, .onTap = noop}),
                new CategoryFilterItem({.title = sample("Books", "الكتب"), .checked = false, .onTap = noop}),
                new CategoryFilterItem(
                    {.title = sample("Home appliances, kitchen tools and everything for a well-kept house",
                                     "الأجهزة المنزلية وأدوات المطبخ وكل ما يلزم لبيت مرتب ونظيف"),
                     .checked = true, .onTap = noop}),
                new CategoryFilterItem({.checked = false, .onTap = noop})},
               0)));

    // Star rows: whole points only (4.7 shows four), none below one.
    page->addWidget(section(QStringLiteral("RatingBar"),
                            row({new RatingBar(5), new RatingBar(4.7), new RatingBar(3), new RatingBar(0.5)})));

    // The expanded app bar's page frame.
    auto *body = new QLabel(getTranslated("settings"));
    body->setAlignment(Qt::AlignCenter);
    auto *expanded = new CustomExpandedAppBarWidget(getTranslated("settings"), body);
    // Bounds the page frame to a block of the gallery, as it is shown here among other samples and
    // not as a page of its own.
    expanded->setFixedHeight(220);
    page->addWidget(section(QStringLiteral("CustomExpandedAppBarWidget"), expanded));

    // Takes up spare height below the sections when the window is taller than the page. It has to
    // stay the last item of the layout, because addSection() counts on that.
    page->addStretch();
    m_column = page;
    // The scroll area takes ownership of the page here. Qt wants the page's layout in place before
    // this call, so it comes last.
    setWidget(m_page);
}

// Wraps `content` in the same titled frame as the built-in samples, and the gallery becomes its
// owner. The constructor leaves 14 sections and the stretch, 15 items, so the first call inserts
// at index 14 and pushes the stretch to 15. Later calls therefore keep the order in which they
// were made.
void WidgetGallery::addSection(const QString &title, QWidget *content)
{
    // Before the closing stretch.
    m_column->insertWidget(m_column->count() - 1, section(title, content));
}

#include "moc_widget_gallery.cpp"
