/*
 * Builds a named, empty widget whose fixed zero size layouts cannot stretch.
 */
#include "features/auth/widgets/social_login_widget.h"

SocialLoginWidget::SocialLoginWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("socialLoginWidget"));
    setFixedSize(0, 0);
}

#include "moc_social_login_widget.cpp"
