#pragma once
#include <QPointer>
#include <QWidget>

class CustomerProfile;
class QLabel;
class QToolButton;

// The points page's header: a back button at its top start corner and an information
// button at the other top corner, a faint picture, and near its
// bottom the customer's points, rounded to a whole number, over "your_points". Redrawn
// when the profile changes.
class LoyaltyPointInfoWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 230;

    explicit LoyaltyPointInfoWidget(QWidget *parent = nullptr);

    QToolButton *backButton() const { return m_back; }
    QToolButton *infoButton() const { return m_info; }
    QLabel *pointsLabel() const { return m_points; }
    QLabel *captionLabel() const { return m_caption; }

    // The points shown: the profile's rounded half away from zero, "0" without one.
    static QString pointsText(const CustomerProfile *profile);

Q_SIGNALS:
    void backClicked();
    void infoClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void restyle();
    void placeCorners();

    QPointer<CustomerProfile> m_profile;
    QToolButton *m_back;
    QToolButton *m_info;
    QWidget *m_box;
    QLabel *m_points;
    QLabel *m_caption;
};
