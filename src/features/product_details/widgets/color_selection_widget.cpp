/*
 * Builds a row of clickable colour squares from a product's colours and shows which one is chosen.
 * A click goes only to the controller, as the square's index together with the minimum order
 * quantity; the row does not mark the square itself. The mark moves when setSelectedIndex is
 * called, so the owner has to pass the controller's choice back. The label text is set again on a
 * language change.
 */
#include "features/product_details/widgets/color_selection_widget.h"

#include "common/basewidget/widget_style.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/product_details/utils/cart_sheet_values.h"
#include "localization/language_constrants.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

// One colour square. A code that is no "#" and six hex digits leaves it unfilled.
class ColorSwatch : public QAbstractButton
{
public:
    ColorSwatch(std::optional<QColor> fill, QWidget *parent = nullptr) : QAbstractButton(parent), m_fill(fill)
    {
        setFixedSize(34, 34);
        setCheckable(false);
        setCursor(Qt::PointingHandCursor);
    }

    void setSelected(bool selected)
    {
        m_selected = selected;
        setProperty("selected", selected);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Of the 34 pixels, box leaves 2 free on each side and the square's path runs one pixel
        // further in, which keeps room for the ring.
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        if (m_fill) {
            p.setPen(QPen(WidgetStyle::dividerColor(this), 1));
            p.setBrush(*m_fill);
        } else {
            p.setPen(QPen(WidgetStyle::hintColor(this), 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
        }
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 5, 5);
        if (m_selected) {
            QColor ring = WidgetStyle::primary(this);
            ring.setAlphaF(0.5);
            p.setPen(QPen(ring, 2));
            p.setBrush(Qt::NoBrush);
            // A 2 pixel pen centred one pixel inside the edge covers 0 to 2, so the ring stays
            // clear of the square, whose outline starts at 2.5.
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        }
    }

private:
    std::optional<QColor> m_fill;
    bool m_selected = false;
};

} // namespace

ColorSelectionWidget::ColorSelectionWidget(const ProductDetailsModel &product, ProductDetailsController *controller,
                                           QWidget *parent)
    : QWidget(parent), m_controller(controller), m_minimumOrderQuantity(product.minimum_order_qty),
      m_title(new QLabel)
{
    setObjectName(QStringLiteral("colorSelection"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_title->setTextFormat(Qt::PlainText);
    row->addWidget(m_title);
    const std::vector<ColorModel> colors = product.colors_formatted.value_or(std::vector<ColorModel>{});
    for (size_t i = 0; i < colors.size(); ++i) {
        const std::optional<QString> hex = colorCodeHex(colors[i].code);
        std::optional<QColor> fill;
        // Digits such as ff8000 parse to 0xff8000 and give an opaque orange: red 255, green 128,
        // blue 0.
        if (hex)
            fill = QColor::fromRgb(QRgb(0xff000000u | hex->toUInt(nullptr, 16)));
        auto *swatch = new ColorSwatch(fill);
        swatch->setObjectName(QStringLiteral("colorSwatch%1").arg(i));
        swatch->setToolTip(colors[i].name.value_or(QString()));
        swatch->setAccessibleName(colors[i].name.value_or(QString()));
        const int index = int(i);
        // With a null controller a click does nothing; any other is held as a plain pointer and
        // has to outlive this row.
        connect(swatch, &QAbstractButton::clicked, this, [this, index] {
            if (m_controller)
                m_controller->setCartVariantIndex(int(m_minimumOrderQuantity), index);
        });
        m_swatches << swatch;
        row->addWidget(swatch);
    }
    row->addStretch(1);
    setMinimumHeight(40);
    retranslate();
}

// One square is marked for an index in range; any other value, such as -1, clears them all. The
// cast holds because the constructor puts only ColorSwatch objects in the list.
void ColorSelectionWidget::setSelectedIndex(int index)
{
    for (int i = 0; i < m_swatches.size(); ++i)
        static_cast<ColorSwatch *>(m_swatches[i])->setSelected(i == index);
}

int ColorSelectionWidget::swatchCount() const { return int(m_swatches.size()); }

QWidget *ColorSelectionWidget::swatch(int index) const
{
    return index >= 0 && index < m_swatches.size() ? m_swatches[index] : nullptr;
}

void ColorSelectionWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void ColorSelectionWidget::retranslate() { m_title->setText(getTranslated("select_variant") + QStringLiteral(" : ")); }

#include "moc_color_selection_widget.cpp"
