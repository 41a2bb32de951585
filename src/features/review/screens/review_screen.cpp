/*
 * Builds the page listing the reviews it is given: an app bar above a scrolling, centred column
 * with a count and one box per review. The widgets are created once in the constructor; applyStyle
 * then sets the count's font and the boxes' colours, and runs again whenever the palette or style
 * changes.
 */
#include "features/review/screens/review_screen.h"

#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/widget_style.h"
#include "features/review/widgets/review_widget.h"
#include "localization/language_constrants.h"
#include "theme/app_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

ReviewScreen::ReviewScreen(std::vector<ReviewModel> reviews, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReviewScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CustomAppBar::Params params;
    params.title = getTranslated("reviews");
    m_appBar = new CustomAppBar(params, this);
    layout->addWidget(m_appBar);

    auto *content = new QWidget;
    // Reviews read as a column on a desktop window, not as lines across it.
    QVBoxLayout *column = centredColumn(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(10);
    m_count = new QLabel(getTranslated("reviews") + QLatin1Char('(') + QString::number(reviews.size()) + QLatin1Char(')'));
    m_count->setObjectName(QStringLiteral("reviewCount"));
    column->addWidget(m_count);
    for (const ReviewModel &review : reviews) {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("reviewBox"));
        // A plain QWidget does not paint a style sheet background without this attribute.
        box->setAttribute(Qt::WA_StyledBackground);
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(12, 8, 12, 8);
        boxLayout->addWidget(new ReviewWidget(review));
        column->addWidget(box);
        m_boxes << box;
    }
    // Takes up the spare height, so that a few reviews stay at the top instead of spreading out.
    column->addStretch();
    QScrollArea *scroll = plainScrollArea(content);
    layout->addWidget(scroll, 1);
    applyStyle();
}

QVBoxLayout *ReviewScreen::centredColumn(QWidget *content)
{
    // Centred by stretches, not by alignment: an aligned column would be given its
    // height for the whole width, and wrapped reviews would be cut.
    auto *outer = new QHBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *columnBox = new QWidget;
    columnBox->setMaximumWidth(kColumnMaxWidth);
    outer->addStretch(1);
    // The large factor gives the column nearly all the width until it reaches its maximum; the
    // side stretches share the rest. At 1000 pixels the column is 760 wide with 120 on each side.
    outer->addWidget(columnBox, 1000);
    outer->addStretch(1);
    return new QVBoxLayout(columnBox);
}

void ReviewScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // applyStyle changes the label and the boxes, not this widget, so it does not trigger this
    // event again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyStyle();
}

void ReviewScreen::applyStyle()
{
    m_count->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    // HexArgb keeps the colour's alpha, which the plain name would drop.
    const QString highlight = WidgetStyle::theme(this).highlightColor.name(QColor::HexArgb);
    // The object name in the selector keeps the background and radius off the widgets inside the
    // box.
    for (QWidget *box : m_boxes)
        box->setStyleSheet(QStringLiteral("#reviewBox { background: %1; border-radius: 10px; }").arg(highlight));
}

#include "moc_review_screen.cpp"
