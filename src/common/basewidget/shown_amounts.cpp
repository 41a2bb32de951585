#include "common/basewidget/shown_amounts.h"

#include "core/config/shop_configuration.h"
#include "core/money/price_converter.h"

#include <QLabel>
#include <QWidget>
#include <QPointer>

namespace {

// Carries an owner's rewrite; a child of the owner, so that it goes with it.
class AmountsFollower final : public QObject
{
    Q_OBJECT
public:
    AmountsFollower(const ShopConfiguration *configuration, QObject *owner) : QObject(owner)
    {
        connect(configuration, &ShopConfiguration::amountsChanged, this, &AmountsFollower::rewrite);
    }

    void rewrite() const
    {
        if (m_rewrite)
            m_rewrite();
    }

    std::function<void()> m_rewrite;
};

AmountsFollower *followerOf(const QObject *owner)
{
    return owner->findChild<AmountsFollower *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

namespace ShownAmounts {

void follow(QObject *owner, std::function<void()> rewrite)
{
    if (!owner)
        return;
    AmountsFollower *follower = followerOf(owner);
    if (!follower) {
        const ShopConfiguration *configuration = PriceConverter::shownConfiguration();
        if (!configuration)
            return;
        follower = new AmountsFollower(configuration, owner);
    }
    follower->m_rewrite = std::move(rewrite);
}

void unfollow(QObject *owner)
{
    if (owner)
        delete followerOf(owner);
}

void show(QLabel *label, std::function<QString()> text)
{
    if (!label)
        return;
    label->setText(text ? text() : QString());
    follow(label, [label, text = std::move(text)] { label->setText(text ? text() : QString()); });
}

void rewriteUnder(QWidget *page)
{
    if (!page)
        return;
    // Collected first: a rewrite may add or remove followers of its own.
    QList<QPointer<AmountsFollower>> followers;
    for (AmountsFollower *follower : page->findChildren<AmountsFollower *>())
        followers << follower;
    for (const QPointer<AmountsFollower> &follower : std::as_const(followers))
        if (follower)
            follower->rewrite();
}

} // namespace ShownAmounts

#include "shown_amounts.moc"
