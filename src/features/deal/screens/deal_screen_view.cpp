#include "features/deal/screens/deal_screen_view.h"

#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QPointer>
#include <QShortcut>
#include <QToolButton>

DealScreenView::DealScreenView(const char *what, QWidget *parent) : QWidget(parent), m_refresh(new QToolButton(this))
{
    m_refresh->setObjectName(QStringLiteral("refreshButton"));
    m_refresh->setAutoRaise(true);
    m_refresh->setCursor(Qt::PointingHandCursor);
    m_refresh->setText(QStringLiteral("⟳"));
    m_refresh->setToolTip(getTranslated("refresh"));
    connect(m_refresh, &QToolButton::clicked, this, [this, what] { fireAndForget(refresh(), what); });
    auto *refreshKey = new QShortcut(QKeySequence::Refresh, this);
    connect(refreshKey, &QShortcut::activated, this, [this, what] { fireAndForget(refresh(), what); });
}

QCoro::Task<void> DealScreenView::refresh()
{
    QPointer<DealScreenView> self(this);
    if (m_refreshing) {
        Q_EMIT refreshed();
        co_return;
    }
    m_refreshing = true;
    m_refresh->setEnabled(false);
    co_await reload();
    if (!self)
        co_return;
    m_refreshing = false;
    m_refresh->setEnabled(true);
    Q_EMIT refreshed();
}

void DealScreenView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_refresh->setToolTip(getTranslated("refresh"));
        retranslate();
    }
}
