/*
 * A button that shows the chosen country, as a dial code or a name beside an icon, and opens
 * CodePickerDialog when clicked. The selection starts from initialSelection without telling
 * anyone; a pick in the dialog goes through applyPick, which stores it first and then publishes it
 * by signal and callback. sizeHint and paintEvent share the same text, font and gaps, so a change
 * to one must be made in the other.
 */
#include "common/basewidget/code_picker_widget.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "common/basewidget/code_picker_dialog.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace {
constexpr int kIconWidth = 25;
constexpr int kGapAfterCountryIcon = 15;
constexpr int kGapAfterCallIcon = 5;
} // namespace

CodePickerWidget::CodePickerWidget(const Params &params, QWidget *parent)
    : CodePickerWidget(CountryCodes::all(), params, parent)
{
}

CodePickerWidget::CodePickerWidget(QList<CountryCode> elements, const Params &params, QWidget *parent)
    : QAbstractButton(parent), m_elements(std::move(elements)), m_params(params)
{
    setObjectName(QStringLiteral("codePicker"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    selectInitial();
    // The outer loop runs over the countries, so the favourites take the order of the full list,
    // not that of the favorite entries. The break adds a country once even if several entries
    // match it.
    for (const CountryCode &country : std::as_const(m_elements)) {
        for (const QString &entry : std::as_const(m_params.favorite)) {
            if (country.matches(entry)) {
                m_favoriteElements.append(country);
                break;
            }
        }
    }
    connect(this, &QAbstractButton::clicked, this, &CodePickerWidget::showCodePickerWidgetDialog);
    setAccessibleName(getTranslated("select_country"));
}

void CodePickerWidget::selectInitial()
{
    m_selected.reset();
    // constFirst needs a list with at least one element; with none, nothing is selected and
    // selectionText is empty.
    if (m_elements.isEmpty())
        return;
    // The first country is the fallback, kept when initialSelection is empty or matches nothing.
    m_selected = m_elements.constFirst();
    if (!m_params.initialSelection.isEmpty()) {
        if (auto match = CountryCodes::firstMatch(m_elements, m_params.initialSelection))
            m_selected = match;
    }
    setToolTip(m_selected ? m_selected->name : QString());
    updateGeometry();
    update();
}

void CodePickerWidget::setInitialSelection(const QString &initialSelection)
{
    // An owner that redraws with the same value leaves the user's pick alone. A different value
    // replaces the pick, without a signal or a call of onChanged.
    if (initialSelection == m_params.initialSelection)
        return;
    m_params.initialSelection = initialSelection;
    selectInitial();
}

void CodePickerWidget::setOnChanged(std::function<void(const CountryCode &)> onChanged)
{
    m_params.onChanged = std::move(onChanged);
}

void CodePickerWidget::setTextColor(std::optional<QColor> color)
{
    // No colour means the theme's text colour, looked up at each paint.
    m_params.textColor = color;
    update();
}

QString CodePickerWidget::selectionText() const
{
    if (!m_selected)
        return {};
    return m_params.showOnlyCountryWhenClosed ? m_selected->name : m_selected->dialCode;
}

void CodePickerWidget::showCodePickerWidgetDialog()
{
    // While a dialog is open, further clicks do not open a second one.
    if (m_dialog)
        return;
    auto *dialog = new CodePickerDialog(m_elements, m_favoriteElements, m_params.backgroundColor);
    m_dialog = dialog;
    connect(dialog, &CodePickerDialog::countryPicked, this, &CodePickerWidget::applyPick);
    Navigator *navigator = StartRoutes::navigatorFor(this);
    // The navigator is the context of the connection, so the lambda cannot run after the navigator
    // is gone.
    if (navigator) {
        connect(dialog, &CodePickerDialog::closeRequested, navigator,
                [navigator, dialog] { navigator->closeOverlay(dialog); });
        navigator->showDialog(dialog, true);
    } else {
        // Outside a navigator (a lone form) the list opens as its own modal window.
        dialog->setParent(window(), Qt::Dialog);
        // Closing is what frees this window, and closeRequested leads to close(). The modality is
        // set before show() because Qt ignores a change to it on a visible window.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::WindowModal);
        connect(dialog, &CodePickerDialog::closeRequested, dialog, &QWidget::close);
        dialog->resize(dialog->sizeHint());
        dialog->show();
    }
}

void CodePickerWidget::applyPick(const CountryCode &country)
{
    // Stored before publishing, so a listener that reads the selection finds the new country.
    // Picking the current country again is published too.
    m_selected = country;
    setToolTip(country.name);
    updateGeometry();
    update();
    publishSelection(country);
}

void CodePickerWidget::publishSelection(const CountryCode &country)
{
    Q_EMIT selectionChanged(country);
    if (m_params.onChanged)
        m_params.onChanged(country);
}

QString CodePickerWidget::iconPath() const
{
    return m_params.showCountryIcon ? QStringLiteral("assets/images/country.png")
                                    : QStringLiteral("assets/images/call_icon.png");
}

QFont CodePickerWidget::selectionFont() const
{
    return WidgetStyle::font(m_params.fontPixelSize.value_or(WidgetStyle::fontSizeLarge()));
}

QSize CodePickerWidget::sizeHint() const
{
    const int gap = m_params.showCountryIcon ? kGapAfterCountryIcon : kGapAfterCallIcon;
    const QFontMetrics fm(selectionFont());
    // The cap keeps a long name from stretching the row; paintEvent elides what does not fit. A
    // code 40 wide beside the country icon asks for 25 + 15 + 42 + 4 = 86 pixels.
    const int text = qMin(fm.horizontalAdvance(selectionText()) + 2, m_params.showOnlyCountryWhenClosed ? 260 : 90);
    return {kIconWidth + gap + text + 4, qMax(kIconWidth, fm.height()) + 8};
}

void CodePickerWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The primary colour at 40 % reads on a light face; the dark face needs the lighter
    // primary, and more of it.
    const bool dark = WidgetStyle::isDark(this);
    QColor tint = dark ? WidgetStyle::schemePrimary(this) : WidgetStyle::primary(this);
    tint.setAlphaF(dark ? 0.8 : 0.4);
    const int gap = m_params.showCountryIcon ? kGapAfterCountryIcon : kGapAfterCallIcon;
    // The icon and the text are placed left to right and mirrored by visualRect, so the icon sits
    // on the right in a right-to-left layout.
    const QRect iconLogical(0, (height() - kIconWidth) / 2, kIconWidth, kIconWidth);
    const QPixmap icon =
        AssetPicture::render(iconPath(), iconLogical.size(), tint, ImageFit::contain, devicePixelRatioF());
    p.drawPixmap(QStyle::visualRect(layoutDirection(), rect(), iconLogical), icon);

    // At the hinted width of 86 the text gets 86 - 25 - 15 = 46 pixels, enough for the 42
    // measured. A button narrower than icon and gap gets a width of 0, not a negative one.
    const QRect textLogical(kIconWidth + gap, 0, qMax(0, width() - kIconWidth - gap), height());
    const QRect textRect = QStyle::visualRect(layoutDirection(), rect(), textLogical);
    const QFont font = selectionFont();
    p.setFont(font);
    p.setPen(m_params.textColor.value_or(WidgetStyle::textColor(this)));
    const QString shown = QFontMetrics(font).elidedText(selectionText(), Qt::ElideRight, textRect.width());
    QTextOption option(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter));
    // A dial code is a number: "+964" must not turn into "964+" in a right-to-left row.
    if (!m_params.showOnlyCountryWhenClosed)
        option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    p.drawText(QRectF(textRect), shown, option);
    if (hasFocus()) {
        p.setPen(QPen(WidgetStyle::secondary(this), 1.0, Qt::DotLine));
        // A drawn outline reaches one pixel beyond the rectangle's size, so it is shrunk by one to
        // keep the right and bottom edges visible.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CodePickerWidget::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    switch (event->type()) {
    case QEvent::LanguageChange:
        setAccessibleName(getTranslated("select_country"));
        break;
    // Colours and direction are read while painting, so a repaint is enough; there is nothing
    // cached to renew.
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        update();
        break;
    default:
        break;
    }
}

#include "moc_code_picker_widget.cpp"
