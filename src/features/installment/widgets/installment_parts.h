#pragma once
#include "features/installment/domain/models/installment_agreement.h"
#include "helper/money.h"

#include <QColor>
#include <QLabel>
#include <QWidget>
#include <functional>

class ElidedLabel;

// The pieces the instalment pages are drawn with: statuses and their colours, a plan's
// card in the list, the head of a plan's page and a row of its schedule.
namespace InstallmentLook {

// A plan's colour: green when completed, red when cancelled, the instalment blue for
// any other status ("active").
QColor planColour(const QString &status);
// A payment's colour: green when paid, red when overdue, the blue for any other
// ("pending").
QColor paymentColour(const QString &status);
// The translation of "installment_status_" and the status; a status the program has no
// text for shows as the shop sent it.
QString statusText(const QString &status);
// The percentage as a number: "10.0" is 10, "12.50" 12.5; a text that is no number as
// it comes.
QString percentageText(const QString &percentage);
// The colour at `alpha` (0.10 for a status's background, 0.18 for a row's border).
QColor tint(QColor colour, qreal alpha);

} // namespace InstallmentLook

// An amount that never loses a digit: on one line, it shrinks to fit its width down to
// two thirds of its size, and its box is never narrower than that.
class InstallmentAmountLabel final : public QLabel
{
    Q_OBJECT
public:
    explicit InstallmentAmountLabel(int pixelSize, QFont::Weight weight, QWidget *parent = nullptr);
    void setAmount(const QString &text);
    // The amount as PriceConverter writes it, written (and fitted) again whenever the
    // currency changes.
    void setAmount(const Money &amount);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showText(const QString &text);
    void fit();
    void placeAtStart();
    int floorSize() const;
    int m_pixelSize;
    QFont::Weight m_weight;
};

// A status as a small tinted chip: the colour's text on the colour at 10 %.
class InstallmentStatusBadge final : public QLabel
{
    Q_OBJECT
public:
    InstallmentStatusBadge(const QString &status, const QColor &colour, QWidget *parent = nullptr);
    QColor colour() const { return m_colour; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
};

// How much of a plan is paid: paid ÷ total, kept within 0 and 1, empty when the total is 0.
class InstallmentProgressBar final : public QWidget
{
    Q_OBJECT
public:
    explicit InstallmentProgressBar(qreal fraction, const QColor &colour, QWidget *parent = nullptr);
    qreal fraction() const { return m_fraction; }
    // What a plan fills the bar to.
    static qreal fractionOf(qint64 paid, qint64 total);
    QSize sizeHint() const override { return {100, 8}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_fraction;
    QColor m_colour;
};

// One plan in the list: the order and status, how much is paid, the three amounts and,
// when there is one, the next payment. A click opens the plan.
class InstallmentAgreementCard final : public QWidget
{
    Q_OBJECT
public:
    explicit InstallmentAgreementCard(const InstallmentAgreement &plan, QWidget *parent = nullptr);

    const InstallmentAgreement &plan() const { return m_plan; }
    QLabel *orderLabel() const { return m_order; }
    InstallmentStatusBadge *statusBadge() const { return m_badge; }
    InstallmentProgressBar *progressBar() const { return m_bar; }
    QList<InstallmentAmountLabel *> amounts() const { return m_amounts; }
    // None without a next payment (nor its divider).
    QLabel *nextPaymentLabel() const { return m_next; }
    QWidget *divider() const { return m_divider; }

Q_SIGNALS:
    void clicked(qint64 planId);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    InstallmentAgreement m_plan;
    QLabel *m_order;
    InstallmentStatusBadge *m_badge;
    InstallmentProgressBar *m_bar;
    QList<InstallmentAmountLabel *> m_amounts;
    QLabel *m_next = nullptr;
    QWidget *m_divider = nullptr;
};

// The head of a plan's page: the order, the four amounts, the markup over the months
// and the backend's note.
class InstallmentSummary final : public QWidget
{
    Q_OBJECT
public:
    explicit InstallmentSummary(const InstallmentAgreement &plan, QWidget *parent = nullptr);

    QLabel *orderLabel() const { return m_order; }
    QList<InstallmentAmountLabel *> amounts() const { return m_amounts; }
    QLabel *termsLabel() const { return m_terms; }
    // None when the plan's caption is missing or blank.
    QLabel *captionLabel() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_order;
    QList<InstallmentAmountLabel *> m_amounts;
    QLabel *m_terms;
    QLabel *m_caption = nullptr;
};

// One due payment: its number in a tinted square, the amount over the due date, and the
// status at the end (at most 28 % of the window's width, two lines).
class InstallmentScheduleRow final : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal kStatusShare = 0.28;

    explicit InstallmentScheduleRow(const InstallmentScheduleItem &payment, QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    QLabel *numberLabel() const { return m_number; }
    InstallmentAmountLabel *amountLabel() const { return m_amount; }
    ElidedLabel *dueDateLabel() const { return m_due; }
    QLabel *statusLabel() const { return m_status; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void limitStatus();

    QColor m_colour;
    QLabel *m_number;
    InstallmentAmountLabel *m_amount;
    ElidedLabel *m_due;
    QLabel *m_status;
};
