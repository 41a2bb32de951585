#pragma once
#include "common/basewidget/route_navigator.h"
#include "features/loyalty_point/domain/models/loyalty_point_rules.h"
#include "features/loyalty_point/loyalty_point_routes.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class CustomButton;
class CustomTextFieldWidget;
class LoyaltyPointController;
class PointWithTextWidget;
class QLabel;
class QToolButton;
class SpinnerWidget;
struct ConfigModel;

// Points into wallet money: the points typed, what they are worth as they are typed, the
// shop's rules in a note, and "convert_to_currency" (a spinner while a conversion runs).
// A refused entry closes the dialog and says why; a sent one closes it when the answer
// has come (the controller sees to that, even when the customer closed it first).
class LoyaltyPointConverterDialogueWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit LoyaltyPointConverterDialogueWidget(const LoyaltyPointConverterArgs &args, QWidget *parent = nullptr);

    // The handle it was opened under: what the convert closes.
    void setOverlayHandle(OverlayHandle handle) { m_handle = handle; }
    OverlayHandle overlayHandle() const { return m_handle; }

    // The converted amount shown (0 at first).
    const Money &convertedAmount() const { return m_amount; }
    CustomTextFieldWidget *pointsField() const { return m_field; }
    QLabel *amountLabel() const { return m_amountLine; }
    QList<PointWithTextWidget *> noteLines() const { return m_notes; }
    CustomButton *convertButton() const { return m_button; }
    SpinnerWidget *spinner() const { return m_spinner; }
    QToolButton *closeButton() const { return m_close; }

    // The convert button.
    LoyaltyPointRules::Verdict convert();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void typed(const QString &text);
    void redraw();
    void close();
    const ConfigModel *config() const;

    Money m_myPoint;
    Money m_amount;
    OverlayHandle m_handle;
    QPointer<LoyaltyPointController> m_loyalty;
    QToolButton *m_close;
    QLabel *m_title;
    QLabel *m_line;
    CustomTextFieldWidget *m_field;
    QLabel *m_amountLine;
    QList<PointWithTextWidget *> m_notes;
    CustomButton *m_button;
    SpinnerWidget *m_spinner;
};
