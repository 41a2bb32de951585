#pragma once
#include <QWidget>

// The row of outside-account buttons under the sign-in forms. Its Google, Facebook
// and Apple switches are off whatever the configuration says, so it shows nothing
// and takes no room.
class SocialLoginWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit SocialLoginWidget(QWidget *parent = nullptr);
    // The buttons it shows: none.
    int buttonCount() const { return 0; }
    QSize sizeHint() const override { return {0, 0}; }
};
