#pragma once
#include "common/basewidget/navigator.h"
#include "features/installment/installment_routes.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class CustomAppBar;
class InstallmentController;
class InstallmentScheduleRow;
class InstallmentSummary;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// One instalment plan: its summary and its schedule. It draws only its own plan (the
// controller serves one details page at a time): back on top after another plan's page,
// it loads its own again. Leaving with nothing below (opened from a message) goes to a
// fresh dashboard.
class InstallmentDetailsScreen final : public QWidget, public BackHandler
{
    Q_OBJECT
public:
    enum class State { loading, notFound, plan };

    explicit InstallmentDetailsScreen(const InstallmentDetailsArgs &args, QWidget *parent = nullptr);

    const InstallmentDetailsArgs &args() const { return m_args; }
    State state() const;
    CustomAppBar *appBar() const { return m_appBar; }
    QLabel *notFoundLabel() const { return m_notFound; }
    QScrollArea *scrollArea() const { return m_scroll; }
    InstallmentSummary *summary() const { return m_summary; }
    QLabel *scheduleHeading() const { return m_heading; }
    QList<InstallmentScheduleRow *> rows() const { return m_rows; }

    // The back button: pop, else (nothing below) the dashboard as the only page.
    void leave();
    // The back key: pop; with nothing below, the dashboard for a page opened from a
    // message, nothing for any other.
    bool handleBack() override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void retranslate();
    void onTopChanged();

    InstallmentDetailsArgs m_args;
    QPointer<InstallmentController> m_plans;
    QPointer<Navigator> m_navigator;
    CustomAppBar *m_appBar;
    QStackedWidget *m_stack;
    QLabel *m_notFound;
    QScrollArea *m_scroll;
    QWidget *m_content;
    QVBoxLayout *m_column;
    InstallmentSummary *m_summary = nullptr;
    QLabel *m_heading = nullptr;
    QList<InstallmentScheduleRow *> m_rows;
    // The state the content was drawn for (a change of the loading flag alone keeps it).
    std::optional<State> m_drawn;
};
