#pragma once
#include <QColor>
#include <QStringList>
#include <QWidget>

class OnBoardingActionButton;
class OnBoardingController;
class OnBoardingPageIndicator;
class OnBoardingPager;
class QPushButton;
class QStackedLayout;
class SpinnerWidget;

// The introduction a guest sees on the first start: three pages to swipe or step
// through, then the dashboard. Skipping or finishing turns the introduction off for
// later starts.
class OnBoardingScreen final : public QWidget
{
    Q_OBJECT
public:
    static constexpr auto logoPath = "assets/images/qorvel_logo.png";

    OnBoardingScreen(QColor indicatorColor, QColor selectedIndicatorColor, QWidget *parent = nullptr);

    QColor indicatorColor() const { return m_indicatorColor; }
    QColor selectedIndicatorColor() const { return m_selectedIndicatorColor; }

    bool isLoading() const;
    bool isLastPage() const;
    SpinnerWidget *spinner() const { return m_spinner; }
    QPushButton *skipButton() const { return m_skip; }
    OnBoardingPager *pager() const { return m_pager; }
    OnBoardingPageIndicator *dots() const { return m_dots; }
    OnBoardingActionButton *actionButton() const { return m_action; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    OnBoardingController *controller() const;
    void refresh();
    void retranslate();
    void applyStyle();
    void onAction();
    // Turns the introduction off, asks for a guest id and opens the dashboard as the
    // only page.
    void finish();

    QColor m_indicatorColor;
    QColor m_selectedIndicatorColor;
    // The texts the pages were built from, to rebuild them only when these change.
    QStringList m_builtFrom;
    bool m_finished = false;

    QStackedLayout *m_stack;
    SpinnerWidget *m_spinner;
    QWidget *m_content;
    QPushButton *m_skip;
    OnBoardingPager *m_pager;
    OnBoardingPageIndicator *m_dots;
    OnBoardingActionButton *m_action;
};
