/*
 * Builds the dialog that reports how an order or payment ended, at a fixed width with a height
 * that follows its texts. The title is a widget of its own that breaks its text by hand, and its
 * measuring, its painting and titleLines() share one function so that they agree on the lines. The
 * dialog paints its own rounded card and asks the frame around it to stay see-through. Its button
 * closes it through the navigator that holds it, or as a plain widget when none does.
 */
#include "features/checkout/widgets/order_place_dialog_widget.h"

#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/dialog_frame.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 360;
constexpr int kRadius = 16;
constexpr int kPicture = 96;

// A bold title of at most two lines, centred; a longer one ends its second line with an
// ellipsis instead of growing the dialog.
class TitleLines final : public QWidget
{
public:
    explicit TitleLines(QString text, QWidget *parent = nullptr) : QWidget(parent), m_text(std::move(text))
    {
        setObjectName(QStringLiteral("orderPlaceTitle"));
        setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
        setAccessibleName(m_text);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // Breaks the whole text at the given width first and cuts it to two lines afterwards, because
    // whether the second line needs an ellipsis depends on there being a third. A width of zero or
    // an empty title gives no lines.
    QStringList lines(int width) const
    {
        QStringList out;
        if (width <= 0 || m_text.isEmpty())
            return out;
        QTextLayout layout(m_text, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QList<QPair<int, int>> spans;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width has to be set before the next line is created, since it decides where this
            // one ends and the next begins.
            line.setLineWidth(width);
            spans << qMakePair(line.textStart(), line.textLength());
        }
        layout.endLayout();
        const QFontMetrics metrics(font());
        for (int i = 0; i < spans.size() && i < 2; ++i) {
            // With lines starting at 0, 20 and 41, the second entry takes the text from 20 to the
            // very end and elides that. Taking just characters 20 to 40 could fit the width and
            // lose the ellipsis.
            if (i == 1 && spans.size() > 2)
                out << metrics.elidedText(m_text.mid(spans[i].first).simplified(), Qt::ElideRight, width);
            else
                out << m_text.mid(spans[i].first, spans[i].second).trimmed();
        }
        return out;
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // An empty title still takes the height of one line; two lines take twice the line
        // spacing, which is also the step paintEvent() uses.
        return std::max(1, int(lines(width).size())) * QFontMetrics(font()).lineSpacing();
    }
    // The 48 is the dialog's left and right margins of 24 each, leaving 312 of the 360 pixels for
    // the title. It has to change together with those margins.
    QSize sizeHint() const override { return {kWidth - 48, heightForWidth(kWidth - 48)}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(WidgetStyle::textColor(this));
        const int spacing = QFontMetrics(font()).lineSpacing();
        int y = 0;
        for (const QString &line : lines(width())) {
            p.drawText(QRect(0, y, width(), spacing), Qt::AlignCenter, line);
            y += spacing;
        }
    }

private:
    QString m_text;
};

} // namespace

OrderPlaceDialogWidget::OrderPlaceDialogWidget(const OrderPlaceDialogArgs &args, QWidget *parent)
    : QWidget(parent), m_args(args), m_title(new TitleLines(args.title)), m_description(new QLabel(args.description))
{
    setObjectName(QStringLiteral("OrderPlaceDialogWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 28, 24, 24);
    column->setSpacing(12);
    column->addWidget(new CustomAssetImageWidget(QStringLiteral("assets/images/order_place_icon.png"),
                                                 {.height = kPicture, .width = kPicture}),
                      0, Qt::AlignHCenter);
    column->addSpacing(4);
    column->addWidget(m_title);
    m_description->setObjectName(QStringLiteral("orderPlaceDescription"));
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignCenter);
    m_description->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    // The label's own palette is copied and one role replaced, so its other colours stay as they
    // were.
    QPalette palette = m_description->palette();
    palette.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    m_description->setPalette(palette);
    column->addWidget(m_description);
    column->addSpacing(8);
    m_ok = new CustomButton({.onTap = [this] { closeDialog(); }, .buttonLabel = getTranslated("ok")});
    m_ok->setObjectName(QStringLiteral("orderPlaceOk"));
    column->addWidget(m_ok);
}

QStringList OrderPlaceDialogWidget::titleLines() const
{
    // The cast holds because the constructor always puts a TitleLines into m_title. The member is
    // a plain QWidget since that type is local to this source file.
    return static_cast<TitleLines *>(m_title)->lines(m_title->width());
}

QSize OrderPlaceDialogWidget::sizeHint() const
{
    // Title and description wrap, so their height is asked for at the real width of 360; the plain
    // size hint wouldn't take that width into account.
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(kWidth)
                                                     : layout()->totalSizeHint().height();
    return {kWidth, height};
}

bool OrderPlaceDialogWidget::event(QEvent *event)
{
    // The dialog draws its own rounded card: the navigator's frame around it stays
    // see-through from the moment the dialog is put in it (its first picture is taken
    // before it shows, to turn it in).
    if (event->type() == QEvent::ParentChange)
        DialogFrame::seeThrough(this);
    // The reparenting is only observed: all events go on to QWidget, which hands out painting and
    // closing from here.
    return QWidget::event(event);
}

void OrderPlaceDialogWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(WidgetStyle::cardColor(this));
    p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
}

void OrderPlaceDialogWidget::closeDialog()
{
    // The navigator is used only if this dialog really sits inside it; otherwise there is no
    // overlay to remove and the widget closes itself.
    if (Navigator *navigator = StartRoutes::navigatorFor(this); navigator && navigator->isAncestorOf(this)) {
        navigator->closeOverlay(this);
        return;
    }
    close();
}

#include "moc_order_place_dialog_widget.cpp"
