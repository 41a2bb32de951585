/*
 * Draws one address as a rounded card and turns its two buttons into signals. The card works on
 * its own copy of the address and changes nothing itself; whoever created it decides what an edit
 * or a delete does. Texts are set by retranslate() and icons by applyStyle(), so that a language
 * change and a palette change each redo only their own part.
 */
#include "features/address/widgets/address_card.h"

#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

AddressCard::AddressCard(const AddressModel &address, QWidget *parent)
    : QFrame(parent)
    , m_address(address)
    , m_addressLine(new QLabel)
    , m_cityLine(new QLabel)
    , m_edit(new QToolButton)
    , m_delete(new QToolButton)
{
    setObjectName(QStringLiteral("AddressCard"));
    m_addressLine->setObjectName(QStringLiteral("addressLine"));
    m_cityLine->setObjectName(QStringLiteral("cityLine"));
    m_edit->setObjectName(QStringLiteral("editButton"));
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    m_addressLine->setWordWrap(true);
    m_cityLine->setWordWrap(true);
    for (QToolButton *button : {m_edit, m_delete}) {
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setIconSize(QSize(20, 20));
    }
    // Sends the whole address, so the receiver can fill a form without looking it up again.
    connect(m_edit, &QToolButton::clicked, this, [this] { Q_EMIT editRequested(m_address); });
    connect(m_delete, &QToolButton::clicked, this, [this] {
        // The id is optional and a deletion needs one; for an address without it the click does
        // nothing.
        if (m_address.id)
            Q_EMIT deleteRequested(*m_address.id);
    });

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(14, 10, 8, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->addWidget(m_addressLine, 0, 0);
    grid->addWidget(m_edit, 0, 1);
    grid->addWidget(m_cityLine, 1, 0);
    grid->addWidget(m_delete, 1, 1);
    // The text column takes all spare width, which keeps the buttons at the end edge and lets long
    // lines wrap.
    grid->setColumnStretch(0, 1);
    retranslate();
    applyStyle();
}

void AddressCard::retranslate()
{
    // The customer's own words ("12 Main St."), each in its own order after our label.
    m_addressLine->setText(getTranslated("address") + QStringLiteral(" : ")
                           + TextDirection::isolate(m_address.address.value_or(QString())));
    // A missing city or zip becomes an empty string, so its label still shows with nothing after
    // it.
    m_cityLine->setText(getTranslated("city") + QStringLiteral(" : ") + TextDirection::isolate(m_address.city.value_or(QString()))
                        + QStringLiteral("    ") + getTranslated("zip") + QStringLiteral(" : ")
                        + TextDirection::isolate(m_address.zip.value_or(QString())));
    m_edit->setToolTip(getTranslated("update_address"));
    m_delete->setToolTip(getTranslated("remove"));
}

void AddressCard::applyStyle()
{
    m_edit->setIcon(QIcon(WidgetStyle::assetPath(QStringLiteral("assets/images/edit.png"))));
    // The delete icon is tinted when it is made, so it has to be made again after a palette
    // change.
    m_delete->setIcon(MaterialIcons::icon(QStringLiteral("delete"), WidgetStyle::errorColor(this), 20));
}

void AddressCard::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::PaletteChange)
        applyStyle();
}

// Paints the whole background itself and does not call QFrame's version, so no frame is drawn. The
// color is read at each paint and needs no handling in applyStyle().
void AddressCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(WidgetStyle::cardColor(this));
    p.drawRoundedRect(QRectF(rect()), 10, 10);
}

#include "moc_address_card.cpp"
