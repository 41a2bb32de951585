#pragma once
#include <QWidget>
#include <functional>

class CustomButton;
class NoInternetOrDataScreenWidget;

// What a page of the orders shows when what it waited for did not come: the empty
// state's picture and "no_data_found", and a button that asks again.
class OrderRetryView final : public QWidget
{
    Q_OBJECT
public:
    explicit OrderRetryView(std::function<void()> retry, QWidget *parent = nullptr);

    NoInternetOrDataScreenWidget *message() const { return m_message; }
    CustomButton *retryButton() const { return m_retry; }

protected:
    void changeEvent(QEvent *event) override;

private:
    NoInternetOrDataScreenWidget *m_message;
    CustomButton *m_retry;
};
