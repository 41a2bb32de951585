#pragma once
#include <QColor>
#include <QString>
#include <chrono>
#include <functional>

// A short message in the toast queue: white on red for failures, on green for successes.
struct ToastMessage
{
    QString text{};
    bool isError = true;
    std::chrono::milliseconds duration{2000};
};

// A bar along the bottom edge, one at a time, with an optional action that closes it.
struct SnackBarMessage
{
    QString text{};
    QString actionLabel{};
    std::function<void()> onAction{};
    std::chrono::milliseconds duration{4000};
    QColor background{}; // invalid: the standard dark bar
    bool centred = false;
};

// Where controllers and services send what the user should be told. They are handed
// one (the registry gives the root window's, RootNavigation); tests hand a
// RecordingMessageSink and read what would have been shown.
class MessageSink
{
public:
    virtual ~MessageSink() = default;

    // Blank texts show nothing.
    virtual void showToast(const ToastMessage &toast) = 0;
    // Returns the bar's id for removeSnackBar (0 when it was not shown).
    virtual int showSnackBar(const SnackBarMessage &bar) = 0;
    // Closes the bar when it shows, or takes it out of the queue when it waits.
    virtual void removeSnackBar(int id) = 0;

    void showError(const QString &text) { showToast(ToastMessage{text, true}); }
    void showSuccess(const QString &text) { showToast(ToastMessage{text, false}); }
};
