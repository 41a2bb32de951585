#pragma once
#include <QMargins>
#include <QWidget>

class LinkButton;
class QLabel;
class SpinnerWidget;

// What stands under a paged list: an empty box while the next page waits for the
// user, a turning ring while a page loads, and, when a page did not come, a line that
// says so with a retry link. The list's owner sets the state and answers the retry.
class PagingFooter final : public QWidget
{
    Q_OBJECT
public:
    enum class State { idle, loading, failed };

    // The ring's diameter and the space around it while it turns.
    PagingFooter(int spinnerDiameter, QMargins loadingMargins, QWidget *parent = nullptr);

    void setState(State state);
    State state() const { return m_state; }
    bool isSpinnerShown() const;
    bool isRetryShown() const;
    // None until a page first failed.
    LinkButton *retryButton() const { return m_retry; }

Q_SIGNALS:
    void retryRequested();

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildFailedRow();
    void retranslate();
    void restyle();

    State m_state = State::idle;
    QMargins m_loadingMargins;
    SpinnerWidget *m_spinner;
    QWidget *m_failedRow = nullptr;
    QLabel *m_message = nullptr;
    LinkButton *m_retry = nullptr;
};
