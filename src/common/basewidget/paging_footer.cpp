/*
 * Shows one of three looks under a paged list, all of them driven by the state last set. Setting a
 * state builds the retry row if a failure needs it, switches which child is visible, changes the
 * margins and recolours the children. The retry link only emits a signal: the state stays failed
 * until the owner sets another. Language and palette changes reuse the same text and colour steps,
 * which cope with a retry row that does not exist yet.
 */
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

// The spinner is made without a parent and gets one when the column layout takes it. The state is
// set last, since that step reads the layout and the spinner.
PagingFooter::PagingFooter(int spinnerDiameter, QMargins loadingMargins, QWidget *parent)
    : QWidget(parent), m_loadingMargins(loadingMargins), m_spinner(new SpinnerWidget(nullptr, spinnerDiameter))
{
    setObjectName(QStringLiteral("pagingFooter"));
    m_spinner->setObjectName(QStringLiteral("pagingSpinner"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_spinner, 0, Qt::AlignCenter);
    setState(State::idle);
}

void PagingFooter::buildFailedRow()
{
    // Made the first time a page fails: most lists never need it.
    m_failedRow = new QWidget(this);
    m_failedRow->setObjectName(QStringLiteral("pagingRetryRow"));
    m_message = new QLabel(m_failedRow);
    m_message->setObjectName(QStringLiteral("pagingFailedMessage"));
    m_message->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    m_retry = new LinkButton(QString(), m_failedRow);
    m_retry->setObjectName(QStringLiteral("pagingRetryButton"));
    m_retry->setFontPixelSize(WidgetStyle::fontSizeSmall());
    auto *line = new QHBoxLayout(m_failedRow);
    line->setContentsMargins(kFailedPadding, kFailedPadding, kFailedPadding, kFailedPadding);
    line->setSpacing(6);
    line->addStretch(1);
    line->addWidget(m_message);
    line->addWidget(m_retry);
    line->addStretch(1);
    // The cast holds because the constructor installs a QVBoxLayout; another kind of layout there
    // would break this line.
    static_cast<QVBoxLayout *>(layout())->addWidget(m_failedRow);
    connect(m_retry, &QAbstractButton::clicked, this, &PagingFooter::retryRequested);
    // The failure's toast comes with the row: it must not hide the way to try again.
    keepClearOfToasts(m_failedRow);
    // The label and the link were made with empty text, so this fills them in the current
    // language.
    retranslate();
}

// The row has to exist before visibility is set, so a first failure builds it here; later failures
// reuse it. Setting the same state again is harmless.
void PagingFooter::setState(State state)
{
    m_state = state;
    const bool loading = state == State::loading;
    if (state == State::failed && !m_failedRow)
        buildFailedRow();
    m_spinner->setVisible(loading);
    if (m_failedRow)
        m_failedRow->setVisible(state == State::failed);
    // The loading margins apply only while the ring turns. Idle must take no height, and the
    // failed row brings its own padding.
    layout()->setContentsMargins(loading ? m_loadingMargins : QMargins());
    restyle();
}

// Asks the state and this widget's own hidden flag, not the child's visibility, so the answer also
// holds before the surrounding window is shown.
bool PagingFooter::isSpinnerShown() const { return m_state == State::loading && !isHidden(); }
bool PagingFooter::isRetryShown() const { return m_state == State::failed && !isHidden(); }

void PagingFooter::retranslate()
{
    if (!m_failedRow)
        return;
    m_message->setText(getTranslated("page_load_failed"));
    m_retry->setText(getTranslated("retry"));
    m_retry->updateGeometry();
}

// Runs on each state change too, which gives a row built a moment ago its colour. The message is
// null until then, while the spinner exists from the start.
void PagingFooter::restyle()
{
    m_spinner->setColor(WidgetStyle::schemePrimary(this));
    if (!m_message)
        return;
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

#include "moc_paging_footer.cpp"
