#pragma once
#include <QRegularExpression>
#include <QValidator>

// Lets through only the characters that match one character class: what else is
// typed or pasted is dropped, and the rest of a paste is kept.
class AllowedCharactersValidator : public QValidator
{
    Q_OBJECT
public:
    // `characterClass` matches one character, for example "[0-9+]".
    explicit AllowedCharactersValidator(const QString &characterClass, QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
    // The text without the characters that are not allowed.
    QString filtered(const QString &text) const;

private:
    QRegularExpression m_allowed;
};
