/*
 * A frameless line edit that reports its text through a callback and takes its hint, font and
 * colours from the app's style. Language and palette changes lead back to applyStyle, which guards
 * itself against the changes it causes.
 */
#include "features/clearance_sale/widgets/clearance_custom_textfield_widget.h"

#include "common/basewidget/widget_style.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QKeyEvent>

ClearanceCustomTextFieldWidget::ClearanceCustomTextFieldWidget(const QString &hintText,
                                                               std::function<void(const QString &)> onChanged,
                                                               QWidget *parent)
    : QLineEdit(parent), m_hintKey(hintText), m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("ClearanceCustomTextFieldWidget"));
    setFrame(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // textChanged also fires when code sets the text, so the callback hears of those changes as
    // well as of typing. An empty callback is skipped.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_onChanged)
            m_onChanged(text);
    });
    applyStyle();
}

void ClearanceCustomTextFieldWidget::keyPressEvent(QKeyEvent *event)
{
    // Covers the main and the keypad key. The base class never sees either, so returnPressed is
    // not emitted for them.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Submitting hands the focus on; a search runs from the search button only.
        focusNextChild();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ClearanceCustomTextFieldWidget::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange)
        applyStyle();
}

void ClearanceCustomTextFieldWidget::applyStyle()
{
    // Styling the field changes its palette, which would style it again.
    if (m_styling)
        return;
    // Must be cleared again at the end; an early return in between would block all later styling.
    m_styling = true;
    // The member holds the translation key, not the text, so each language change can translate it
    // anew.
    setPlaceholderText(getTranslated(m_hintKey));
    setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    QPalette palette = this->palette();
    QColor hint = WidgetStyle::hintColor(this);
    // The hint gets its colour from the palette because the style sheet below sets only that of
    // the entered text.
    palette.setColor(QPalette::PlaceholderText, hint);
    setPalette(palette);
    setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; border-radius: 8px;"
                                 " padding: 4px 6px; color: %1; }")
                      .arg(WidgetStyle::textColor(this).name()));
    m_styling = false;
}

#include "moc_clearance_custom_textfield_widget.cpp"
