#include "features/review/screens/review_screen.h"

#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/widget_style.h"
#include "features/review/widgets/review_widget.h"
#include "localization/language_constrants.h"
#include "theme/app_theme.h"

#include <QEvent>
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
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(10);
    m_count = new QLabel(getTranslated("reviews") + QLatin1Char('(') + QString::number(reviews.size()) + QLatin1Char(')'));
    m_count->setObjectName(QStringLiteral("reviewCount"));
    column->addWidget(m_count);
    for (const ReviewModel &review : reviews) {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("reviewBox"));
        box->setAttribute(Qt::WA_StyledBackground);
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(12, 8, 12, 8);
        boxLayout->addWidget(new ReviewWidget(review));
        column->addWidget(box);
        m_boxes << box;
    }
    column->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(scroll, 1);
    applyStyle();
}

void ReviewScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyStyle();
}

void ReviewScreen::applyStyle()
{
    m_count->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    const QString highlight = WidgetStyle::theme(this).highlightColor.name(QColor::HexArgb);
    for (QWidget *box : m_boxes)
        box->setStyleSheet(QStringLiteral("#reviewBox { background: %1; border-radius: 10px; }").arg(highlight));
}
