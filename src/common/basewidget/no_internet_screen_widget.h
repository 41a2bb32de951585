#pragma once
#include <QWidget>

class CustomAssetImageWidget;
class CustomButton;
class QLabel;

// The empty state of a list: a picture, what is missing, and for the empty cart a
// button that goes back to shopping (a fresh dashboard as the only page).
class NoInternetOrDataScreenWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr auto kDefaultMessage = "no_data_found";
    static constexpr auto kDefaultIcon = "assets/images/no_data.png";

    // `message` is a translation key; empty ones take the defaults above.
    explicit NoInternetOrDataScreenWidget(const QString &message = {}, const QString &icon = {},
                                          bool isShowButton = false, QWidget *parent = nullptr);

    QString messageKey() const { return m_message; }
    QString iconPath() const { return m_icon; }
    QLabel *messageLabel() const { return m_label; }
    CustomButton *button() const { return m_button; }
    CustomAssetImageWidget *picture() const { return m_picture; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void applyStyle();

    QString m_message;
    QString m_icon;
    CustomAssetImageWidget *m_picture;
    QLabel *m_label;
    CustomButton *m_button = nullptr;
};
