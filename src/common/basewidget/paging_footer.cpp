#include "common/basewidget/paging_footer.h"

#include "common/basewidget/link_button_widget.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/toast_host.h"
#include "common/basewidget/widget_style.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kFailedPadding = 10;
} // namespace

PagingFooter::PagingFooter(int spinnerDiameter, QMargins loadingMargins, QWidget *parent)
    : QWidget(parent), m_loadingMargins(loadingMargins), m_spinner(new SpinnerWidget(nullptr, spinnerDiameter)),
      m_failedRow(new QWidget), m_message(new QLabel), m_retry(new LinkButton)
{
    setObjectName(QStringLiteral("pagingFooter"));
    m_spinner->setObjectName(QStringLiteral("pagingSpinner"));
    m_failedRow->setObjectName(QStringLiteral("pagingRetryRow"));
    m_message->setObjectName(QStringLiteral("pagingFailedMessage"));
    m_retry->setObjectName(QStringLiteral("pagingRetryButton"));
    m_message->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    m_retry->setFontPixelSize(WidgetStyle::fontSizeSmall());

    auto *failedLine = new QHBoxLayout(m_failedRow);
    failedLine->setContentsMargins(kFailedPadding, kFailedPadding, kFailedPadding, kFailedPadding);
    failedLine->setSpacing(6);
    failedLine->addStretch(1);
    failedLine->addWidget(m_message);
    failedLine->addWidget(m_retry);
    failedLine->addStretch(1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_spinner, 0, Qt::AlignCenter);
    column->addWidget(m_failedRow);
    connect(m_retry, &QAbstractButton::clicked, this, &PagingFooter::retryRequested);
    // The failure's toast comes with the row: it must not hide the way to try again.
    keepClearOfToasts(m_failedRow);
    retranslate();
    restyle();
    setState(State::idle);
}

void PagingFooter::setState(State state)
{
    m_state = state;
    const bool loading = state == State::loading;
    m_spinner->setVisible(loading);
    m_failedRow->setVisible(state == State::failed);
    layout()->setContentsMargins(loading ? m_loadingMargins : QMargins());
    restyle();
}

bool PagingFooter::isSpinnerShown() const { return m_state == State::loading && !isHidden(); }
bool PagingFooter::isRetryShown() const { return m_state == State::failed && !isHidden(); }

void PagingFooter::retranslate()
{
    m_message->setText(getTranslated("page_load_failed"));
    m_retry->setText(getTranslated("retry"));
    m_retry->updateGeometry();
}

void PagingFooter::restyle()
{
    m_spinner->setColor(WidgetStyle::schemePrimary(this));
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    m_message->setPalette(palette);
}

void PagingFooter::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::PaletteChange)
        restyle();
}
