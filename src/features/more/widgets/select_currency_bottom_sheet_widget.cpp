/*
 * Offers the configured currencies as rows of the base sheet and hands the picked one to
 * SplashFeature. A row carries the currency's position in the full configured list, the same
 * numbering currencyIndex uses. The sheet also keeps each row's symbol circle in m_symbols, and
 * selectionChanged pairs rows and circles by position to show which one is checked.
 */
#include "features/more/widgets/select_currency_bottom_sheet_widget.h"

#include "app_context.h"
#include "common/basewidget/widget_style.h"
#include "core/config/shop_configuration.h"
#include "features/splash/splash_routes.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPointer>

namespace {

// The currency's symbol in white on a circle of the primary colour (full while the
// row is marked, half otherwise).
class SymbolCircle final : public QWidget
{
public:
    explicit SymbolCircle(QString symbol) : m_symbol(std::move(symbol)) { setFixedSize(34, 34); }
    void setMarked(bool marked)
    {
        m_marked = marked;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = WidgetStyle::primary(this);
        if (!m_marked)
            fill.setAlphaF(0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(rect());
        p.setPen(Qt::white);
        QFont font = WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold);
        const QFontMetrics metrics(font);
        // The circle is 34 wide, so a symbol may take 28 pixels; a wider one, such as a code of
        // several letters, drops to the extra small size.
        if (metrics.horizontalAdvance(m_symbol) > width() - 6)
            font.setPixelSize(WidgetStyle::fontSizeExtraSmall());
        p.setFont(font);
        p.drawText(rect(), Qt::AlignCenter, m_symbol);
    }

private:
    QString m_symbol;
    bool m_marked = false;
};

} // namespace

SelectCurrencyBottomSheetWidget::SelectCurrencyBottomSheetWidget(QWidget *parent)
    : ChoiceBottomSheet("select_currency", "choose_your_currency_to_proceed", parent)
{
    setObjectName(QStringLiteral("SelectCurrencyBottomSheetWidget"));
    const ShopConfiguration *splash = runController<ShopConfiguration>();
    QList<Choice> choices;
    if (splash && splash->configModel && splash->configModel->currency_list) {
        const std::vector<CurrencyList> &list = *splash->configModel->currency_list;
        for (size_t i = 0; i < list.size(); ++i) {
            // An inactive currency is not offered (it may still be the current one).
            if (list[i].status == false)
                continue;
            auto *symbol = new SymbolCircle(list[i].symbol.value_or(QString()));
            m_symbols << symbol;
            // The index stays the one in the full list: with the second of three currencies
            // inactive, the rows carry 0 and 2.
            choices << Choice{int(i), list[i].name.value_or(QString()), symbol};
        }
    }
    setChoices(choices);
    if (splash && splash->currencyIndex)
        selectIndex(*splash->currencyIndex);
    // Brings the circles in line with the rows once at the start, also when no current currency
    // was selected above.
    selectionChanged();
}

void SelectCurrencyBottomSheetWidget::selectionChanged()
{
    // Bounded by both lists, so a call made while they differ in length stays in range. The cast
    // holds because the constructor puts nothing but SymbolCircle objects in m_symbols.
    for (int i = 0; i < rows().size() && i < m_symbols.size(); ++i)
        static_cast<SymbolCircle *>(m_symbols[i])->setMarked(rows()[i]->isChecked());
}

void SelectCurrencyBottomSheetWidget::apply(int index)
{
    // Turns null if setting the currency destroys this sheet, and then closeSheet must not be
    // called.
    QPointer<SelectCurrencyBottomSheetWidget> self(this);
    SplashFeature::setCurrency(index);
    if (self)
        closeSheet();
}

#include "moc_select_currency_bottom_sheet_widget.cpp"
