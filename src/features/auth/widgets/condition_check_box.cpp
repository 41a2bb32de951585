/*
 * Shows the terms square beside a text and a link, and takes its tick from the registration
 * controller. A click on the square asks the controller to toggle, and the controller's changed
 * signal then runs redraw(), which reads the flag back. So a change of the flag announced
 * elsewhere reaches the square the same way. The link pushes the page that shows the terms held in
 * the loaded configuration.
 */
#include "features/auth/widgets/condition_check_box.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/auth/controllers/registration_controller.h"
#include "features/auth/widgets/auth_form_parts.h"
#include "features/auth/widgets/auth_view_support.h"
#include "features/more/more_routes.h"
#include "core/config/config_model.h"
#include "helper/color_helper.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

ConditionCheckBox::ConditionCheckBox(AuthControllers auth, QWidget *parent)
    : QWidget(parent), m_auth(std::move(auth)), m_box(new TickBox), m_agree(new QLabel), m_terms(new TextLinkButton(TextLinkButton::Emphasis::underlinedPrimary))
{
    setObjectName(QStringLiteral("conditionCheckBox"));
    m_box->setObjectName(QStringLiteral("termsBox"));
    m_agree->setObjectName(QStringLiteral("agreeText"));
    m_terms->setObjectName(QStringLiteral("termsLink"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(m_box);
    row->addWidget(m_agree);
    row->addWidget(m_terms);
    row->addStretch();
    // The handler asks for a toggle and leaves the drawing to redraw(), so the controller's flag
    // stays the one source of the tick.
    connect(m_box, &QAbstractButton::clicked, this, [this] {
        if (m_auth.registration)
            m_auth.registration->toggleTermsCheck();
    });
    connect(m_terms, &QAbstractButton::clicked, this, &ConditionCheckBox::openTerms);
    if (m_auth.registration)
        connect(m_auth.registration, &ChangeNotifier::changed, this, &ConditionCheckBox::redraw);
    m_agree->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    // Both run once by hand, because the language event and the changed signal report only later
    // changes.
    retranslate();
    redraw();
}

void ConditionCheckBox::redraw()
{
    // Without a registration controller the square is drawn unticked.
    m_box->setTicked(m_auth.registration && m_auth.registration->isAcceptTerms());
}

void ConditionCheckBox::openTerms()
{
    const ConfigModel *config = AuthViews::config();
    HtmlViewArgs args;
    args.title = getTranslated("terms_condition");
    // With no configuration loaded the content is nullopt; the page is still pushed, with its
    // title.
    args.content = config ? config->terms_and_conditions : std::nullopt;
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(MoreRoutes::htmlView, args);
}

void ConditionCheckBox::retranslate()
{
    m_agree->setText(getTranslated("i_agree_with_the"));
    m_terms->setTexts(QString(), getTranslated("terms_condition"));
}

void ConditionCheckBox::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

#include "moc_condition_check_box.cpp"
