#pragma once
#include "common/basewidget/navigator.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QWidget>
#include <chrono>

class LinkButton;
class QLabel;
class QScrollArea;

// Says that the shop is under maintenance and offers its phone and e-mail. It takes
// the place of every page while the configuration says so, and back does not leave
// it. Each time the program comes back to the foreground it reads the configuration
// again (at most once per recheck interval, as on a desktop every window activation
// counts) and gives way to a new dashboard once maintenance is over.
class MaintenanceScreen final : public QWidget, public BackHandler
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultRecheckInterval{30000};

    explicit MaintenanceScreen(QWidget *parent = nullptr);
    ~MaintenanceScreen() override;

    // Back is refused; it only lets go of the page's place in the configuration holder.
    bool handleBack() override;

    // The program came to the foreground (active) or left it.
    void onApplicationStateChanged(Qt::ApplicationState state);
    static void setRecheckInterval(std::chrono::milliseconds interval);

    QLabel *titleLabel() const { return m_title; }
    QLabel *bodyLabel() const { return m_body; }
    QWidget *separator() const { return m_separator; }
    QLabel *callHint() const { return m_callHint; }
    LinkButton *phoneLink() const { return m_phone; }
    LinkButton *emailLink() const { return m_email; }

Q_SIGNALS:
    // A foreground check is over; `left` when the page gave way to the dashboard.
    void recheckFinished(bool left);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> recheck();
    void rebuild();
    void restyle();

    QScrollArea *m_scroll;
    QWidget *m_column;
    QLabel *m_picture;
    QLabel *m_title;
    QLabel *m_body;
    QWidget *m_gap;
    QWidget *m_separator;
    QLabel *m_callHint;
    LinkButton *m_phone;
    LinkButton *m_email;
    QString m_phoneNumber;
    QString m_emailAddress;
    QElapsedTimer m_lastCheck;
    bool m_checking = false;
};
