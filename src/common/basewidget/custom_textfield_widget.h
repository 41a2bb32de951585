#pragma once
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

class AllowedCharactersValidator;
class CodePickerWidget;
class CustomAssetImageWidget;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
struct CountryCode;

// The keyboard kind of a field; it picks the autofill hint, the input-method hints and
// the phone filter.
enum class TextInputType { text, multiline, number, phone, datetime, emailAddress, url, visiblePassword, name,
                           streetAddress };
// What the keyboard's action key stands for; every action submits the field.
enum class TextInputAction { next, done, search, send, go };
enum class TextCapitalization { none, words, sentences, characters };

struct CustomTextFieldWidgetParams
{
    QString hintText{};
    QString labelText{};
    Qt::Alignment textAlign = Qt::AlignLeading;
    // The widget that takes the focus when this field is submitted.
    QWidget *nextFocus = nullptr;
    TextInputType inputType = TextInputType::text;
    TextInputAction inputAction = TextInputAction::next;
    bool isPassword = false;
    // Only digits and "." may be typed.
    bool isAmount = false;
    bool showCodePicker = false;
    std::function<void()> onSuffixTap{};
    std::function<void(const QString &)> onChanged{};
    // The error text for a value, or an empty text when it is valid.
    std::function<QString(const QString &)> validator{};
    // Off: the field is checked only when the form asks (validate()), and its message
    // stays while the user types, until the form asks again.
    bool validateOnEdit = true;
    bool isEnabled = true;
    int maxLines = 1;
    TextCapitalization capitalizationMode = TextCapitalization::none;
    // Asset pictures at the start and the end of the field.
    QString prefixIcon{};
    QString suffixIcon{};
    bool styledLabel = true;
    QString countryDialCode{};
    std::function<void(const CountryCode &)> onCountryChanged{};
    bool isRequired = false;
    std::optional<QColor> prefixIconColor{};
    bool codePickerInset = false;
    // The end icon becomes a button with a help tooltip that only the program opens.
    bool isToolTipSuffix = false;
    QString toolTipMessage{};
    // The owner shows and hides that tooltip itself (the profile's verification fields):
    // the field then shows it for a moment when it starts, so that it is noticed.
    bool toolTipKey = false;
};

// The program's form field: an outlined, filled box with a label above (with a red
// " *" when required), a hint, the text, and an error line under it. The field checks
// itself with its validator after each change the user makes (never before the first
// one; not at all with validateOnEdit off) and whenever the owning form asks (validate()).
class CustomTextFieldWidget : public QWidget
{
    Q_OBJECT
public:
    using Params = CustomTextFieldWidgetParams;

    explicit CustomTextFieldWidget(const Params &params = {}, QWidget *parent = nullptr);

    QString text() const;
    // Sets the text as the program (not the user): no validation, no onChanged.
    void setText(const QString &text);
    void setHintText(const QString &hint);
    void setLabelText(const QString &label);
    void setEnabledField(bool enabled);
    // Changes the end icon of a field built with a tooltip suffix; an empty icon hides it.
    void setSuffix(const QString &icon, const QString &toolTipMessage);
    void setCountryDialCode(const QString &dialCode);

    // Runs the validator now and shows its answer; true when the value is valid.
    bool validate();
    QString errorText() const;
    void clearError();

    // The password eye: true while the text is hidden.
    bool isObscured() const { return m_obscure; }
    void toggleObscure();

    // The help tooltip of a tooltip suffix, shown above its icon.
    void showToolTip();
    void hideToolTip();
    bool isToolTipShown() const { return m_toolTipShown; }
    // The start's glimpse of the tooltip: after a moment it shows, and a moment later it
    // goes; a tooltip whose icon is not on screen by then is left alone.
    void showAndCloseTooltip();
    static constexpr std::chrono::milliseconds kToolTipGlimpse{10};
    // Runs `step` after `delay` unless `context` is gone first (QTimer::singleShot);
    // tests hand in their own to run the steps when they choose. Returns the one before.
    using Later = std::function<void(std::chrono::milliseconds delay, QObject *context, std::function<void()> step)>;
    static Later setLater(Later later);

    // The autofill hint that the keyboard kind names ("email", "telephoneNumber"...),
    // or an empty text.
    QString autofillHint() const;

    // The parts, for forms that need them and for tests.
    QLineEdit *lineEdit() const { return m_line; }
    QPlainTextEdit *textEdit() const { return m_multi; }
    QWidget *editor() const;
    QLabel *label() const { return m_label; }
    QLabel *errorLabel() const { return m_error; }
    QToolButton *eyeButton() const { return m_eye; }
    QToolButton *suffixButton() const { return m_suffix; }
    CodePickerWidget *codePicker() const { return m_codePicker; }
    CustomAssetImageWidget *prefixIconWidget() const { return m_prefix; }
    const Params &params() const { return m_params; }

Q_SIGNALS:
    void textChanged(const QString &text);
    void submitted(const QString &text);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildEditor();
    void buildStart(QHBoxLayout *row);
    void buildEnd(QHBoxLayout *row);
    void onUserEdited(const QString &text);
    void onSubmitted();
    void showError(const QString &error);
    void updateLabel();
    void updateEcho();
    void applyStyle();
    void retranslate();
    QString validatorFilter() const;

    Params m_params;
    bool m_obscure = true;
    bool m_focused = false;
    bool m_toolTipShown = false;
    bool m_settingText = false;
    QString m_errorText;

    QLabel *m_label;
    QWidget *m_box;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_multi = nullptr;
    AllowedCharactersValidator *m_filter = nullptr;
    CustomAssetImageWidget *m_prefix = nullptr;
    CodePickerWidget *m_codePicker = nullptr;
    QWidget *m_divider = nullptr;
    QToolButton *m_eye = nullptr;
    QToolButton *m_suffix = nullptr;
    QLabel *m_error;
};
