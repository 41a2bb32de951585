#include "common/basewidget/placeholder_screens.h"
#include "common/basewidget/widget_style.h"
#include "localization/language_constrants.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

class PlaceholderPage final : public QWidget
{
public:
    PlaceholderPage(const QString &routeName, QWidget *parent)
        : QWidget(parent), m_route(routeName), m_title(new QLabel(this)), m_note(new QLabel(this))
    {
        setObjectName(routeName);
        setProperty("placeholderScreen", routeName);
        m_title->setObjectName(QStringLiteral("placeholderTitle"));
        m_note->setObjectName(QStringLiteral("placeholderNote"));
        for (QLabel *label : {m_title, m_note}) {
            label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
        }
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 24, 24, 24);
        layout->addStretch();
        layout->addWidget(m_title);
        layout->addSpacing(6);
        layout->addWidget(m_note);
        layout->addStretch();
        retranslate();
        WidgetStyle::styleTitleAndMessage(this, m_title, m_note);
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        else if (event->type() == QEvent::PaletteChange)
            WidgetStyle::restyleNowAndWhenSettled(this, [this] { WidgetStyle::styleTitleAndMessage(this, m_title, m_note); });
    }

private:
    void retranslate()
    {
        const char *key = PlaceholderScreens::titleKey(m_route);
        m_title->setText(key ? getTranslated(key) : m_route);
        m_note->setText(getTranslated("screen_on_its_way"));
    }

    QString m_route;
    QLabel *m_title;
    QLabel *m_note;
};

} // namespace

QStringList PlaceholderScreens::names()
{
    QStringList out;
    for (const Entry &entry : entries())
        out << entry.route;
    return out;
}

const char *PlaceholderScreens::titleKey(const QString &routeName)
{
    for (const Entry &entry : entries())
        if (entry.route == routeName)
            return entry.titleKey;
    return nullptr;
}

QWidget *PlaceholderScreens::create(const QString &routeName, QWidget *parent)
{
    if (!titleKey(routeName))
        qWarning().noquote() << "No placeholder is listed for" << routeName;
    return new PlaceholderPage(routeName, parent);
}
