#pragma once
#include <QWidget>

class CustomExpandedAppBarWidget;
class CustomSwitchWidget;
class QLabel;
class TitleButton;

// The preferences kept on this computer: the dark look, the language and the currency.
class SettingsScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsScreen(QWidget *parent = nullptr);

    CustomSwitchWidget *darkThemeSwitch() const { return m_darkSwitch; }
    TitleButton *darkThemeRow() const { return m_darkRow; }
    TitleButton *languageRow() const { return m_language; }
    TitleButton *currencyRow() const { return m_currency; }

    // "currency (name)", or "currency" alone while there is no current currency.
    static QString currencyLabel();

    void openLanguageSheet();
    void openCurrencySheet();

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void retranslate();

    CustomExpandedAppBarWidget *m_frame = nullptr;
    QLabel *m_heading = nullptr;
    TitleButton *m_darkRow = nullptr;
    CustomSwitchWidget *m_darkSwitch = nullptr;
    TitleButton *m_language = nullptr;
    TitleButton *m_currency = nullptr;
};
