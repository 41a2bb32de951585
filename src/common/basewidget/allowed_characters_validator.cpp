/*
 * Cleans input instead of rejecting it: each character is matched alone, and those that fail are
 * removed in place.
 */
#include "common/basewidget/allowed_characters_validator.h"

AllowedCharactersValidator::AllowedCharactersValidator(const QString &characterClass, QObject *parent)
    : QValidator(parent), m_allowed(QRegularExpression::anchoredPattern(characterClass))
{
}

QString AllowedCharactersValidator::filtered(const QString &text) const
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (m_allowed.match(QString(c)).hasMatch())
            out.append(c);
    return out;
}

// With digits allowed, "1a2" and the cursor at 3 become "12" and 2.
QValidator::State AllowedCharactersValidator::validate(QString &input, int &pos) const
{
    // Characters dropped before the cursor move it back by as many.
    const QString before = filtered(input.left(pos));
    const QString cleaned = filtered(input);
    // Filtering only removes characters, so equal sizes mean unchanged text.
    if (cleaned.size() != input.size()) {
        input = cleaned;
        pos = int(before.size());
    }
    // Even empty text is acceptable.
    return Acceptable;
}

#include "moc_allowed_characters_validator.cpp"
