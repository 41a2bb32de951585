#pragma once
#include "features/loyalty_point/domain/models/loyalty_point_model.h"

#include <QWidget>

class CustomAssetImageWidget;
class QLabel;

// One point transaction: the coin, the signed number of points over what it was, and at
// the end the date over "credit" or "debit". Under every row a thin divider; under the
// last one instead the room the floating convert button takes, so that it covers none.
class LoyaltyPointWidget final : public QWidget
{
    Q_OBJECT
public:
    // The room under the last row: the convert button's area.
    static constexpr int kButtonArea = 80;

    LoyaltyPointWidget(const LoyaltyPointList &row, bool isLast, QWidget *parent = nullptr);

    CustomAssetImageWidget *picture() const { return m_picture; }
    QLabel *signLabel() const { return m_sign; }
    QLabel *numberLabel() const { return m_number; }
    QLabel *typeLabel() const { return m_type; }
    QLabel *dateLabel() const { return m_date; }
    QLabel *wordLabel() const { return m_word; }
    bool hasDivider() const { return m_divider != nullptr; }
    bool isLast() const { return m_last; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    bool m_credit;
    bool m_last;
    CustomAssetImageWidget *m_picture;
    QLabel *m_sign;
    QLabel *m_number;
    QLabel *m_points;
    QLabel *m_type;
    QLabel *m_date;
    QLabel *m_word;
    QWidget *m_divider = nullptr;
};
