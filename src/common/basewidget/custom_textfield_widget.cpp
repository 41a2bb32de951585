/*
 * Builds and paints one form field: a label, a box holding an optional start widget, the editor
 * and an optional end button, and an error line. The editor is a QLineEdit or, above one line, a
 * QPlainTextEdit; shared code reaches it through editor(). What the user types arrives in
 * onUserEdited(), which validates and then notifies, while setText() bypasses both. m_params stays
 * the source for later restyling, so setters store their value there first. The outline is drawn
 * by paintEvent() from the error, focus and enabled states, so a change to one of them must call
 * update().
 */
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/allowed_characters_validator.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/widget_style.h"
#include "common/basewidget/code_picker_widget.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"
#include "helper/color_helper.h"
#include "theme/field_direction.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <utility>

namespace {
// One scheduler shared by all the fields of the process. It is empty until setLater() fills it,
// and a function-local static is built on first use, so no start-up order matters.
CustomTextFieldWidget::Later &laterSteps()
{
    static CustomTextFieldWidget::Later later;
    return later;
}

// Looks the scheduler up at each call, so a replacement also takes over steps that are queued from
// inside an earlier step.
void runLater(std::chrono::milliseconds delay, QObject *context, std::function<void()> step)
{
    if (const CustomTextFieldWidget::Later &later = laterSteps()) {
        later(delay, context, std::move(step));
        return;
    }
    QTimer::singleShot(delay, context, std::move(step));
}

constexpr int kRadius = 8;
constexpr qreal kRestingBorderWidth = 0.75;
constexpr QRgb kRestingBorder = 0xFFBFBFBF;
// Icon sizes derive from this: the start picture is 22 - 4 = 18 pixels, an end button 22 + 6 = 28
// with a 22 - 2 = 20 pixel icon.
constexpr int kIconBox = 22;
} // namespace

// The order counts: the row is filled start, editor, end, which is also the order on screen, and
// the focus proxy and styling need the editor to exist. The label, box and error line are created
// without a parent and get this widget as theirs when the column takes them in.
CustomTextFieldWidget::CustomTextFieldWidget(const Params &params, QWidget *parent)
    : QWidget(parent), m_params(params), m_label(new QLabel), m_box(new QWidget), m_error(new QLabel)
{
    setObjectName(QStringLiteral("customTextField"));
    // Zero or a negative count becomes 1, which gives the one-line editor.
    m_params.maxLines = qMax(1, m_params.maxLines);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    m_label->setObjectName(QStringLiteral("textFieldLabel"));
    // updateLabel() writes coloured spans, so the caller's text has to be escaped there.
    m_label->setTextFormat(Qt::RichText);
    column->addWidget(m_label);

    m_box->setObjectName(QStringLiteral("textFieldBox"));
    auto *row = new QHBoxLayout(m_box);
    const int padding = WidgetStyle::fontSizeDefault();
    // Integer division rounds down: a padding of 14 gives 42 / 4 = 10 above and below.
    row->setContentsMargins(padding, padding * 3 / 4, padding, padding * 3 / 4);
    row->setSpacing(8);
    buildStart(row);
    buildEditor();
    row->addWidget(editor(), 1);
    buildEnd(row);
    column->addWidget(m_box);

    m_error->setObjectName(QStringLiteral("textFieldError"));
    m_error->setWordWrap(true);
    // Plain text, so that a "<" in a validator's message is shown and not read as markup.
    m_error->setTextFormat(Qt::PlainText);
    m_error->hide();
    column->addWidget(m_error);

    // Focus given to the field itself, as another field's nextFocus does, lands in the editor.
    setFocusProxy(editor());
    applyStyle();
    retranslate();
    updateEcho();
    setEnabledField(m_params.isEnabled);
    if (m_params.toolTipKey)
        showAndCloseTooltip();
}

// Leaves exactly one of m_line and m_multi set. The multi-line branch returns early, so the input
// hints, textAlign and the submit on Return apply to the one-line editor alone; in the other,
// Return starts a new line.
void CustomTextFieldWidget::buildEditor()
{
    // Input filter, first that applies: phone numbers, then amounts.
    const QString filter = validatorFilter();
    if (!filter.isEmpty())
        m_filter = new AllowedCharactersValidator(filter, this);

    if (m_params.maxLines > 1) {
        m_multi = new QPlainTextEdit;
        m_multi->setObjectName(QStringLiteral("textFieldEditor"));
        // Tab leaves the field as it does in a one-line editor, instead of typing a tab character.
        m_multi->setTabChangesFocus(true);
        m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->document()->setDocumentMargin(0);
        FieldDirection::followPage(m_multi);
        // Lines wrap at the field's width: there is nothing to scroll sideways.
        m_multi->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        m_multi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The wrapped lines may still come out a few pixels wider than the viewport. The
        // sideways scroll stays at its start: in a right-to-left field anything else pulls
        // the lines' beginnings under the scroll bar.
        QScrollBar *sideways = m_multi->horizontalScrollBar();
        // Setting the value inside its own valueChanged handler ends by itself: once the bar is at
        // the start, setting it again changes nothing and emits nothing.
        const auto keepAtStart = [this, sideways] {
            sideways->setValue(m_multi->isRightToLeft() ? sideways->maximum() : sideways->minimum());
        };
        connect(sideways, &QScrollBar::rangeChanged, this, keepAtStart);
        connect(sideways, &QScrollBar::valueChanged, this, keepAtStart);
        // QPlainTextEdit reports every change here, the program's too, so m_settingText tells
        // those apart from the user's.
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            if (m_settingText)
                return;
            // This editor takes no QValidator, so the text is filtered after the change and
            // written back only if it differs.
            if (m_filter) {
                const QString current = m_multi->toPlainText();
                const QString cleaned = m_filter->filtered(current);
                if (cleaned != current) {
                    // Without the flag the write would re-enter this handler and report one edit
                    // twice. setPlainText() also puts the cursor at the start, so it is moved to
                    // the end for typing to go on.
                    m_settingText = true;
                    m_multi->setPlainText(cleaned);
                    m_multi->moveCursor(QTextCursor::End);
                    m_settingText = false;
                }
            }
            onUserEdited(m_multi->toPlainText());
        });
        m_multi->installEventFilter(this);
        return;
    }
    m_line = new QLineEdit;
    m_line->setObjectName(QStringLiteral("textFieldEditor"));
    m_line->setFrame(false);
    m_line->setAlignment(m_params.textAlign | Qt::AlignVCenter);
    FieldDirection::followPage(m_line);
    // With a validator set, QLineEdit holds back returnPressed while the text is not acceptable,
    // and then onSubmitted() does not run.
    if (m_filter)
        m_line->setValidator(m_filter);
    // textEdited, unlike textChanged, stays silent on setText(), so this editor needs no check of
    // m_settingText.
    connect(m_line, &QLineEdit::textEdited, this, &CustomTextFieldWidget::onUserEdited);
    connect(m_line, &QLineEdit::returnPressed, this, &CustomTextFieldWidget::onSubmitted);
    m_line->installEventFilter(this);

    // Hints only advise an on-screen keyboard; what may be typed is limited by m_filter. A number
    // field without isAmount has the hint but no filter.
    Qt::InputMethodHints hints = Qt::ImhNone;
    switch (m_params.inputType) {
    case TextInputType::phone: hints |= Qt::ImhDialableCharactersOnly; break;
    case TextInputType::emailAddress: hints |= Qt::ImhEmailCharactersOnly; break;
    case TextInputType::url: hints |= Qt::ImhUrlCharactersOnly; break;
    case TextInputType::number: hints |= Qt::ImhFormattedNumbersOnly; break;
    case TextInputType::datetime: hints |= Qt::ImhDate | Qt::ImhTime; break;
    default: break;
    }
    if (m_params.isAmount)
        hints |= Qt::ImhFormattedNumbersOnly;
    // Asks the input method not to show, remember or suggest what is typed.
    if (m_params.isPassword)
        hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
    if (m_params.capitalizationMode == TextCapitalization::none)
        hints |= Qt::ImhNoAutoUppercase;
    m_line->setInputMethodHints(hints);
}

// Returns the pattern for the permitted characters. Phone is tested first, so a phone field with
// isAmount set accepts "+" and not ".". An empty answer means no filter is made and m_filter stays
// null.
QString CustomTextFieldWidget::validatorFilter() const
{
    if (m_params.inputType == TextInputType::phone)
        return QStringLiteral("[0-9+]");
    if (m_params.isAmount)
        return QStringLiteral("[0-9.]");
    return {};
}

// A prefix icon ends the method before the picker, so m_codePicker and m_divider can be null and
// the later users of both check for that.
void CustomTextFieldWidget::buildStart(QHBoxLayout *row)
{
    // The start of the field, first that applies: the caller's icon, then the code picker.
    if (!m_params.prefixIcon.isEmpty()) {
        m_prefix = new CustomAssetImageWidget(m_params.prefixIcon,
                                              {.height = kIconBox - 4, .width = kIconBox - 4, .fit = ImageFit::contain});
        m_prefix->setObjectName(QStringLiteral("textFieldPrefixIcon"));
        row->addWidget(m_prefix);
        return;
    }
    if (!m_params.showCodePicker)
        return;
    if (m_params.codePickerInset)
        row->addSpacing(10);
    const QString dialCode = m_params.countryDialCode;
    CodePickerWidget::Params picker;
    picker.onChanged = m_params.onCountryChanged;
    picker.initialSelection = dialCode;
    // With no dial code the picker still gets one favourite, while its initial selection is left
    // empty.
    picker.favorite = QStringList{dialCode.isEmpty() ? QStringLiteral("BD") : dialCode};
    picker.fontPixelSize = WidgetStyle::fontSizeLarge();
    picker.showCountryIcon = false;
    picker.showOnlyCountryWhenClosed = false;
    m_codePicker = new CodePickerWidget(picker);
    row->addWidget(m_codePicker);
    m_divider = new QWidget;
    m_divider->setObjectName(QStringLiteral("textFieldDivider"));
    m_divider->setFixedSize(1, 22);
    // The divider's colour comes from the style sheet that applyStyle() gives it.
    m_divider->setAttribute(Qt::WA_StyledBackground);
    row->addWidget(m_divider);
}

// Makes at most one end button. A tooltip suffix wins even in a password field, which then has no
// eye; a plain suffix icon gives way to the eye. The tooltip suffix is made even without an icon,
// so that setSuffix() can supply one later.
void CustomTextFieldWidget::buildEnd(QHBoxLayout *row)
{
    auto makeButton = [](const QString &name) {
        auto *button = new QToolButton;
        button->setObjectName(name);
        button->setAutoRaise(true);
        button->setFixedSize(kIconBox + 6, kIconBox + 6);
        button->setIconSize(QSize(kIconBox - 2, kIconBox - 2));
        button->setCursor(Qt::PointingHandCursor);
        // Reachable with Tab, but a click leaves the focus, and so the cursor, in the editor.
        button->setFocusPolicy(Qt::TabFocus);
        return button;
    };
    if (m_params.isToolTipSuffix || (!m_params.isPassword && !m_params.suffixIcon.isEmpty())) {
        m_suffix = makeButton(QStringLiteral("textFieldSuffix"));
        connect(m_suffix, &QToolButton::clicked, this, [this] {
            // Checked at each click, since calling an empty std::function throws.
            if (m_params.onSuffixTap)
                m_params.onSuffixTap();
        });
        row->addWidget(m_suffix);
        return;
    }
    if (m_params.isPassword) {
        m_eye = makeButton(QStringLiteral("textFieldEye"));
        connect(m_eye, &QToolButton::clicked, this, &CustomTextFieldWidget::toggleObscure);
        row->addWidget(m_eye);
    }
}

// Valid once buildEditor() has run; before that both pointers are null. The casts give the two
// branches a common type.
QWidget *CustomTextFieldWidget::editor() const
{
    return m_line ? static_cast<QWidget *>(m_line) : static_cast<QWidget *>(m_multi);
}

QString CustomTextFieldWidget::text() const
{
    return m_line ? m_line->text() : m_multi->toPlainText();
}

// Filters the text as typing would be filtered, then writes it with m_settingText raised so that
// the multi-line handler ignores it. An error already on show stays until the next validation or
// clearError().
void CustomTextFieldWidget::setText(const QString &text)
{
    m_settingText = true;
    const QString value = m_filter ? m_filter->filtered(text) : text;
    if (m_line)
        m_line->setText(value);
    else {
        m_multi->setPlainText(value);
        // As in a one-line field, typing goes on after the text.
        m_multi->moveCursor(QTextCursor::End);
    }
    m_settingText = false;
}

void CustomTextFieldWidget::setHintText(const QString &hint)
{
    m_params.hintText = hint;
    retranslate();
}

void CustomTextFieldWidget::setLabelText(const QString &label)
{
    m_params.labelText = label;
    updateLabel();
}

// Disables the editor and the picker, not the whole widget, so the end button still answers
// clicks. The repaint is needed because the fill depends on isEnabled.
void CustomTextFieldWidget::setEnabledField(bool enabled)
{
    m_params.isEnabled = enabled;
    editor()->setEnabled(enabled);
    if (m_codePicker)
        m_codePicker->setEnabled(enabled);
    update();
}

void CustomTextFieldWidget::setCountryDialCode(const QString &dialCode)
{
    m_params.countryDialCode = dialCode;
    if (m_codePicker)
        m_codePicker->setInitialSelection(dialCode);
}

// The error is updated first, so a listener that reads errorText() from textChanged or onChanged
// gets the answer for the new text.
void CustomTextFieldWidget::onUserEdited(const QString &text)
{
    if (m_params.validator && m_params.validateOnEdit)
        showError(m_params.validator(text));
    Q_EMIT textChanged(text);
    if (m_params.onChanged)
        m_params.onChanged(text);
}

// Listeners of submitted run before the focus moves on. nextFocus is a plain pointer that this
// field does not own: its widget must still exist when Return is pressed.
void CustomTextFieldWidget::onSubmitted()
{
    Q_EMIT submitted(text());
    if (m_params.nextFocus)
        m_params.nextFocus->setFocus(Qt::TabFocusReason);
}

// The result is read from the text just shown, so the answer and the message on screen agree.
// Without a validator every text passes.
bool CustomTextFieldWidget::validate()
{
    if (!m_params.validator)
        return true;
    showError(m_params.validator(text()));
    return m_errorText.isEmpty();
}

QString CustomTextFieldWidget::errorText() const { return m_errorText; }

void CustomTextFieldWidget::clearError() { showError({}); }

// The only writer of m_errorText. It keeps the stored text, the error line and, through the
// repaint, the border colour in step; an empty text hides the line.
void CustomTextFieldWidget::showError(const QString &error)
{
    m_errorText = error;
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    update();
}

void CustomTextFieldWidget::toggleObscure()
{
    m_obscure = !m_obscure;
    updateEcho();
}

// Sets the echo mode and the eye's look from m_obscure. applyStyle() calls it again for the tint
// and retranslate() for the tip.
void CustomTextFieldWidget::updateEcho()
{
    // m_obscure starts true in every field, so isPassword has to be tested as well or ordinary
    // text would be hidden.
    if (m_line)
        m_line->setEchoMode(m_params.isPassword && m_obscure ? QLineEdit::Password : QLineEdit::Normal);
    if (!m_eye)
        return;
    QColor tint = WidgetStyle::isDark(this) ? WidgetStyle::schemePrimary(this) : WidgetStyle::primary(this);
    tint.setAlphaF(0.6);
    m_eye->setIcon(MaterialIcons::icon(m_obscure ? QStringLiteral("visibility_off") : QStringLiteral("visibility"),
                                       tint, kIconBox - 2));
    // The icon shows the present state but the tip names what a click does: hidden text has
    // "visibility_off" with "show_password".
    const QString tip = getTranslated(m_obscure ? "show_password" : "hide_password");
    m_eye->setToolTip(tip);
    m_eye->setAccessibleName(tip);
}

// Does nothing in a field built without a suffix button. The new icon is stored before
// applyStyle(), which draws the picture from m_params.
void CustomTextFieldWidget::setSuffix(const QString &icon, const QString &toolTipMessage)
{
    if (!m_suffix)
        return;
    m_params.suffixIcon = icon;
    m_params.toolTipMessage = toolTipMessage;
    m_suffix->setVisible(!icon.isEmpty());
    // The tooltip is anchored to the button, so it must not outlast it.
    if (icon.isEmpty())
        hideToolTip();
    applyStyle();
}

// isVisible() is also false while a parent is hidden, so nothing pops up for a field on a page
// that is not showing.
void CustomTextFieldWidget::showToolTip()
{
    if (!m_suffix || !m_suffix->isVisible())
        return;
    // QToolTip takes an empty text as an order to hide, so a single space stands in.
    const QString message = m_params.toolTipMessage.isEmpty() ? QStringLiteral(" ") : m_params.toolTipMessage;
    const QFontMetrics fm(QToolTip::font());
    const int lines = int(message.count(QLatin1Char('\n'))) + 1;
    // Lifts the tip by its estimated height plus 16 pixels: two lines at a font height of 15 put
    // it 2 * 15 + 16 = 46 pixels above the button.
    const QPoint above = m_suffix->mapToGlobal(QPoint(0, -(fm.height() * lines + 16)));
    QToolTip::showText(above, message, m_suffix, QRect(), 8000);
    m_toolTipShown = true;
}

// QToolTip::hideText() closes whichever tooltip the application is showing, so it is called only
// if this field opened one.
void CustomTextFieldWidget::hideToolTip()
{
    if (m_toolTipShown)
        QToolTip::hideText();
    m_toolTipShown = false;
}

// Called from the constructor, when the field cannot be on screen yet, hence the first delay. The
// hiding step is queued only after the tip was shown, and having the field as context drops both
// steps if it is destroyed.
void CustomTextFieldWidget::showAndCloseTooltip()
{
    runLater(kToolTipGlimpse, this, [this] {
        if (!m_suffix || !m_suffix->isVisible())
            return;
        showToolTip();
        runLater(kToolTipGlimpse, this, [this] { hideToolTip(); });
    });
}

// Swaps the shared scheduler. Handing in an empty one goes back to QTimer, and handing back the
// returned one restores the earlier state.
CustomTextFieldWidget::Later CustomTextFieldWidget::setLater(Later later)
{
    return std::exchange(laterSteps(), std::move(later));
}

QString CustomTextFieldWidget::autofillHint() const
{
    switch (m_params.inputType) {
    case TextInputType::name: return QStringLiteral("name");
    case TextInputType::emailAddress: return QStringLiteral("email");
    case TextInputType::phone: return QStringLiteral("telephoneNumber");
    case TextInputType::streetAddress: return QStringLiteral("fullStreetAddress");
    case TextInputType::url: return QStringLiteral("url");
    case TextInputType::visiblePassword: return QStringLiteral("password");
    default: return {};
    }
}

// Rebuilds the whole label, because colours and sizes are written into its HTML and do not follow
// the theme by themselves.
void CustomTextFieldWidget::updateLabel()
{
    const QString label = m_params.labelText;
    m_label->setVisible(!label.isEmpty());
    if (label.isEmpty()) {
        m_label->clear();
        return;
    }
    // A label can be the shop's own text (an offline method's field names): it reads in its own
    // direction but still stands at the page's start side, above the field it names, as ours do.
    m_label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter
                          | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    const QColor labelColor = m_params.styledLabel ? WidgetStyle::hintColor(this) : WidgetStyle::textColor(this);
    const int labelSize = m_params.styledLabel ? WidgetStyle::fontSizeSmall() : WidgetStyle::fontSizeDefault();
    // The three values go into one arg() call, which replaces in a single pass: a label containing
    // "%1" is left as it is. Chained calls would replace inside it.
    QString html = QStringLiteral("<span style=\"color:%1; font-size:%2px;\">%3</span>")
                       .arg(labelColor.name(), QString::number(labelSize), label.toHtmlEscaped());
    if (m_params.isRequired)
        html += QStringLiteral("<span style=\"color:%1; font-size:%2px;\"> *</span>")
                    .arg(WidgetStyle::errorColor(this).name(), QString::number(WidgetStyle::fontSizeLarge()));
    m_label->setText(html);
}

// Reads all theme colours afresh, after a palette change or a new suffix. It restyles child
// widgets only: setting this widget's own palette here could send PaletteChange back through
// changeEvent() and run it again.
void CustomTextFieldWidget::applyStyle()
{
    const QColor text = WidgetStyle::textColor(this);
    const QColor hint = WidgetStyle::hintColor(this);
    QFont font = WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Light);
    // The editor keeps the application's style sheet away: the field draws its own box.
    const QString sheet = QStringLiteral("background: transparent; border: none; padding: 0px; color: %1;"
                                         " selection-background-color: %2; selection-color: %3;")
                              .arg(ColorHelper::css(text), ColorHelper::css(WidgetStyle::schemePrimary(this)),
                                   ColorHelper::css(WidgetStyle::theme(this).colorScheme.onPrimary));
    QWidget *edit = editor();
    edit->setStyleSheet(sheet);
    edit->setFont(font);
    // The sheet names no placeholder colour, so the hint's colour is set through the palette, read
    // after the sheet is in place.
    QPalette pal = edit->palette();
    pal.setColor(QPalette::PlaceholderText, hint);
    pal.setColor(QPalette::Text, text);
    edit->setPalette(pal);
    // The height is fixed for maxLines lines: at a spacing of 20, four lines take 4 * 20 + 6 = 86
    // pixels. Longer text scrolls inside.
    if (m_multi) {
        const int lineHeight = QFontMetrics(font).lineSpacing();
        m_multi->setFixedHeight(lineHeight * m_params.maxLines + 6);
    }
    if (m_prefix) {
        QColor tint = m_params.prefixIconColor.value_or(WidgetStyle::primary(this));
        // A colour from the caller is used untouched; only the theme's own is faded, less so on a
        // dark theme.
        if (!m_params.prefixIconColor) {
            if (WidgetStyle::isDark(this))
                tint = WidgetStyle::schemePrimary(this);
            tint.setAlphaF(WidgetStyle::isDark(this) ? 0.7 : 0.4);
        }
        m_prefix->setColor(tint);
    }
    if (m_codePicker) {
        m_codePicker->setTextColor(text);
    }
    if (m_divider)
        m_divider->setStyleSheet(QStringLiteral("background: %1;").arg(ColorHelper::css(hint)));
    // The picture is rendered in the hint colour for this screen's pixel ratio, so it has to be
    // made again when the theme changes.
    if (m_suffix && !m_params.suffixIcon.isEmpty()) {
        const QPixmap icon = AssetPicture::render(m_params.suffixIcon, QSize(kIconBox - 2, kIconBox - 2), hint,
                                                  ImageFit::contain, devicePixelRatioF());
        m_suffix->setIcon(QIcon(icon));
    }
    m_error->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    QPalette errorPal = m_error->palette();
    errorPal.setColor(QPalette::WindowText, WidgetStyle::errorColor(this));
    m_error->setPalette(errorPal);
    // The label's HTML and the eye's icon hold fixed colours too.
    updateLabel();
    updateEcho();
    update();
}

// The hint and label are taken as stored, so after a language change their owner must set them
// again; only the eye's tip is looked up anew. A field without a label is announced to screen
// readers by its hint.
void CustomTextFieldWidget::retranslate()
{
    if (m_line)
        m_line->setPlaceholderText(m_params.hintText);
    else
        m_multi->setPlaceholderText(m_params.hintText);
    editor()->setAccessibleName(m_params.labelText.isEmpty() ? m_params.hintText : m_params.labelText);
    updateEcho();
}

// Draws the box on this widget, behind the children that lie over it.
void CustomTextFieldWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards on each side, since a pen is centred on its path: a box 200 wide is
    // drawn 199 wide, and a 1 pixel border stays inside it.
    const QRectF box = QRectF(m_box->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    QColor fill = WidgetStyle::cardColor(this);
    if (!m_params.isEnabled)
        fill = WidgetStyle::isDark(this) ? fill.lighter(115) : QColor::fromRgba(0xFFF3F5F7);
    p.fillPath(shape, fill);
    // The first state that applies picks the border: error, focus, dark theme, then the resting
    // grey. A focused field with an error therefore keeps the error colour.
    QPen pen(QColor::fromRgba(kRestingBorder), kRestingBorderWidth);
    if (!m_errorText.isEmpty())
        pen = QPen(WidgetStyle::errorColor(this), 1.0);
    else if (m_focused)
        pen = QPen(WidgetStyle::isDark(this) ? WidgetStyle::schemePrimary(this) : WidgetStyle::primary(this), 1.5);
    else if (WidgetStyle::isDark(this))
        pen = QPen(WidgetStyle::theme(this).colorScheme.outline.lighter(140), kRestingBorderWidth);
    p.setPen(pen);
    p.drawPath(shape);
}

// The focus sits in the editor, not in this widget, so its events are watched from here. They are
// passed on, not swallowed, or the editor would miss its own focus change.
bool CustomTextFieldWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editor() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_focused = event->type() == QEvent::FocusIn;
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void CustomTextFieldWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::PaletteChange:
        applyStyle();
        break;
    case QEvent::LanguageChange:
        retranslate();
        break;
    // Only the label needs this, as its alignment is absolute and is not mirrored by Qt.
    case QEvent::LayoutDirectionChange:
        updateLabel();
        break;
    default:
        break;
    }
}

#include "moc_custom_textfield_widget.cpp"
